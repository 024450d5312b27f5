// One karntool run at a time in a game directory. Two runs from cron that
// overlap would otherwise merge, delete and number the same files at once:
// every run that carries out a command holds an exclusive lock on
// karntool.lck in the game directory for its whole run. The editor locks a
// file of its own and never waits for karntool, nor karntool for it.
#pragma once

#include <chrono>
#include <optional>
#include <string_view>

#include "platform/plain_console.h"
#include "platform/run_lock.h"
#include "tools/tool_run.h"

namespace kv {

// How long a run waits for another one to end, in seconds; settable for
// tests and for unusual schedules.
inline constexpr std::string_view kLockWaitVariable = "KARNTOOL_LOCK_WAIT";
inline constexpr std::chrono::seconds kDefaultLockWait{60};

// The wait that KARNTOOL_LOCK_WAIT sets (whole seconds, at most an hour), or
// the default when it is unset or not such a number.
std::chrono::milliseconds LockWait();

// Takes the lock, waiting as long as LockWait() allows. When it cannot be
// had, prints one line saying which process holds it (or why the lock file
// cannot be used) and answers nothing: the run must then do nothing.
std::optional<RunLock> TakeToolLock(const ToolRun& run, PlainConsole& console);

}  // namespace kv
