/*
 * Opens the lock file, tries a non-blocking flock until it succeeds or the deadline passes, and
 * hands the open descriptor to a RunLock. The lock lasts as long as that descriptor, so destroying
 * the RunLock or assigning over it lets go. The process id is written after the lock is won and
 * read after giving up.
 */
#include "platform/run_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/host_errors.h"
#include "platform/host_path.h"

namespace kv {

namespace {

constexpr std::chrono::milliseconds kPauseBetweenTries{100};

long ReadHolderPid(int fd) {
  char text[32] = {};
  ssize_t got = ::pread(fd, text, sizeof text - 1, 0);
  // An empty file gives 0: the holder may not have written its id yet.
  if (got <= 0) return 0;
  long pid = std::strtol(text, nullptr, 10);
  return pid > 0 ? pid : 0;
}

// The process id is a courtesy for the sysop; the lock holds without it, so
// whether it reached the file only decides whether the next holder is named.
bool WriteHolderPid(int fd) {
  std::string text = std::to_string(static_cast<long>(::getpid())) + "\n";
  return ::ftruncate(fd, 0) == 0 &&
         ::pwrite(fd, text.data(), text.size(), 0) == static_cast<ssize_t>(text.size());
}

}  // namespace

RunLockAttempt RunLock::Acquire(std::string_view dosPath, std::chrono::milliseconds wait) {
  RunLockAttempt attempt;
  ResolvedPath path = ResolvePath(dosPath);
  if (!path.parentExists) {
    attempt.status = Status::PathNotFound;
    return attempt;
  }
  // Opened without O_TRUNC, since a run that then fails to get the lock would wipe the holder's
  // id.
  int fd = ::open(path.host.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    attempt.status = errno == ELOOP ? Status::AccessDenied : detail::StatusFromErrno(errno, path);
    return attempt;
  }
  auto deadline = std::chrono::steady_clock::now() + wait;
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK && errno != EINTR) {
      attempt.status = detail::StatusFromErrno(errno);
      ::close(fd);
      return attempt;
    }
    // Checked after a failed try, so a wait of zero still makes one attempt.
    if (std::chrono::steady_clock::now() >= deadline) {
      attempt.status = Status::AccessDenied;
      attempt.holderPid = ReadHolderPid(fd);
      ::close(fd);
      return attempt;
    }
    std::this_thread::sleep_for(kPauseBetweenTries);
  }
  WriteHolderPid(fd);
  attempt.lock = RunLock(fd);
  return attempt;
}

// The source is left with -1, or its destructor would close the descriptor and drop the lock.
RunLock::RunLock(RunLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

RunLock& RunLock::operator=(RunLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

RunLock::~RunLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace kv
