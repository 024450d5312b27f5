// The netmail message that announces an outbound packet to the BBS's mail
// program: a stored message in the message directory, addressed by the
// nodelist from this BBS to the destination BBS, that attaches the packet
// and asks the mail program to delete it once sent ("FLAGS KFS").
//
// The subject names the packet by its real host path, as it stands on disk,
// so that a mail program of this host can open it; like every subject it
// holds at most 71 characters.
//
// Address parts that a nodelist text leaves out (zone, net or node) are 0,
// and so is a part that is not a number: zone 0 is FidoNet's "no zone", for
// which no INTL line is written, and 0/0 is no real node, so a mistake in the
// nodelist shows in the message rather than passing for a plausible wrong
// address. When this BBS's id has no nodelist entry, the origin is read from
// the id text itself (0:0/0 for a two-letter id) and one warning line per
// sender tells the sysop.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "msgarea/fido_address.h"
#include "msgarea/message_area.h"
#include "platform/plain_console.h"
#include "tools/nodelist.h"
#include "tools/tool_run.h"

namespace kv {

// What the file attach takes from the inter-BBS settings and the run.
struct FileAttachSettings {
  std::string outboundDir;    // OutboundDir: the message directory, empty or ending in "\"
  std::string gameDirPrefix;  // GameDirPrefix: the packets lie in its outbound directory
};

// The default of the address parts that a nodelist text leaves out.
inline constexpr FidoAddress kDefaultAddressParts{};

// One sender serves one export: it warns once about a missing own entry
// however many packets the export announces, and it keeps one message area
// open for all of them, so that the message directory is listed once per
// export however many messages go into it.
class FileAttachSender {
 public:
  FileAttachSender(FileAttachSettings settings, const Nodelist& nodelist, PlainConsole& console);
  FileAttachSender(const FileAttachSender&) = delete;
  FileAttachSender& operator=(const FileAttachSender&) = delete;
  ~FileAttachSender();

  // Writes the message for the packet `packetName`, a file of the game
  // directory's outbound directory, from `ownId` to `destination`. The
  // message area opens at the first message. A message area that cannot
  // be opened is a fatal stop of the export after the line "Fatal Error
  // Opening MessageBase"; a message that cannot be stored gets one line
  // naming the packet, and the export goes on.
  JobEnd SendFileAttach(std::string_view packetName, std::string_view ownId,
                        const NodelistEntry& destination);

  // Why no message can be addressed from `ownId` to `destination` by the
  // nodelist, or empty when one can: an address text that is not
  // zone:net/node (or that leaves net and node 0, which is no node) of the
  // destination, or of this BBS when it has an entry. Without an entry of
  // its own the sender warns instead (see above).
  std::string AddressProblem(std::string_view ownId, const NodelistEntry& destination) const;

 private:
  // The first nodelist entry of an id, looked up once per packet; this
  // BBS's own entry is found without regard to letter case.
  const NodelistEntry* FirstEntry(std::string_view bbsId) const;
  const NodelistEntry* OwnEntry(std::string_view ownId) const;
  std::string DestinationText(const NodelistEntry& destination) const;

  FileAttachSettings settings_;
  std::unordered_map<std::string, const NodelistEntry*> firstEntries_;
  std::unordered_map<std::string, const NodelistEntry*> firstEntriesAnyCase_;  // upper case
  std::unique_ptr<MessageArea> area_;
  PlainConsole& console_;
  bool ownIdWarned_ = false;
};

}  // namespace kv
