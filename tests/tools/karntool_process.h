// karntool started as a background process, so that tests can run two at
// once or kill one in the middle, and waited for within a bound: a run that
// outlives its bound is killed and reported, never waited on for ever.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/tools/league_fixture.h"

namespace kv::test {

struct StartedRun {
  pid_t pid = -1;
  int output = -1;  // the file its standard output and error go to
};

// Starts karntool in the game directory; lockWait, when not empty, is put in
// KARNTOOL_LOCK_WAIT (seconds).
inline StartedRun StartKarntool(const GameDir& game, const std::vector<std::string>& parameters,
                                const std::string& lockWait = "") {
  char pattern[] = "/tmp/kvrun-XXXXXX";
  StartedRun started;
  started.output = mkstemp(pattern);
  unlink(pattern);
  std::string program = ProgramPath("karntool");
  started.pid = fork();
  if (started.pid == 0) {
    dup2(started.output, 1);
    dup2(started.output, 2);
    if (chdir(game.root().c_str()) != 0) _exit(127);
    if (!lockWait.empty()) setenv("KARNTOOL_LOCK_WAIT", lockWait.c_str(), 1);
    std::vector<char*> argv{program.data()};
    for (const std::string& parameter : parameters)
      argv.push_back(const_cast<char*>(parameter.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  return started;
}

// Waits for the run to end, at most `bound`; a run still going then is
// killed (its signal is SIGKILL).
inline ProgramRun FinishRun(StartedRun started, std::chrono::milliseconds bound) {
  ProgramRun run;
  int status = 0;
  auto deadline = std::chrono::steady_clock::now() + bound;
  while (waitpid(started.pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() >= deadline) {
      kill(started.pid, SIGKILL);
      waitpid(started.pid, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
  lseek(started.output, 0, SEEK_SET);
  run.output = ReadAll(started.output);
  close(started.output);
  return run;
}

}  // namespace kv::test
