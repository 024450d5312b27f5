// Helpers of the common tests: records full of foreign bytes and DOS-style
// paths into a temporary game directory (file_size_limit.h makes a save
// fail for real).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/random.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temp_dir.h"

namespace kv::test {

// A record with every byte drawn from a seeded generator.
template <class Record>
Record ForeignRecord(std::uint64_t seed) {
  Random random(seed);
  Record record;
  for (std::uint8_t& byte : record.Bytes()) byte = static_cast<std::uint8_t>(random.Next());
  return record;
}

// The DOS-style path of a file in the temporary directory, as the programs
// form it (the prefix, then backslashes).
inline std::string DosPath(const TempDir& dir, std::string_view relative) {
  return dir.str() + "\\" + std::string(relative);
}

}  // namespace kv::test
