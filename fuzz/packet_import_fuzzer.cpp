// The packet import on a fuzzed inbound file: the input is the packet's
// name (up to the first line feed) and its content. A whole league packet
// addressed to this BBS by another BBS of the nodelist replaces its
// sender's characters in the league file and goes; a mail packet of such a
// sender becomes one record of mail.bbs and goes; anything else stays where
// it is, and the league file is then as it was. The marker file never
// outlives the import.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/character_record.h"
#include "common/mail_record.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/league_setup.h"
#include "platform/file_ops.h"
#include "tools/import_packets.h"
#include "tools/packet_name.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using kv::CharacterRecord;
  static const bool ready = [] {
    kv::fuzz::SilenceStandardOutput();
    return true;
  }();
  (void)ready;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::size_t newline = input.find('\n');
  std::string name =
      newline == std::string_view::npos ? "KVLGAABB.000" : std::string(input.substr(0, newline));
  std::string_view content = newline == std::string_view::npos ? input : input.substr(newline + 1);
  // A host name: no separator, no NUL, not a directory's own entries, not too long.
  if (name.empty() || name.size() > 64 || name == "." || name == ".." ||
      name.find_first_of(std::string_view("/\0", 2)) != std::string::npos) {
    return 0;
  }

  kv::fuzz::ClearScratch();
  const std::vector<std::uint8_t> oldLeague = kv::fuzz::BytesOf(kv::fuzz::StandingLeague());
  kv::fuzz::WriteScratchFile("data/league.dat", oldLeague);
  kv::fuzz::WriteScratchFile("in/" + name, kv::fuzz::Bytes(content));
  kv::fuzz::WriteScratchFile("NODELIST.KVD", kv::fuzz::Bytes(kv::fuzz::kLeagueNodelist));

  kv::ToolRun run = kv::fuzz::LeagueRun();
  kv::PlainConsole console([](std::string_view) { return kv::Status::Ok; }, kv::ConsoleMode::Lines);
  kv::ImportPackets(run, console);

  KV_FUZZ_CHECK(!kv::fuzz::ScratchFileExists("KARNVELD.HLT"));
  const bool packetLeft = kv::fuzz::ScratchFileExists("in/" + name);
  if (packetLeft) {
    KV_FUZZ_CHECK(kv::fuzz::ReadScratchFile("in/" + name) ==
                  std::vector<std::uint8_t>(content.begin(), content.end()));
  }
  const std::vector<std::uint8_t> league = kv::fuzz::ReadScratchFile("data/league.dat");
  const std::vector<std::uint8_t> mail = kv::fuzz::ReadScratchFile("mail.bbs");
  const bool merged = league != oldLeague;
  KV_FUZZ_CHECK(mail.empty() || mail.size() == kv::MailRecord::kSize);
  KV_FUZZ_CHECK(!(merged && !mail.empty()));
  // The standing league holds a deleted record, so every merge changes it.
  KV_FUZZ_CHECK(!packetLeft == (merged || !mail.empty()));
  KV_FUZZ_CHECK(run.scoresNeeded == merged);

  kv::PacketAddress address = kv::ReadPacketAddress(name);
  const bool fromAnotherBbs = address.senderId == "AA" || address.senderId == "CC";
  const bool addressed = kv::MatchesWildcard("KV*.*", name) && address.leagueId == "LG" &&
                         address.destinationId == "BB" && fromAnotherBbs &&
                         name.find('\\') == std::string::npos;
  const std::uint8_t type = content.empty() ? 0 : static_cast<std::uint8_t>(content[0]);
  if (addressed && type == kv::kMailPacketType && content.size() >= kv::MailPacket::kSize) {
    KV_FUZZ_CHECK(!packetLeft && mail.size() == kv::MailRecord::kSize);
  }
  const bool whole = !content.empty() && (content.size() - 1) % CharacterRecord::kSize == 0;
  if (!(addressed && type == kv::kLeaguePacketType && whole)) {
    KV_FUZZ_CHECK(!merged);
    return 0;
  }
  // The merge: the old records neither deleted nor the sender's, then the
  // packet's whole records, each now from the sender.
  KV_FUZZ_CHECK(merged);
  std::vector<CharacterRecord> expected;
  for (const CharacterRecord& old : kv::fuzz::StandingLeague()) {
    if (!old.Deleted() && old.HomeNodeId() != address.senderId) expected.push_back(old);
  }
  auto records = kv::fuzz::Bytes(content.substr(1));
  for (std::size_t at = 0; at + CharacterRecord::kSize <= records.size();
       at += CharacterRecord::kSize) {
    CharacterRecord record(records.subspan(at).first<CharacterRecord::kSize>());
    record.SetHomeNodeId(address.senderId);
    record.ClearLinks();
    expected.push_back(record);
  }
  KV_FUZZ_CHECK(league == kv::fuzz::BytesOf(expected));
  return 0;
}
