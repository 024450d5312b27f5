// Which files of the inbound directory an import takes. Other BBSes are
// not trusted: a packet is taken only when its name says it is for this BBS
// of this league, its sender is another BBS of the nodelist, it is a plain
// file whose type byte the import knows, and a league packet is one type
// byte and whole characters. Anything named for this BBS that is not taken
// stays where it is, with a reason for the sysop; files for other leagues
// and other BBSes are none of this import's business.
//
// Who sent a file is read from its name only. What proves it is the mail
// network: the mailer's session passwords and the tosser's secure settings,
// which keep files of strangers out of the inbound directory.
#pragma once

#include <string>

#include "platform/file_ops.h"
#include "tools/nodelist.h"
#include "tools/tool_run.h"

namespace kv {

enum class InboundVerdict : std::uint8_t {
  LeaguePacket,  // to merge into the league file
  MailPacket,    // to append to mail.bbs
  Refused,       // named for this BBS of this league but not taken; reason says why
  NotOurs,       // another league's or another BBS's: left alone, silently
};

struct InboundFile {
  std::string name;
  InboundVerdict verdict;
  std::string sender;  // the sender's id from the name, upper-cased
  std::string reason;  // why a refused file is not taken
};

// Looks at one entry of the inbound directory (reading at most its type
// byte).
InboundFile ClassifyInboundFile(const ToolRun& run, const Nodelist& nodelist,
                                const ListedEntry& entry);

// The one line that names a refused file and says why it stays.
std::string RefusalLine(const ToolRun& run, const InboundFile& file);

}  // namespace kv
