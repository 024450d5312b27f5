// ExportPackets: one league packet per other BBS of the nodelist, each
// followed by its file-attach message.
#include "tools/export_packets.h"

#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "common/game_file_names.h"
#include "common/upper_case.h"
#include "platform/file.h"
#include "platform/file_ops.h"
#include "platform/host_path.h"
#include "platform/program.h"
#include "tools/console_lines.h"
#include "tools/file_attach.h"
#include "tools/mail_record.h"
#include "tools/nodelist.h"
#include "tools/packet_name.h"
#include "tools/tool_texts.h"

namespace kv {
namespace {

[[noreturn]] void FailPacket() {
  PrintLine(kFatalPacketText);
  EndProgram(0);
}

// Writes one whole packet; a packet that cannot be written in full is
// removed again, so that no truncated copy of the players travels. The name
// is free in the listing of the outbound directory; a file that took it
// meanwhile is never replaced.
Status WritePacket(std::string_view path, std::span<const std::uint8_t> players,
                   std::string_view shownName) {
  Result<File> packet = File::CreateNew(path, LastName::AsGiven);
  if (!packet) return packet.status();
  const std::uint8_t type[] = {kLeaguePacketType};
  Status status = packet->Write(type);
  if (status == Status::Ok) {
    BeginLine(std::string(kWritingPacketText) + "\"" + std::string(shownName) + "\" ");
    status = packet->Write(players);
    if (status == Status::Ok) status = packet->Close();
    if (status != Status::Ok) EndLine(kFailedText);
  }
  if (status != Status::Ok) {
    (void)packet->Close();
    (void)DeleteFile(path);
  }
  return status;
}

// An id as the console can show it: control characters as '?'.
std::string ShownId(std::string_view id) {
  std::string shown(id);
  for (char& c : shown) {
    auto byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte == 127) c = '?';
  }
  return shown;
}

}  // namespace

void ExportPackets(const ToolRun& run) {
  Nodelist nodelist = ReadNodelist();
  std::vector<const NodelistEntry*> destinations;
  for (const NodelistEntry& entry : nodelist) {
    if (entry.bbsId != run.nodeId) destinations.push_back(&entry);
  }
  if (destinations.empty()) return;

  std::string playerPath = run.gameDirPrefix + std::string(kPlayerFile);
  Result<std::vector<std::uint8_t>> players =
      RetryWhileDenied([&] { return ReadWholeFile(playerPath); });
  if (!players) {
    PrintLine("Cannot read " + DisplayPath(playerPath) + ": " +
              std::string(StatusText(players.status())) + "; no packets exported");
    return;
  }

  Result<OutboundPacketNames> outbound = OutboundPacketNames::Read(run.gameDirPrefix);
  if (!outbound) FailPacket();
  FileAttachSender attach({run.outboundDir, run.gameDirPrefix}, nodelist, std::cout);
  for (const NodelistEntry* destination : destinations) {
    const std::string& bbsId = destination->bbsId;
    if (!IsPlainNamePart(bbsId)) {
      PrintLine("Skipping nodelist entry \"" + ShownId(bbsId) +
                "\": its id cannot be part of a packet file name");
      continue;
    }
    Result<std::string> name = outbound->TakeFree(PacketBaseName(run.leagueId, run.nodeId, bbsId));
    if (!name) FailPacket();
    std::string path = run.gameDirPrefix + "outbound\\" + *name;
    std::string shown = DisplayPath(run.gameDirPrefix + "OUTBOUND\\" + UpperCase(*name));
    if (WritePacket(path, *players, shown) != Status::Ok) FailPacket();
    EndLine(kDoneText);
    attach.SendFileAttach(*name, run.nodeId, *destination);
  }
}

}  // namespace kv
