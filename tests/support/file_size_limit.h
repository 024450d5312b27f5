// Writes that fail part way, for real: a process whose files may not grow
// beyond a limit sees its writes fail as on a full disk.
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>

namespace kv::test {

// Limits the size of every file the calling process writes (for a child:
// RunOptions::inChild, or a forked test body). A write past the limit then
// fails instead of ending the process with SIGXFSZ.
inline void LimitFileSize(rlim_t limitBytes) {
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit{limitBytes, limitBytes};
  setrlimit(RLIMIT_FSIZE, &limit);
}

// Runs body() in a forked child under LimitFileSize; answers body's result
// as the child's exit code (255 when the child did not exit normally).
inline int InChildWithFileSizeLimit(rlim_t limitBytes, const std::function<int()>& body) {
  pid_t child = fork();
  if (child == 0) {
    LimitFileSize(limitBytes);
    _exit(body());
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 255;
}

}  // namespace kv::test
