// Forming, numbering and reading packet file names.
#include "tools/packet_name.h"

#include <algorithm>
#include <cstdio>

#include "common/upper_case.h"
#include "platform/file_ops.h"

namespace kv {
namespace {

// Numbers run from 0 to 255, so three digits are enough for each.
constexpr int kPacketNumbers = 256;

// substr throws when the start lies beyond the end; the test makes a text that is too short give
// an empty part instead.
std::string Slice(std::string_view text, std::size_t from, std::size_t count) {
  if (from >= text.size()) return {};
  return std::string(text.substr(from, count));
}

}  // namespace

// The ids are joined as given, neither padded nor cut. ReadPacketAddress finds them by position
// alone, so a name reads back correctly only when each id has two characters.
std::string PacketBaseName(std::string_view leagueId, std::string_view senderId,
                           std::string_view destinationId) {
  std::string base = "KV";
  base += leagueId;
  base += senderId;
  base += destinationId;
  return base;
}

bool IsPlainNamePart(std::string_view text) {
  return std::none_of(text.begin(), text.end(), [](char c) {
    // Where char is signed, letters above 127 would be negative and pass for control characters
    // below 32; the cast prevents that.
    auto byte = static_cast<unsigned char>(c);
    return byte < 32 || byte == 127 || c == '\\' || c == '/' || c == ':' || c == '*' || c == '?';
  });
}

Expected<OutboundPacketNames> OutboundPacketNames::Read(std::string_view gameDirPrefix) {
  // Every entry counts, a symbolic link that leads nowhere too: a packet is
  // never written through it.
  Expected<std::vector<ListedEntry>> entries =
      ListEntries(std::string(gameDirPrefix) + "outbound\\*.*");
  if (!entries) return entries.error();
  OutboundPacketNames names;
  for (const ListedEntry& entry : *entries) names.taken_.insert(UpperCase(entry.name));
  return names;
}

Expected<std::string> OutboundPacketNames::TakeFree(std::string_view base) {
  for (int number = 0; number < kPacketNumbers; ++number) {
    char extension[8];
    std::snprintf(extension, sizeof extension, ".%03d", number);
    std::string name = std::string(base) + extension;
    // The insert is both test and reservation: `second` is true only for a name not yet in the
    // set. With "KVLGBBAA.000" taken, the call returns "KVLGBBAA.001", in the letter case of
    // `base`.
    if (taken_.insert(UpperCase(name)).second) return name;
  }
  return FailedTo(Doing::Creating, base, Status::FileExists);
}

PacketAddress ReadPacketAddress(std::string_view fileName) {
  // "kvlgbbaa.000" gives "LG", "BB" and "AA". The first two characters are skipped without being
  // checked.
  std::string upper = UpperCase(fileName);
  return {Slice(upper, 2, 2), Slice(upper, 4, 2), Slice(upper, 6, 2)};
}

}  // namespace kv
