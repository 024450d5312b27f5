// One editor at a time in a game directory: karnedit holds an exclusive
// lock on karnedit.lck there for its whole run, so that the edits of two
// editors never overwrite each other unseen. The lock is the editor's own:
// karntool keeps another, and neither waits for the other.
#pragma once

#include <optional>
#include <string_view>

#include "platform/run_lock.h"
#include "platform/text_screen.h"

namespace kv {

// Exit code of a run that finds the game directory being edited already.
inline constexpr int kGameDirectoryInUse = 1;

// Takes the lock at once, without waiting. When another editor holds it, or
// the lock file cannot be opened, writes why on the screen and answers
// nothing; the caller then ends with kGameDirectoryInUse.
std::optional<RunLock> LockGameDirectory(TextScreen& screen, std::string_view gameDirPrefix);

}  // namespace kv
