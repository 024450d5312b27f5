// The IBBSIMPORT command: the packets in the inbound directory addressed to
// this BBS of this league, from another BBS of the nodelist, are merged
// into the league file (league packets) or appended to the game's mail file
// (mail packets) and deleted. Every other file named for this BBS stays,
// with a line saying why. The marker file KARNVELD.HLT exists while the
// import runs.
#pragma once

#include <string_view>

#include "common/game_file_names.h"
#include "platform/plain_console.h"
#include "tools/tool_run.h"

namespace kv {

// Sets run.scoresNeeded when a league packet was merged.
void ImportPackets(ToolRun& run, PlainConsole& console);

}  // namespace kv
