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

// The flag is cleared whatever the rebuild returned, so a failed rebuild is not tried again at the
// end of the run.
void UpdateScores(ToolRun& run, PlainConsole& console) {
  Show(console, kUpdateScoresText);
  EndItemLine(console, RebuildScoreBulletins(run));
  run.scoresNeeded = false;
}

// A job that has no fatal stop of its own.
template <void (*job)(ToolRun&, PlainConsole&)>
JobEnd AlwaysFinishing(ToolRun& run, PlainConsole& console) {
  job(run, console);
  return JobEnd::Finished;
}

// The word is compared with what CommandWord returns, so it must be in upper case and without the
// leading character.
struct Command {
  std::string_view word;
  JobEnd (*job)(ToolRun& run, PlainConsole& console);
};

// ExportPackets takes a const ToolRun, so its address does not fit the job pointer; the lambda
// adapts it.
constexpr Command kCommands[] = {
    {"IBBSEXPORT", [](ToolRun& run, PlainConsole& console) { return ExportPackets(run, console); }},
    {"IBBSIMPORT", AlwaysFinishing<ImportPackets>},
    {"IBBSSCORES", AlwaysFinishing<UpdateScores>},
};

}  // namespace

std::string CommandWord(std::string_view parameter) {
  std::string word = UpperCase(parameter);
  // "IBBSEXPORT" without a leading character becomes "BBSEXPORT" and matches no command. An empty
  // parameter stays empty and is reported as invalid too.
  if (!word.empty()) word.erase(0, 1);
  return word;
}

void RunCommandLine(ToolRun& run, PlainConsole& console, std::span<const std::string> parameters) {
  if (parameters.empty()) {
    ShowLine(console);
    ShowLine(console, kUsageLine);
    ShowLine(console, kUsageBanner);
    return;
  }
  for (const std::string& parameter : parameters) {
    std::string word = CommandWord(parameter);
    const Command* command = nullptr;
    for (const Command& candidate : kCommands) {
      if (candidate.word == word) command = &candidate;
    }
    if (command != nullptr) {
      if (command->job(run, console) == JobEnd::FatalStop) return;
    } else {
      // An unknown parameter does not stop the run. It is shown with its first character, so
      // "/foo" appears as "/FOO".
      ShowLine(console, std::string(kInvalidParameterText) + "\"" + UpperCase(parameter) + "\"");
    }
  }
  // Tested after the loop, so several imports share one rebuild.
  if (run.scoresNeeded) UpdateScores(run, console);
  ShowLine(console, kClosingBanner);
}

}  // namespace kv
