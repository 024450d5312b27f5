// ImportPackets: the inbound packets addressed to this BBS, under the
// KARNVELD.HLT marker. Each packet taken gets its line in the order of the
// listing, once its outcome is known.
#include "tools/import_packets.h"

#include <cstdint>
#include <string>
#include <vector>

#include "common/upper_case.h"
#include "platform/file.h"
#include "platform/file_ops.h"
#include "platform/host_path.h"
#include "tools/console_lines.h"
#include "tools/league_merge.h"
#include "tools/mail_import.h"
#include "tools/mail_record.h"
#include "tools/packet_name.h"
#include "tools/tool_texts.h"

namespace kv {
namespace {

constexpr std::string_view kMarkerName = "KARNVELD.HLT";

// An inbound packet addressed to this BBS of this league, of a known type.
struct TakenPacket {
  std::string name;
  std::string sender;
  std::uint8_t type;
};

// The first byte of a packet, or nothing when it cannot be read (a
// directory, an empty file, a file this user may not read).
Result<std::uint8_t> ReadPacketType(std::string_view path) {
  Result<File> file = File::Open(path, OpenMode::Read);
  if (!file) return file.status();
  std::uint8_t type[1];
  if (Status status = file->ReadExact(type); status != Status::Ok) return status;
  return type[0];
}

void BeginPacketLine(const ToolRun& run, std::string_view name) {
  BeginLine(std::string(kImportingPacketText) + "\"" +
            DisplayPath(UpperCase(run.inboundDir + std::string(name))) + "\" ");
}

}  // namespace

void ImportPackets(ToolRun& run) {
  Result<File> marker = File::Create(kMarkerName);
  if (!marker) {
    PrintLine("Cannot create " + std::string(kMarkerName) + ": " +
              std::string(StatusText(marker.status())) + "; no packets imported");
    return;
  }
  (void)marker->Close();

  // An inbound directory that cannot be searched holds no packets.
  std::vector<DirEntry> entries =
      FindFiles(run.inboundDir + "KV*.*", attr::AnyFile).value_or(std::vector<DirEntry>{});
  std::vector<TakenPacket> taken;
  for (const DirEntry& entry : entries) {
    PacketAddress address = ReadPacketAddress(entry.name);
    if (address.leagueId != run.leagueId || address.destinationId != run.nodeId) continue;
    Result<std::uint8_t> type = ReadPacketType(run.inboundDir + entry.name);
    if (!type) continue;
    if (*type == kLeaguePacketType || *type == kMailPacketType) {
      taken.push_back({entry.name, address.senderId, *type});
    }
  }

  // The league packets are merged together, in one rewrite of the league
  // file; each is deleted only once the new league file is on disk.
  std::vector<InboundLeaguePacket> leaguePackets;
  for (const TakenPacket& packet : taken) {
    if (packet.type == kLeaguePacketType) leaguePackets.push_back({packet.name, packet.sender});
  }
  std::vector<ItemOutcome> merged = MergeLeaguePackets(run, leaguePackets);
  auto mergedOutcome = merged.begin();
  for (const TakenPacket& packet : taken) {
    BeginPacketLine(run, packet.name);
    if (packet.type == kLeaguePacketType) {
      ItemOutcome& outcome = *mergedOutcome++;
      if (outcome.done) {
        DeleteMergedPacket(run, packet.name, outcome);
        run.scoresNeeded = true;
      }
      EndItemLine(outcome);
    } else {
      EndItemLine(ImportMailPacket(run, packet.name));
    }
  }

  if (Status status = DeleteFile(kMarkerName); status != Status::Ok) {
    PrintLine("Cannot delete " + std::string(kMarkerName) + ": " + std::string(StatusText(status)));
  }
}

}  // namespace kv
