// The mail packet the game sends to another BBS of the league, and the
// record of the game's mail file `mail.bbs` that the import makes of it.
// The meanings of the fields are the game's; the tools only copy them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/record_bytes.h"

namespace kv {

constexpr std::uint8_t kMailPacketType = 1;
constexpr std::uint8_t kLeaguePacketType = 2;

// The first 85 bytes of a mail packet; anything after them is not read.
class MailPacket : public RecordBytes<85> {
 public:
  std::uint8_t PacketType() const { return U8<0>(); }
  std::int32_t Value() const { return S32<1>(); }
  std::string Name() const { return Text<5, 14>(); }
  std::string MessageText() const { return Text<20, 64>(); }
};
static_assert(sizeof(MailPacket) == 85);

class MailRecord : public RecordBytes<104> {
 public:
  std::string MailName1() const { return Text<0, 14>(); }
  void SetMailName1(std::string_view text) { SetText<0, 14>(text); }
  std::string MailName2() const { return Text<15, 14>(); }
  void SetMailName2(std::string_view text) { SetText<15, 14>(text); }
  std::string MailText() const { return Text<30, 64>(); }
  void SetMailText(std::string_view text) { SetText<30, 64>(text); }
  std::uint8_t MailFlag() const { return U8<95>(); }
  void SetMailFlag(std::uint8_t value) { SetU8<95>(value); }
  std::int32_t MailValue() const { return S32<96>(); }
  void SetMailValue(std::int32_t value) { SetS32<96>(value); }
  // MailSpare, offsets 100 to 103, stays zero.
};
static_assert(sizeof(MailRecord) == 104);

}  // namespace kv
