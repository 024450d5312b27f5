// Golden files: the bytes a file written by a program must hold, compared
// byte for byte. A test folder that uses them names their directory in
// KARNVELD_GOLDEN_DIR (the score bulletins' are in tests/tools/golden/).
//
// They were made once by the tests that read them. After a deliberate
// change of a format, make them again and read the difference before
// committing it:
//
//   KARNVELD_REWRITE_GOLDEN=1 ctest --preset default -R 'Bulletin|LeagueExchange'
//   git diff tests/tools/golden/
//
// With KARNVELD_REWRITE_GOLDEN set, MatchesGolden writes what it was given
// in place of the golden file and passes.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace kv::test {

inline std::filesystem::path GoldenPath(std::string_view name) {
  return std::filesystem::path(KARNVELD_GOLDEN_DIR) / name;
}

inline std::string Golden(std::string_view name) {
  std::ifstream in(GoldenPath(name), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline ::testing::AssertionResult MatchesGolden(std::string_view name, std::string_view actual) {
  if (std::getenv("KARNVELD_REWRITE_GOLDEN") != nullptr) {
    std::filesystem::create_directories(GoldenPath(name).parent_path());
    std::ofstream(GoldenPath(name), std::ios::binary)
        .write(actual.data(), static_cast<std::streamsize>(actual.size()));
    return ::testing::AssertionSuccess();
  }
  if (!std::filesystem::exists(GoldenPath(name)))
    return ::testing::AssertionFailure() << GoldenPath(name) << " is missing";
  const std::string expected = Golden(name);
  if (actual == expected) return ::testing::AssertionSuccess();
  std::size_t at = 0;
  while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
  return ::testing::AssertionFailure()
         << name << " differs from byte " << at << " on (" << actual.size() << " bytes written, "
         << expected.size() << " golden); written there: "
         << ::testing::PrintToString(std::string(actual.substr(at, 80)))
         << ", golden: " << ::testing::PrintToString(expected.substr(at, 80));
}

}  // namespace kv::test
