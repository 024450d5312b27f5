// Child processes that never outlive their deadline: each runs in its own
// process group, with standard input from /dev/null and standard output and
// error into a file, and is ended by its own process id (SIGTERM, then
// SIGKILL to its group) when its time is up or its owner goes away.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace kv::test {

struct ProcessEnd {
  bool started = false;
  bool timedOut = false;  // the deadline passed and the process was ended
  int exitCode = -1;      // the exit code, or -1 when a signal ended it
  int signal = 0;         // the signal that ended it, else 0
  double seconds = 0;     // from start to end

  bool Succeeded() const { return started && !timedOut && exitCode == 0; }
  // "exit 0 after 0.4 s", "killed by signal 6 after 1.2 s", ...
  std::string Describe() const;
};

class BoundedProcess {
 public:
  BoundedProcess() = default;
  BoundedProcess(const BoundedProcess&) = delete;
  BoundedProcess& operator=(const BoundedProcess&) = delete;
  ~BoundedProcess() { Stop(); }

  // Starts program (a full path) with args in directory, its output going
  // to outputFile. False when it cannot be started.
  bool Start(const std::string& program, const std::vector<std::string>& args,
             const std::string& directory, const std::string& outputFile);
  bool Running();
  // Waits for the end, at most until the deadline; then ends the process.
  ProcessEnd Wait(std::chrono::milliseconds deadline);
  // Ends the process now (it gets `grace` to end on SIGTERM) and reports how
  // it ended; a process that has ended already is only reported.
  ProcessEnd Stop(std::chrono::milliseconds grace = std::chrono::seconds(5));
  pid_t Pid() const { return pid_; }

 private:
  bool Reap(bool block);
  void KillGroupRemains();

  pid_t pid_ = -1;
  std::chrono::steady_clock::time_point startedAt_;
  ProcessEnd end_;
};

// Runs a program to its end within the deadline.
ProcessEnd RunBounded(const std::string& program, const std::vector<std::string>& args,
                      const std::string& directory, const std::string& outputFile,
                      std::chrono::milliseconds deadline);

// The full path of an installed program, searched in PATH and in the
// system directories that a user's PATH may lack (binkd is in /usr/sbin);
// empty when it is not installed.
std::string FindInstalledProgram(const std::string& name);

}  // namespace kv::test
