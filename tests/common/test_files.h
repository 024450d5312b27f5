// Helpers of the common tests: records full of foreign bytes, DOS-style
// paths into a temporary game directory, and a child process whose writes
// stop at a file size limit, so that a save fails for real.
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/random.h"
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

// Runs body() in a child process in which no file may grow beyond
// limitBytes; answers the child's exit code (body's result).
inline int InChildWithFileSizeLimit(rlim_t limitBytes, const std::function<int()>& body) {
  pid_t child = fork();
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{limitBytes, limitBytes};
    setrlimit(RLIMIT_FSIZE, &limit);
    _exit(body());
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 255;
}

}  // namespace kv::test
