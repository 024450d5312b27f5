// The league file, data\league.dat: the characters of the other BBSes of the
// league, in the order their packets were merged. A merge replaces one
// sender's characters by those of its newest packet.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/item_outcome.h"
#include "tools/tool_run.h"

namespace kv {

std::string LeagueFilePath(const ToolRun& run);

// A league packet waiting in the inbound directory, and the BBS it came from.
struct InboundLeaguePacket {
  std::string name;    // the file name in InboundDir
  std::string sender;  // the sender's id from the name, upper case
};

// Merges the league packets, in the order given, into the league file in one
// pass: one read of the league file, one new file written and synced, one
// rename. The result is exactly that of merging them one by one: every
// record of the old file that is neither marked deleted nor from one of the
// senders, in order, then the records of each packet whose sender sends no
// later packet, each with HomeNodeId set to its sender. (Merged one by one,
// a record marked deleted in a packet is dropped by the next merge, so it
// stays only when its packet is the last one merged.)
//
// Returns one outcome per packet. The packets stay in the inbound
// directory: the caller deletes each packet that is done once it has said
// so (DeleteMergedPacket). A packet that cannot be read is not merged and
// the others are; a failed write leaves the league file as it was and every
// packet not done.
std::vector<ItemOutcome> MergeLeaguePackets(const ToolRun& run,
                                            std::span<const InboundLeaguePacket> packets);

// Deletes a merged packet; a packet that cannot be deleted adds a message
// to its outcome.
void DeleteMergedPacket(const ToolRun& run, std::string_view name, ItemOutcome& outcome);

// Merges one league packet and then deletes it.
ItemOutcome MergeLeaguePacket(const ToolRun& run, std::string_view name, std::string_view sender);

}  // namespace kv
