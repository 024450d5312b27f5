// One run at a time: the lock is held against another process until the
// holder ends, the holder is named, and a planted link is never followed.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "platform/run_lock.h"
#include "tests/support/temp_dir.h"

namespace kv {
namespace {

using namespace std::chrono_literals;
using test::TempDir;

// Whether a child process could take the lock within `wait`; its exit code
// carries the answer (0 taken, 1 refused) and the refusal's holder.
int TryInChild(const std::string& lockPath, std::chrono::milliseconds wait, long expectedHolder) {
  pid_t child = fork();
  if (child == 0) {
    RunLockAttempt attempt = RunLock::Acquire(lockPath, wait);
    if (attempt.lock) _exit(0);
    _exit(attempt.status == Status::AccessDenied && attempt.holderPid == expectedHolder ? 1 : 2);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WEXITSTATUS(status);
}

TEST(RunLock, HeldAgainstAnotherProcessThatIsToldTheHolder) {
  TempDir dir;
  std::string lockPath = dir.str() + "\\karnedit.lck";
  {
    RunLockAttempt held = RunLock::Acquire(lockPath, 0ms);
    ASSERT_TRUE(held.lock.has_value());
    EXPECT_EQ(TryInChild(lockPath, 0ms, getpid()), 1);
    EXPECT_EQ(TryInChild(lockPath, 300ms, getpid()), 1);
  }
  EXPECT_EQ(TryInChild(lockPath, 0ms, 0), 0);
  EXPECT_TRUE(dir.Exists("karnedit.lck"));
}

TEST(RunLock, WaitsForAHolderThatEnds) {
  TempDir dir;
  std::string lockPath = dir.str() + "\\karntool.lck";
  pid_t holder = fork();
  if (holder == 0) {
    RunLockAttempt held = RunLock::Acquire(lockPath, 0ms);
    usleep(300'000);
    _exit(held.lock ? 0 : 1);
  }
  while (!dir.Exists("karntool.lck")) usleep(1000);
  usleep(50'000);
  auto started = std::chrono::steady_clock::now();
  RunLockAttempt attempt = RunLock::Acquire(lockPath, 5s);
  EXPECT_TRUE(attempt.lock.has_value());
  EXPECT_LT(std::chrono::steady_clock::now() - started, 4s);
  int status = 0;
  waitpid(holder, &status, 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(RunLock, NeverThroughASymbolicLink) {
  TempDir dir;
  dir.Write("victim", "keep me");
  std::filesystem::create_symlink(dir / "victim", dir / "karnedit.lck");
  RunLockAttempt attempt = RunLock::Acquire(dir.str() + "\\karnedit.lck", 0ms);
  EXPECT_FALSE(attempt.lock.has_value());
  EXPECT_EQ(attempt.status, Status::AccessDenied);
  auto bytes = dir.Read("victim");
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "keep me");
}

}  // namespace
}  // namespace kv
