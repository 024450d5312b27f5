// Rebuilding the league score bulletins, screens\lscores.ans and
// screens\lscores.asc, from the league file and the nodelist.
#pragma once

#include <span>
#include <string>

#include "tools/item_outcome.h"
#include "tools/nodelist.h"
#include "tools/score_entry.h"
#include "tools/tool_run.h"

namespace kv {

struct ScoreBulletins {
  std::string ansi;
  std::string plain;
};

// Both bulletins for the entries, ranked, with each row's regions taken
// from the nodelist entries whose BbsId equals the row's HomeNodeId.
ScoreBulletins MakeScoreBulletins(std::span<const ScoreEntry> entries, const Nodelist& nodelist);

// Rebuilds both bulletins from every league record not marked deleted.
// Without a league file nothing is written and the old bulletins stay.
ItemOutcome RebuildScoreBulletins(const ToolRun& run);

}  // namespace kv
