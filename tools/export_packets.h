// The IBBSEXPORT command: a league packet of this BBS's players for every
// other BBS in the nodelist, each announced to the mail program by a
// netmail file attach.
#pragma once

#include "platform/plain_console.h"
#include "tools/tool_run.h"

namespace kv {

// Writes into gameDirPrefix + "outbound\" one packet per nodelist entry
// whose BbsId is not this BBS's NodeId: the league packet type byte
// followed by a copy of data\prec.dat. Nothing is written when prec.dat
// cannot be read, since an empty packet would wipe this BBS's players at
// every other BBS. A packet that cannot be named or written in full is a
// fatal stop after "Fatal Error Creating Packet!", and so is a message area
// that cannot be opened.
JobEnd ExportPackets(const ToolRun& run, PlainConsole& console);

}  // namespace kv
