// Importing a mail packet: its message becomes one record appended to the
// game's mail file, and only then is the packet deleted.
#pragma once

#include <string_view>

#include "tools/item_outcome.h"
#include "tools/tool_run.h"

namespace kv {

// Imports the mail packet InboundDir + name. A packet too short to hold a
// message, or one whose record cannot be appended, stays where it is.
ItemOutcome ImportMailPacket(const ToolRun& run, std::string_view name);

}  // namespace kv
