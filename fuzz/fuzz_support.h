// What every fuzz target shares: a scratch game directory of its own, made
// the current directory once per process, files written into it and read
// back, and a check that stops the run with a message when a property of
// the code under test does not hold (libFuzzer then keeps the input).
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#define KV_FUZZ_CHECK(condition)                                                         \
  do {                                                                                   \
    if (!(condition)) {                                                                  \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                      \
    }                                                                                    \
  } while (false)

namespace kv::fuzz {

// The scratch directory: made under TMPDIR on the first call, made the
// current directory (the programs' game directory), removed at exit.
inline const std::filesystem::path& ScratchDir() {
  static const std::filesystem::path dir = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "kvfuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    std::filesystem::path made = pattern;
    std::filesystem::current_path(made);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::current_path("/", ignored);
      std::filesystem::remove_all(ScratchDir(), ignored);
    });
    return made;
  }();
  return dir;
}

// The game directory prefix of the scratch directory: its path and one backslash.
inline std::string ScratchPrefix() { return ScratchDir().string() + "\\"; }

inline std::span<const std::uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Writes a file under the scratch directory (a relative host path), making
// its directories.
inline void WriteScratchFile(const std::string& relative, std::span<const std::uint8_t> bytes) {
  std::filesystem::path full = ScratchDir() / relative;
  std::filesystem::create_directories(full.parent_path());
  std::ofstream out(full, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out) std::abort();
}

inline std::vector<std::uint8_t> ReadScratchFile(const std::string& relative) {
  std::ifstream in(ScratchDir() / relative, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

inline bool ScratchFileExists(const std::string& relative) {
  return std::filesystem::exists(ScratchDir() / relative);
}

// Empties the scratch directory for the next input.
inline void ClearScratch() {
  for (const auto& entry : std::filesystem::directory_iterator(ScratchDir())) {
    std::filesystem::remove_all(entry.path());
  }
}

// The programs print their message lines to standard output; in a fuzz run
// they would only drown libFuzzer's own lines (which go to standard error).
inline void SilenceStandardOutput() {
  int devNull = ::open("/dev/null", O_WRONLY);
  if (devNull >= 0) {
    std::fflush(stdout);
    ::dup2(devNull, STDOUT_FILENO);
    ::close(devNull);
  }
}

// Every whole record of `bytes` of the given size, as a copy.
inline std::vector<std::uint8_t> WholeRecords(std::span<const std::uint8_t> bytes,
                                              std::size_t recordSize) {
  return {bytes.begin(),
          bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / recordSize * recordSize)};
}

}  // namespace kv::fuzz
