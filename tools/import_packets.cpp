// ImportPackets: the inbound packets addressed to this BBS, under the
// KARNVELD.HLT marker. Each packet taken gets its line in the order of the
// listing, once its outcome is known.
#include "tools/import_packets.h"

#include <string>
#include <vector>

#include "common/upper_case.h"
#include "platform/file.h"
#include "platform/file_ops.h"
#include "platform/host_path.h"
#include "tools/console_lines.h"
#include "tools/inbound_check.h"
#include "tools/league_merge.h"
#include "tools/mail_import.h"
#include "tools/nodelist.h"
#include "tools/tool_failure.h"
#include "tools/tool_texts.h"

namespace kv {
namespace {

void BeginPacketLine(PlainConsole& console, const ToolRun& run, std::string_view name) {
  Show(console, std::string(kImportingPacketText) + "\"" +
                    ShownText(DisplayPath(UpperCase(run.inboundDir + std::string(name)))) + "\" ");
}

// Makes the marker, new and never through a link. One still there was left
// by a run that was stopped (this run holds the run lock) and is replaced;
// one that cannot be removed, read-only say, holds the import.
Status MakeImportMarker(PlainConsole& console) {
  Expected<File> marker = File::CreateNew(kImportMarkerFile);
  if (marker.status() == Status::FileExists) {
    if (Status removed = DeleteFile(kImportMarkerFile); removed != Status::Ok) return removed;
    ShowLine(console, "Removed " + std::string(kImportMarkerFile) +
                          ", left behind by a karntool run that was stopped");
    marker = File::CreateNew(kImportMarkerFile);
  }
  if (!marker) return marker.status();
  Status closed = marker->Close();
  // A marker whose close failed holds no import: it goes again.
  if (closed != Status::Ok) (void)DeleteFile(kImportMarkerFile);
  return closed;
}

}  // namespace

void ImportPackets(ToolRun& run, PlainConsole& console) {
  constexpr std::string_view kNoneImported = "no packets imported";
  if (!run.settingsProblem.empty()) {
    ShowLine(console, "Cannot import: " + run.settingsProblem + "; nothing imported");
    return;
  }
  if (Status status = MakeImportMarker(console); status != Status::Ok) {
    ShowLine(console, ToolFailureLine({Doing::Creating, std::string(kImportMarkerFile), status},
                                      kNoneImported));
    return;
  }

  Nodelist nodelist = ReadNodelist();
  // An inbound directory that cannot be searched holds no packets; the
  // sysop is told why, unless it is merely missing (nothing arrived yet).
  std::vector<ListedEntry> entries;
  if (Expected<std::vector<ListedEntry>> listed = ListEntries(run.inboundDir + "KV*.*")) {
    entries = std::move(listed).value();
  } else if (listed.status() != Status::FileNotFound && listed.status() != Status::PathNotFound) {
    ShowLine(console, ToolFailureLine(ToolWording("Cannot search"),
                                      {Doing::Reading, ShownText(run.inboundDir), listed.status()},
                                      kNoneImported));
  }
  std::vector<InboundFile> files;
  for (const ListedEntry& entry : entries) {
    InboundFile file = ClassifyInboundFile(run, nodelist, entry);
    if (file.verdict != InboundVerdict::NotOurs) files.push_back(std::move(file));
  }

  // The league packets are merged together, in one rewrite of the league
  // file; each is deleted only once the new league file is on disk.
  std::vector<InboundLeaguePacket> leaguePackets;
  for (const InboundFile& file : files) {
    if (file.verdict == InboundVerdict::LeaguePacket)
      leaguePackets.push_back({file.name, file.sender});
  }
  std::vector<ItemOutcome> merged = MergeLeaguePackets(run, leaguePackets);
  auto mergedOutcome = merged.begin();
  for (const InboundFile& file : files) {
    switch (file.verdict) {
      case InboundVerdict::NotOurs:
        break;
      case InboundVerdict::Refused:
        ShowLine(console, RefusalLine(run, file));
        break;
      case InboundVerdict::LeaguePacket: {
        BeginPacketLine(console, run, file.name);
        ItemOutcome& outcome = *mergedOutcome++;
        if (outcome.done) {
          DeleteMergedPacket(run, file.name, outcome);
          run.scoresNeeded = true;
        }
        EndItemLine(console, outcome);
        break;
      }
      case InboundVerdict::MailPacket:
        BeginPacketLine(console, run, file.name);
        EndItemLine(console, ImportMailPacket(run, file.name));
        break;
    }
  }

  if (Status status = DeleteFile(kImportMarkerFile); status != Status::Ok) {
    ShowLine(console, ToolFailureLine({Doing::Deleting, std::string(kImportMarkerFile), status}));
  }
}

}  // namespace kv
