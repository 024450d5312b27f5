// Where the packets of an inter-BBS league travel and who this BBS is in
// the league: interbbs.cfg in the game directory, one 167-byte
// InterBbsSettings record as record 0. The editor's inter-BBS setup creates
// and edits it; karntool reads it. (The on/off switch of the inter-BBS
// features is InterBbsEnabled of the game settings.)
//
// As the editor writes them, both directories are empty or end in a
// backslash, and both identifiers are empty or exactly two characters, all
// in upper case. A default-constructed record is the empty record: every
// text empty, MailerType 0.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/file_error.h"
#include "platform/record_bytes.h"

namespace kv {

// Values of MailerType as the editor writes them; any nonzero byte reads as
// Front Door.
inline constexpr std::uint8_t kMailerNone = 0;
inline constexpr std::uint8_t kMailerFrontDoor = 1;

class InterBbsSettings : public RecordBytes<167> {
 public:
  using RecordBytes::RecordBytes;

  // Where packets from the other BBSes of the league are found; capacity 79.
  std::string InboundDir() const { return Text<0, 79>(); }
  void SetInboundDir(std::string_view dir) { SetText<0, 79>(dir); }
  // Where the netmail messages announcing outgoing packets are created;
  // capacity 79. (The packets themselves go to the game's outbound\.)
  std::string OutboundDir() const { return Text<80, 79>(); }
  void SetOutboundDir(std::string_view dir) { SetText<80, 79>(dir); }
  // The league's identifier, the same at every BBS of the league; capacity 2.
  std::string LeagueId() const { return Text<160, 2>(); }
  void SetLeagueId(std::string_view id) { SetText<160, 2>(id); }
  // This BBS's identifier within the league; capacity 2.
  std::string NodeId() const { return Text<163, 2>(); }
  void SetNodeId(std::string_view id) { SetText<163, 2>(id); }
  std::uint8_t MailerType() const { return U8<166>(); }
  void SetMailerType(std::uint8_t type) { SetU8<166>(type); }
};
static_assert(sizeof(InterBbsSettings) == 167);

// Record 0 of the file. A file shorter than one record is Corrupt; a missing
// one is FileNotFound.
Expected<InterBbsSettings> LoadInterBbsSettings(std::string_view dosPath);

// Record 0 of the file, which is first created holding the empty record when
// it is missing (the editor's setup does this on entry). An existing file is
// never replaced.
Expected<InterBbsSettings> LoadOrCreateInterBbsSettings(std::string_view dosPath);

// Writes the record as record 0 of the file, in place (a missing file is
// created holding it).
[[nodiscard]] Status SaveInterBbsSettings(std::string_view dosPath,
                                          const InterBbsSettings& settings);

}  // namespace kv
