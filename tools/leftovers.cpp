// Finding and removing the leftovers of a killed run.
#include "tools/leftovers.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/game_file_names.h"
#include "platform/file_ops.h"
#include "platform/host_path.h"
#include "tools/console_lines.h"
#include "tools/import_packets.h"
#include "tools/score_bulletins.h"
#include "tools/tool_failure.h"

namespace kv {
namespace {

void SayRemoved(PlainConsole& console, std::string_view shownPath) {
  ShowLine(console,
           "Removed " + ShownText(shownPath) + ", left behind by a karntool run that was stopped");
}

void SayNotRemoved(PlainConsole& console, std::string_view shownPath, Status status) {
  ShowLine(console, ToolFailureLine(ToolWording("Cannot remove"),
                                    {Doing::Deleting, ShownText(shownPath), status},
                                    "it was left behind by a karntool run that was stopped"));
}

// The work file of a netmail message: eight hexadecimal digits and ".TMP",
// as the platform's unique file names are made.
bool IsMessageWorkFile(std::string_view name) {
  constexpr std::string_view kExtension = ".TMP";
  if (name.size() != 8 + kExtension.size() || !name.ends_with(kExtension)) return false;
  return std::all_of(name.begin(), name.begin() + 8,
                     [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); });
}

// The work files of netmail messages in the message directory, which only
// settings name.
void SweepMessageWorkFiles(const ToolRun& run, PlainConsole& console) {
  if (!run.settingsProblem.empty()) return;
  Expected<std::vector<ListedEntry>> netmail = ListEntries(run.outboundDir + "*.TMP");
  if (!netmail) return;
  for (const ListedEntry& entry : *netmail) {
    if (entry.kind != EntryKind::File || !IsMessageWorkFile(entry.name)) continue;
    std::string path = run.outboundDir + entry.name;
    if (Status deleted = DeleteFile(path); deleted == Status::Ok) {
      SayRemoved(console, DisplayPath(path));
    } else if (deleted != Status::FileNotFound) {
      SayNotRemoved(console, DisplayPath(path), deleted);
    }
  }
}

}  // namespace

// A directory that cannot be listed holds nothing to sweep that could be
// seen; the job that uses it tells why it cannot.
void SweepLeftovers(const ToolRun& run, PlainConsole& console) {
  std::vector<std::string> rewrites = {run.gameDirPrefix + std::string(kLeagueFile),
                                       run.gameDirPrefix + "outbound\\KV*.*"};
  for (std::string_view bulletin : kBulletinFiles) {
    rewrites.push_back(run.gameDirPrefix + std::string(bulletin));
  }
  for (const std::string& pattern : rewrites) {
    Expected<std::vector<std::string>> removed = RemoveUnfinishedWrites(pattern);
    if (!removed) continue;
    for (const std::string& host : *removed) SayRemoved(console, host);
  }

  SweepMessageWorkFiles(run, console);

  // A marker that cannot be removed (one the sysop made read-only to hold
  // the imports) stays; the import then says why it does not start.
  if (ResolvePath(kImportMarkerFile).exists && DeleteFile(kImportMarkerFile) == Status::Ok) {
    SayRemoved(console, kImportMarkerFile);
  }
}

}  // namespace kv
