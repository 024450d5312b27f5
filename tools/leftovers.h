// What a karntool run killed in the middle (by timeout, kill -9, a power
// cut) leaves behind: the hidden new league file and bulletins of a rewrite
// that never committed, a packet half written in outbound, a netmail work
// file, and the import marker KARNVELD.HLT, which would tell the game an
// import is still running. Only a run that holds the run lock may remove
// them, since no other karntool run can then be writing them.
#pragma once

#include "platform/plain_console.h"
#include "tools/tool_run.h"

namespace kv {

// Removes every leftover of an earlier run, one line for each.
void SweepLeftovers(const ToolRun& run, PlainConsole& console);

}  // namespace kv
