// The run of `lorecomp SOURCE`: checks every line of a script source and
// writes the accepted lines into the compiled script beside it.
//
// The progress row "Working On Line :" shows the number of the line being
// checked, or DONE after a line that was stored. The first rejected line
// ends the run: its number is reported, no compiled script is left. The
// look-ahead copy TEMP.$$$ is written to the current directory and left
// there.
#pragma once

#include <span>
#include <string>

#include "platform/plain_console.h"

namespace kv {

// The exit codes of the run.
constexpr int kCompiledOrNothingToDo = 0;  // also after the usage text or a missing source
constexpr int kLineRejected = 1;
constexpr int kFileNotWritten = 2;  // a file could not be created or written

// `arguments` are the command-line arguments after the program's name.
int RunScriptCompiler(std::span<const std::string> arguments, PlainConsole& console);

}  // namespace kv
