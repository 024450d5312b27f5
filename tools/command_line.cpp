// The command table of karntool and the order in which a run carries out
// its parameters.
#include "tools/command_line.h"

#include "common/upper_case.h"
#include "tools/console_lines.h"
#include "tools/export_packets.h"
#include "tools/import_packets.h"
#include "tools/item_outcome.h"
#include "tools/score_bulletins.h"
#include "tools/tool_texts.h"

namespace kv {
namespace {

void UpdateScores(ToolRun& run) {
  BeginLine(kUpdateScoresText);
  EndItemLine(RebuildScoreBulletins(run));
  run.scoresNeeded = false;
}

struct Command {
  std::string_view word;
  void (*job)(ToolRun& run);
};

constexpr Command kCommands[] = {
    {"IBBSEXPORT", [](ToolRun& run) { ExportPackets(run); }},
    {"IBBSIMPORT", ImportPackets},
    {"IBBSSCORES", UpdateScores},
};

}  // namespace

std::string CommandWord(std::string_view parameter) {
  std::string word = UpperCase(parameter);
  if (!word.empty()) word.erase(0, 1);
  return word;
}

void RunCommandLine(ToolRun& run, std::span<const std::string> parameters) {
  if (parameters.empty()) {
    PrintLine("");
    PrintLine(kUsageLine);
    PrintLine(kUsageBanner);
    return;
  }
  for (const std::string& parameter : parameters) {
    std::string word = CommandWord(parameter);
    const Command* command = nullptr;
    for (const Command& candidate : kCommands) {
      if (candidate.word == word) command = &candidate;
    }
    if (command != nullptr) {
      command->job(run);
    } else {
      PrintLine(std::string(kInvalidParameterText) + "\"" + UpperCase(parameter) + "\"");
    }
  }
  if (run.scoresNeeded) UpdateScores(run);
  PrintLine(kClosingBanner);
}

}  // namespace kv
