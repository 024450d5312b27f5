// What the hardening tests share: a game directory's files as a snapshot
// to compare before and after a run, and the fault a child process meets
// (a file size limit, so that a write fails part way).
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "tests/support/dir_snapshot.h"
#include "tests/support/run_program.h"

namespace kv::test {

// Runs a built program in a directory with no file allowed to grow beyond
// `sizeLimit` bytes. The programs ignore SIGXFSZ, so the write that crosses
// the limit fails with "disk full" after the bytes that fit. Standard
// output and standard error go to one pipe, which the limit does not
// reach, and come back in `output`. A run that takes longer than a minute
// is killed (its signal is then SIGKILL).
inline ProgramRun RunUnderSizeLimit(const std::string& program,
                                    const std::vector<std::string>& args,
                                    const std::string& directory, std::uint64_t sizeLimit) {
  int pipeFds[2];
  ProgramRun run;
  if (pipe(pipeFds) != 0) return run;
  pid_t child = fork();
  if (child == 0) {
    int devNull = open("/dev/null", O_RDONLY);
    dup2(devNull, 0);
    dup2(pipeFds[1], 1);
    dup2(pipeFds[1], 2);
    close(pipeFds[0]);
    if (chdir(directory.c_str()) != 0) _exit(127);
    rlimit limit{sizeLimit, sizeLimit};
    setrlimit(RLIMIT_FSIZE, &limit);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  close(pipeFds[1]);
  pollfd readable{pipeFds[0], POLLIN, 0};
  bool ended = false;
  for (int idle = 0; !ended && idle < 600;) {
    if (poll(&readable, 1, 100) == 0) {
      ++idle;
      continue;
    }
    char buffer[4096];
    ssize_t got = read(pipeFds[0], buffer, sizeof buffer);
    ended = got <= 0;
    if (got > 0) run.output.append(buffer, static_cast<std::size_t>(got));
  }
  close(pipeFds[0]);
  if (!ended) kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
  return run;
}

}  // namespace kv::test
