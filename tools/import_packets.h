// The IBBSIMPORT command: the packets in the inbound directory addressed to
// this BBS of this league are merged into the league file (league packets)
// or appended to the game's mail file (mail packets) and deleted. The
// marker file KARNVELD.HLT exists while the import runs.
#pragma once

#include "tools/tool_run.h"

namespace kv {

// Sets run.scoresNeeded when a league packet was merged.
void ImportPackets(ToolRun& run);

}  // namespace kv
