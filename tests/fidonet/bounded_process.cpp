// Starting, waiting for and ending child processes by their process id.
#include "tests/fidonet/bounded_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <thread>

namespace kv::test {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kPollInterval = std::chrono::milliseconds(10);

}  // namespace

std::string ProcessEnd::Describe() const {
  if (!started) return "could not be started";
  char text[120];
  // Tested before the signal, since a process ended at its deadline usually has SIGTERM or SIGKILL
  // recorded as well.
  if (timedOut) {
    std::snprintf(text, sizeof text, "did not end within %.1f s and was killed", seconds);
  } else if (signal != 0) {
    std::snprintf(text, sizeof text, "killed by signal %d after %.1f s", signal, seconds);
  } else {
    std::snprintf(text, sizeof text, "exit %d after %.1f s", exitCode, seconds);
  }
  return text;
}

bool BoundedProcess::Start(const std::string& program, const std::vector<std::string>& args,
                           const std::string& directory, const std::string& outputFile) {
  end_ = {};
  int output = ::open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  int input = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (output < 0 || input < 0) {
    if (output >= 0) ::close(output);
    if (input >= 0) ::close(input);
    return false;
  }
  // Built before the fork so that the child allocates nothing: if another thread held the heap
  // lock at the fork, the child could wait for it forever. The pointers borrow from program and
  // args, which outlive the call.
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);

  startedAt_ = Clock::now();
  pid_t child = ::fork();
  if (child == 0) {
    ::setpgid(0, 0);
    ::dup2(input, 0);
    ::dup2(output, 1);
    ::dup2(output, 2);
    // Start still returns true after this failure. It shows later as an exit code: 126 for the
    // directory, 127 for a program that cannot be executed.
    if (::chdir(directory.c_str()) != 0) ::_exit(126);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(output);
  ::close(input);
  if (child < 0) return false;
  ::setpgid(child, child);  // also here, so that the group exists before any kill
  pid_ = child;
  end_.started = true;
  return true;
}

bool BoundedProcess::Reap(bool block) {
  if (pid_ <= 0) return true;
  int status = 0;
  pid_t got;
  do {
    got = ::waitpid(pid_, &status, block ? 0 : WNOHANG);
  } while (got < 0 && errno == EINTR);
  // Zero comes back only with WNOHANG, while the child still runs. An error falls through and
  // leaves exitCode at -1, so it does not count as success.
  if (got == 0) return false;
  end_.seconds = std::chrono::duration<double>(Clock::now() - startedAt_).count();
  if (got == pid_) {
    if (WIFEXITED(status)) end_.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) end_.signal = WTERMSIG(status);
  }
  // Must come before pid_ is cleared, because pid_ also names the group.
  KillGroupRemains();
  pid_ = -1;
  return true;
}

// Children that the process left behind in its group (binkd's session
// processes, say) end with it.
void BoundedProcess::KillGroupRemains() {
  // A negative id addresses the whole group. Without the guard, a pid_ of -1 would signal process
  // 1, and 0 the caller's own group.
  if (pid_ > 0) ::kill(-pid_, SIGKILL);
}

bool BoundedProcess::Running() { return pid_ > 0 && !Reap(false); }

ProcessEnd BoundedProcess::Wait(std::chrono::milliseconds deadline) {
  // Counted from Start, not from this call: with a deadline of 60 s, a Wait made 20 s after Start
  // has 40 s left.
  auto until = startedAt_ + deadline;
  while (Running()) {
    if (Clock::now() >= until) {
      Stop();
      // Set even if the process answered SIGTERM with exit code 0, so Succeeded() is false for a
      // late end.
      end_.timedOut = true;
      return end_;
    }
    std::this_thread::sleep_for(kPollInterval);
  }
  return end_;
}

ProcessEnd BoundedProcess::Stop(std::chrono::milliseconds grace) {
  // Running() reaps a process that has already ended, so end_ is complete here and a repeated
  // Stop, such as the destructor's, changes nothing.
  if (!Running()) return end_;
  ::kill(pid_, SIGTERM);
  auto until = Clock::now() + grace;
  while (!Reap(false)) {
    if (Clock::now() >= until) {
      ::kill(-pid_, SIGKILL);
      Reap(true);
      break;
    }
    std::this_thread::sleep_for(kPollInterval);
  }
  return end_;
}

ProcessEnd RunBounded(const std::string& program, const std::vector<std::string>& args,
                      const std::string& directory, const std::string& outputFile,
                      std::chrono::milliseconds deadline) {
  BoundedProcess process;
  if (!process.Start(program, args, directory, outputFile)) return {};
  return process.Wait(deadline);
}

std::string FindInstalledProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = std::string(path != nullptr ? path : "") + ":/usr/sbin:/sbin:/usr/bin:/bin";
  std::stringstream list(dirs);
  for (std::string dir; std::getline(list, dir, ':');) {
    // Skips the empty entry that an unset PATH leaves before the first colon.
    if (dir.empty()) continue;
    std::string candidate = dir + "/" + name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

}  // namespace kv::test
