// Starting a karntool run: the game directory and the inter-BBS settings.
#include "tools/tool_run.h"

#include "common/game_dir.h"
#include "common/game_file_names.h"
#include "common/interbbs_settings.h"
#include "common/upper_case.h"

namespace kv {

ToolRun StartToolRun() {
  ToolRun run;
  run.gameDirPrefix = GameDirPrefix();
  // Without a readable interbbs.cfg the run goes on with empty settings,
  // silently: packets then carry no league or node id and are looked for in
  // the current directory.
  InterBbsSettings settings = LoadInterBbsSettings(kInterBbsFile).value_or(InterBbsSettings{});
  run.inboundDir = settings.InboundDir();
  run.outboundDir = settings.OutboundDir();
  run.leagueId = UpperCase(settings.LeagueId());
  run.nodeId = UpperCase(settings.NodeId());
  return run;
}

}  // namespace kv
