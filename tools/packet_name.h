// Packet file names: "KV", the league id, the sender's id, the destination's
// id, a dot and a three-digit number free in the sender's outbound
// directory ("KVLGBBAA.000").
#pragma once

#include <string>
#include <string_view>

#include "platform/result.h"

namespace kv {

std::string PacketBaseName(std::string_view leagueId, std::string_view senderId,
                           std::string_view destinationId);

// True when text can stand inside a file name without naming another
// directory, a drive or several files: no path separator, wildcard, colon or
// control character.
bool IsPlainNamePart(std::string_view text);

// base + "." + the lowest number from 000 to 255 that names no file in
// gameDirPrefix + "outbound\". A name the host refuses to open (access
// denied) counts as taken, and so does a symbolic link that leads nowhere. Fails with the open's
// status when the directory cannot be searched this way, and with FileExists when all 256 are
// taken.
Result<std::string> FindFreePacketName(std::string_view gameDirPrefix, std::string_view base);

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
