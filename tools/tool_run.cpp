// Starting a karntool run: the game directory and the inter-BBS settings.
#include "tools/tool_run.h"

#include "common/game_dir.h"
#include "common/game_file_names.h"
#include "common/interbbs_settings.h"
#include "common/upper_case.h"
#include "platform/file_error.h"
#include "tools/packet_name.h"

namespace kv {
namespace {

// Builds the state a run starts with, turning each failed load or unusable id into one line of
// text instead of stopping the run. The directory prefix is set before the settings load, so it is
// there even when the load fails.
constexpr std::size_t kIdLength = 2;

// The length is tested first, so an empty id or "7" fails without reaching IsPlainNamePart.
bool IsId(std::string_view id) { return id.size() == kIdLength && IsPlainNamePart(id); }

std::string SettingsProblem(Status status) {
  std::string name(kInterBbsFile);
  switch (status) {
    case Status::FileNotFound:
      return name + " is missing";
    case Status::Corrupt:
      return name + " is empty or shorter than its " + std::to_string(InterBbsSettings::kSize) +
             " bytes";
    // Other statuses get the general wording, which needs the status itself to tell the reason.
    default:
      return FailureLine({Doing::Reading, name, status}, {"cannot ", VerbForm::Infinitive});
  }
}

}  // namespace

ToolRun StartToolRun() {
  ToolRun run;
  run.gameDirPrefix = GameDirPrefix();
  Expected<InterBbsSettings> settings = LoadInterBbsSettings(kInterBbsFile);
  if (!settings) {
    run.settingsProblem = SettingsProblem(settings.status());
    return run;
  }
  run.inboundDir = settings->InboundDir();
  run.outboundDir = settings->OutboundDir();
  run.leagueId = UpperCase(settings->LeagueId());
  run.nodeId = UpperCase(settings->NodeId());
  // One bad id is enough: league "AB" with node "7" sets the problem.
  if (!IsId(run.leagueId) || !IsId(run.nodeId)) {
    run.settingsProblem =
        std::string(kInterBbsFile) + " names no league id and node id of two characters";
  }
  return run;
}

}  // namespace kv
