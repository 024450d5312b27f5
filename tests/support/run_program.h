// Runs a built program of the project as a child process, in a given
// directory, with given standard input, and collects what it printed and its
// exit code. Process-level tests use it to look at programs as users do.
#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace kv::test {

struct ProgramRun {
  int exitCode = -1;   // the exit code, or -1 when a signal ended it
  int signal = 0;      // the signal that ended it, else 0
  std::string output;  // standard output
  std::string errors;  // standard error
};

// The path of a program built by the project (KARNVELD_BIN_DIR is set by ctest).
inline std::string ProgramPath(const std::string& name) {
  const char* dir = std::getenv("KARNVELD_BIN_DIR");
  return std::string(dir != nullptr ? dir : ".") + "/" + name;
}

struct RunOptions {
  std::string directory = ".";
  std::string input;
  // Runs in the child before exec (for example setrlimit for fault injection).
  std::function<void()> inChild;
};

inline std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  ssize_t got;
  while ((got = ::read(fd, buffer, sizeof buffer)) > 0)
    text.append(buffer, static_cast<std::size_t>(got));
  return text;
}

inline ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                             const RunOptions& options = {}) {
  char inTemplate[] = "/tmp/kvin-XXXXXX";
  char outTemplate[] = "/tmp/kvout-XXXXXX";
  char errTemplate[] = "/tmp/kverr-XXXXXX";
  int in = mkstemp(inTemplate);
  int out = mkstemp(outTemplate);
  int err = mkstemp(errTemplate);
  unlink(inTemplate);
  unlink(outTemplate);
  unlink(errTemplate);
  if (::write(in, options.input.data(), options.input.size()) < 0) return {};
  lseek(in, 0, SEEK_SET);
  pid_t child = fork();
  if (child == 0) {
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    if (chdir(options.directory.c_str()) != 0) _exit(127);
    if (options.inChild) options.inChild();
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ProgramRun run;
  if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
  lseek(out, 0, SEEK_SET);
  lseek(err, 0, SEEK_SET);
  run.output = ReadAll(out);
  run.errors = ReadAll(err);
  close(in);
  close(out);
  close(err);
  return run;
}

}  // namespace kv::test
