// Shared pieces of the upgrade tests: a temporary game directory in which
// the built programs run, and record bytes made without the code under test,
// so that every expectation is built here from the file layouts themselves.
#pragma once

#include <sys/resource.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/file_size_limit.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace kv::test {

using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kCharacterSize = 708;
constexpr std::size_t kCellSize = 84;
constexpr std::size_t kCellsPerMap = 576;

// Bytes that differ from record to record and run through every value, so a
// byte moved, dropped or cleared by mistake shows.
inline Bytes Pattern(std::size_t size, unsigned seed) {
  Bytes bytes(size);
  for (std::size_t i = 0; i < size; ++i)
    bytes[i] = static_cast<std::uint8_t>((i * 7 + seed * 31 + 1) % 256);
  return bytes;
}

inline Bytes Join(const std::vector<Bytes>& parts) {
  Bytes joined;
  for (const Bytes& part : parts) joined.insert(joined.end(), part.begin(), part.end());
  return joined;
}

// A character file of `count` patterned records.
inline Bytes Characters(std::size_t count, unsigned seed) {
  std::vector<Bytes> records;
  for (std::size_t i = 0; i < count; ++i) {
    records.push_back(Pattern(kCharacterSize, seed + static_cast<unsigned>(i)));
  }
  return Join(records);
}

// Zeros in the Links of the character record at `at` of a file's bytes.
inline void ClearLinks(Bytes& file, std::size_t at) {
  for (std::size_t i = 700; i < kCharacterSize; ++i) file[at + i] = 0;
}

class GameDir : public TempDir {
 public:
  // The game directory as the programs see it (the working directory, with
  // every symbolic link on the way resolved), followed by a separator.
  std::string HostPrefix() const { return std::filesystem::canonical(path()).string() + "/"; }

  ProgramRun Run(const std::string& program) const {
    return Run(program, [] {});
  }
  // Runs the program with `inChild` run in its process before it starts.
  ProgramRun Run(const std::string& program, std::function<void()> inChild) const {
    RunOptions options;
    options.directory = str();
    options.inChild = std::move(inChild);
    return RunProgram(ProgramPath(program), {}, options);
  }
  // Runs the program with files that may not grow beyond limitBytes, as on
  // a full disk.
  ProgramRun RunWithFileSizeLimit(const std::string& program, rlim_t limitBytes) const {
    return Run(program, [limitBytes] { LimitFileSize(limitBytes); });
  }
};

}  // namespace kv::test
