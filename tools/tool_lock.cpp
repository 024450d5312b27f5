// Taking karntool's run lock, and the line when another run holds it.
#include "tools/tool_lock.h"

#include <cstdlib>
#include <string>

#include "common/game_file_names.h"
#include "msgarea/decimal_text.h"
#include "platform/host_path.h"
#include "tools/console_lines.h"
#include "tools/tool_failure.h"

namespace kv {
namespace {

// One hour, given to ReadDecimal as the limit for the number in the variable.
constexpr std::uint32_t kLongestWaitSeconds = 3600;

}  // namespace

std::chrono::milliseconds LockWait() {
  const char* text = std::getenv(std::string(kLockWaitVariable).c_str());
  std::optional<std::uint32_t> seconds =
      text != nullptr ? ReadDecimal(text, kLongestWaitSeconds) : std::nullopt;
  // The test is for a number having been read, not for its value, so a 0 read from the variable
  // means no wait, not the default one. An unset variable gives the default.
  return seconds ? std::chrono::seconds(*seconds) : kDefaultLockWait;
}

// Waits up to LockWait() for the lock. Without it, exactly one line is shown and the result is
// empty, on which the caller must do no work.
std::optional<RunLock> TakeToolLock(const ToolRun& run, PlainConsole& console) {
  std::string lockPath = run.gameDirPrefix + std::string(kToolLockFile);
  RunLockAttempt attempt = RunLock::Acquire(lockPath, LockWait());
  if (attempt.lock) return std::move(attempt.lock);
  // Both tests are needed: without a process number there is no holder to name, and the general
  // failure line is shown instead.
  if (attempt.status == Status::AccessDenied && attempt.holderPid != 0) {
    ShowLine(console, "Another karntool run (process " + std::to_string(attempt.holderPid) +
                          ") holds " + DisplayPath(lockPath) + "; this run does nothing");
  } else {
    ShowLine(console,
             ToolFailureLine(ToolWording("Cannot lock"), {Doing::Opening, lockPath, attempt.status},
                             "this run does nothing"));
  }
  return std::nullopt;
}

}  // namespace kv
