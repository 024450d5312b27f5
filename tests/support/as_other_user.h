// Permission checks that hold for real: root may write where a directory's
// mode says no, so a test that needs the host to refuse runs its body in a
// forked child that, when started as root, has become user nobody first.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace kv::test {

constexpr uid_t kNobody = 65534;

// Runs body() in a forked child as an unprivileged user (nobody when the
// test runs as root, the test's own user otherwise); answers body's result
// as the child's exit code (255 when the child did not exit normally, 254
// when it could not drop root). The directories body uses must let that
// user in.
inline int InChildAsOtherUser(const std::function<int()>& body) {
  pid_t child = fork();
  if (child == 0) {
    if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(254);
    _exit(body());
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 255;
}

}  // namespace kv::test
