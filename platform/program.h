// Ending the program from anywhere, cleanly.
//
// A fatal stop deep inside a command calls EndProgram: the hooks registered
// by the console (flush the screen, restore the terminal) run in reverse
// order, then the process exits with the code. Tests replace the final step
// with a handler of their own so that a fatal stop can be observed.
#pragma once

#include <functional>

namespace kv {

// Called first in every main(): the process then sees a write past the file
// size limit or into a closed pipe as a failed write, not as a signal that
// ends it before it can report anything.
void StartProgram();

[[noreturn]] void EndProgram(int exitCode);

// Registers a hook that EndProgram runs before the process ends. Returns an
// id for RemoveExitHook.
int AddExitHook(std::function<void()> hook);
void RemoveExitHook(int id);

// Runs every registered hook once (also used by the signal handlers of the
// terminal), newest first, and forgets them.
void RunExitHooks();

// Replaces what EndProgram does after the hooks have run. The handler must
// not return (a test's handler throws; the default calls std::exit).
using EndHandler = std::function<void(int exitCode)>;
void SetEndHandler(EndHandler handler);

}  // namespace kv
