// ImportPackets: the inbound packets addressed to this BBS, under the
// KARNVELD.HLT marker.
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
  for (const DirEntry& entry : entries) {
    PacketAddress address = ReadPacketAddress(entry.name);
    if (address.leagueId != run.leagueId || address.destinationId != run.nodeId) continue;
    Result<std::uint8_t> type = ReadPacketType(run.inboundDir + entry.name);
    if (!type) continue;
    if (*type == kLeaguePacketType) {
      BeginPacketLine(run, entry.name);
      ItemOutcome outcome = MergeLeaguePacket(run, entry.name, address.senderId);
      EndItemLine(outcome);
      if (outcome.done) run.scoresNeeded = true;
    } else if (*type == kMailPacketType) {
      BeginPacketLine(run, entry.name);
      EndItemLine(ImportMailPacket(run, entry.name));
    }
  }

  if (Status status = DeleteFile(kMarkerName); status != Status::Ok) {
    PrintLine("Cannot delete " + std::string(kMarkerName) + ": " + std::string(StatusText(status)));
  }
}

}  // namespace kv
