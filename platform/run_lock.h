// One run at a time in a game directory: an exclusive advisory lock (flock)
// on a lock file of the program's own, held for the whole run and released
// when the process ends, however it ends. The lock file holds the process id
// of its holder, so that a second run can say who is at work. The file
// itself stays: removing it would let two runs lock two different files.
#pragma once

#include <chrono>
#include <optional>
#include <string_view>

#include "platform/status.h"

namespace kv {

struct RunLockAttempt;

class RunLock {
 public:
  // Takes the lock on the lock file (a DOS path, made if missing, never
  // through a symbolic link), trying again for at most `wait` while another
  // process holds it.
  static RunLockAttempt Acquire(std::string_view dosPath, std::chrono::milliseconds wait);

  RunLock(RunLock&& other) noexcept;
  RunLock& operator=(RunLock&& other) noexcept;
  RunLock(const RunLock&) = delete;
  RunLock& operator=(const RunLock&) = delete;
  ~RunLock();

 private:
  explicit RunLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

// What an attempt to take the lock came to: the lock, or why not.
struct RunLockAttempt {
  std::optional<RunLock> lock;
  Status status = Status::Ok;  // AccessDenied while another process holds it
  long holderPid = 0;          // the holder's process id when known, else 0
};

}  // namespace kv
