// The karntool command line: each parameter names a job, run in the order
// given; the score bulletins are rebuilt once more at the end when a league
// packet was merged after the last explicit rebuild.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/plain_console.h"
#include "tools/tool_run.h"

namespace kv {

// The command word of a parameter: upper-cased, its first character dropped
// whatever it is ("/ibbsscores" and "-IBBSSCORES" both give IBBSSCORES).
std::string CommandWord(std::string_view parameter);

// Runs the parameters' jobs and prints the frame's texts. A job's fatal
// stop ends the run there: the parameters after it, the pending score
// rebuild and the closing banner are skipped.
void RunCommandLine(ToolRun& run, PlainConsole& console, std::span<const std::string> parameters);

}  // namespace kv
