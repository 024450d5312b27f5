// The league file, data\league.dat: the characters of the other BBSes of the
// league, in the order their packets were merged. A merge replaces one
// sender's characters by those of its newest packet.
#pragma once

#include <string>
#include <string_view>

#include "tools/item_outcome.h"
#include "tools/tool_run.h"

namespace kv {

std::string LeagueFilePath(const ToolRun& run);

// Merges the league packet InboundDir + name from the BBS `sender` and then
// deletes the packet. The new league file holds every record of the old one
// that is neither marked deleted nor from sender, in order, followed by the
// packet's records, each with HomeNodeId set to sender. It replaces the old
// file by a rename, so a failed merge leaves the league file and the packet
// as they were.
ItemOutcome MergeLeaguePacket(const ToolRun& run, std::string_view name, std::string_view sender);

}  // namespace kv
