// Taking the editor's lock on the game directory, or saying who holds it.
#include "editor/editor_lock.h"

#include <chrono>
#include <string>

#include "common/game_file_names.h"
#include "editor/file_failure.h"
#include "platform/host_path.h"

namespace kv {

std::optional<RunLock> LockGameDirectory(TextScreen& screen, std::string_view gameDirPrefix) {
  const std::string lockPath = std::string(gameDirPrefix) + std::string(kEditorLockFile);
  // With a wait of zero milliseconds a held lock is reported at once instead of stalling the
  // editor's start.
  RunLockAttempt attempt = RunLock::Acquire(lockPath, std::chrono::milliseconds(0));
  // The lock is a member of `attempt`, so it has to be moved out explicitly; the caller then owns
  // it and must keep it for as long as the directory is edited.
  if (attempt.lock) return std::move(attempt.lock);
  // A nonzero process number means another run holds the lock; with zero, the status gives the
  // reason instead.
  if (attempt.holderPid != 0) {
    screen.WriteLine("The game directory " + DisplayPath(gameDirPrefix) + " is being edited:");
    screen.WriteLine("karnedit runs there already as process " + std::to_string(attempt.holderPid) +
                     ".");
    screen.WriteLine("Only one editor at a time may work on a game directory.");
  } else {
    screen.WriteLine(
        FileFailureLine("Cannot lock the game directory with", lockPath, attempt.status));
  }
  return std::nullopt;
}

}  // namespace kv
