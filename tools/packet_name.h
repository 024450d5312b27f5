// Packet file names: "KV", the league id, the sender's id, the destination's
// id, a dot and a three-digit number free in the sender's outbound
// directory ("KVLGBBAA.000").
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>

#include "platform/file_error.h"

namespace kv {

std::string PacketBaseName(std::string_view leagueId, std::string_view senderId,
                           std::string_view destinationId);

// True when text can stand inside a file name without naming another
// directory, a drive or several files: no path separator, wildcard, colon or
// control character.
bool IsPlainNamePart(std::string_view text);

// The names taken in gameDirPrefix + "outbound\", listed once per export,
// so that numbering a packet costs no search of the directory however many
// packets lie there.
class OutboundPacketNames {
 public:
  // Fails with the listing's status when the directory cannot be listed.
  static Expected<OutboundPacketNames> Read(std::string_view gameDirPrefix);

  // base + "." + the lowest number from 000 to 255 whose name is not taken
  // in any letter case (every entry counts, also one this user may not
  // open and a symbolic link that leads nowhere); FileExists when all 256 are taken. The name
  // counts as taken from then on.
  Expected<std::string> TakeFree(std::string_view base);

 private:
  std::unordered_set<std::string> taken_;  // upper case
};

// The ids a packet's name carries, upper-cased (names are matched without
// regard to letter case): characters 3-4, 5-6 and 7-8, shorter or empty
// when the name is shorter.
struct PacketAddress {
  std::string leagueId;
  std::string senderId;
  std::string destinationId;
};
PacketAddress ReadPacketAddress(std::string_view fileName);

}  // namespace kv
