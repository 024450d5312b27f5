// ExportPackets: one league packet per other BBS of the nodelist, each
// followed by its file-attach message.
#include "tools/export_packets.h"

#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "common/game_file_names.h"
#include "common/mail_record.h"
#include "common/upper_case.h"
#include "platform/file.h"
#include "platform/file_ops.h"
#include "platform/host_path.h"
#include "tools/console_lines.h"
#include "tools/file_attach.h"
#include "tools/nodelist.h"
#include "tools/packet_name.h"
#include "tools/tool_failure.h"
#include "tools/tool_texts.h"

namespace kv {
namespace {

// Shared by the failures to list the outbound directory, to find a free name and to write a
// packet. The returned value makes RunCommandLine leave at once.
JobEnd FailPacket(PlainConsole& console) {
  ShowLine(console, kFatalPacketText);
  return JobEnd::FatalStop;
}

// Writes one whole packet, new and never through a link: its bytes go to a
// hidden file beside it that takes the packet's name only when complete, so
// that no truncated copy of the players travels, not even after a kill.
Status WritePacket(PlainConsole& console, std::string_view path,
                   std::span<const std::uint8_t> players, std::string_view shownName) {
  Expected<SafeFileWriter> packet = SafeFileWriter::Begin(path, LastName::AsGiven);
  // No console line has been begun yet, so this failure returns without the failed text that would
  // end one.
  if (!packet) return packet.status();
  Show(console, std::string(kWritingPacketText) + "\"" + std::string(shownName) + "\" ");
  const std::uint8_t type[] = {kLeaguePacketType};
  Status status = packet->Write(type);
  // Each step runs only if the one before succeeded, so status keeps the first error and an
  // incomplete packet is not committed.
  if (status == Status::Ok) status = packet->Write(players);
  if (status == Status::Ok) status = packet->CommitNew();
  // Ends the line begun above. On success the line stays open, and ExportPackets ends it with the
  // done text.
  if (status != Status::Ok) ShowLine(console, kFailedText);
  return status;
}

// The id and the address quoted in the reason both come from the nodelist, so the whole line goes
// through ShownText.
void SkipEntry(PlainConsole& console, const NodelistEntry& entry, std::string_view why) {
  ShowLine(console,
           ShownText("Skipping nodelist entry \"" + entry.bbsId + "\": " + std::string(why)));
}

}  // namespace

JobEnd ExportPackets(const ToolRun& run, PlainConsole& console) {
  // Not a fatal stop: the parameters after the export still run.
  if (!run.settingsProblem.empty()) {
    ShowLine(console, "Cannot export: " + run.settingsProblem + "; nothing written");
    return JobEnd::Finished;
  }
  Nodelist nodelist = ReadNodelist();
  std::vector<const NodelistEntry*> destinations;
  for (const NodelistEntry& entry : nodelist) {
    // Only the entry's side is upper-cased, so run.nodeId must already be in upper case. With node
    // id BB, an entry "bb" is then left out as this BBS itself. The pointers refer into nodelist,
    // which must stay unchanged until the export ends.
    if (UpperCase(entry.bbsId) != run.nodeId) destinations.push_back(&entry);
  }
  if (destinations.empty()) return JobEnd::Finished;

  std::string playerPath = run.gameDirPrefix + std::string(kPlayerFile);
  // Read once before the loop, so every packet of this export carries the same players.
  Expected<std::vector<std::uint8_t>> players =
      RetryWhileDenied([&] { return ReadWholeFile(playerPath); });
  if (!players) {
    ShowLine(console, ToolFailureLine({Doing::Reading, playerPath, players.status()},
                                      "no packets exported"));
    return JobEnd::Finished;
  }

  Expected<OutboundPacketNames> outbound = OutboundPacketNames::Read(run.gameDirPrefix);
  if (!outbound) return FailPacket(console);
  FileAttachSender attach({run.outboundDir, run.gameDirPrefix}, nodelist, console);
  for (const NodelistEntry* destination : destinations) {
    const std::string& bbsId = destination->bbsId;
    // Both checks come before a name is taken and a packet written, so a skipped entry uses up no
    // packet number and leaves no packet without a message.
    if (!IsPlainNamePart(bbsId)) {
      SkipEntry(console, *destination, "its id cannot be part of a packet file name");
      continue;
    }
    if (std::string problem = attach.AddressProblem(run.nodeId, *destination); !problem.empty()) {
      SkipEntry(console, *destination, problem);
      continue;
    }
    // For league LG, from BB to AA, the base name is KVLGBBAA; TakeFree adds a free number, such
    // as .000.
    Expected<std::string> name =
        outbound->TakeFree(PacketBaseName(run.leagueId, run.nodeId, bbsId));
    if (!name) return FailPacket(console);
    std::string path = run.gameDirPrefix + "outbound\\" + *name;
    std::string shown = DisplayPath(run.gameDirPrefix + "OUTBOUND\\" + UpperCase(*name));
    if (WritePacket(console, path, *players, shown) != Status::Ok) return FailPacket(console);
    ShowLine(console, kDoneText);
    // The message follows the finished packet, so it cannot announce a file that is not there yet.
    // A message that could not be stored also returns Finished, and the loop goes on to the next
    // BBS.
    if (attach.SendFileAttach(*name, run.nodeId, *destination) == JobEnd::FatalStop) {
      return JobEnd::FatalStop;
    }
  }
  return JobEnd::Finished;
}

}  // namespace kv
