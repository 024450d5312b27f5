// Rebuilding the league score bulletins, screens\lscores.ans,
// screens\lscores.asc and the web page screens\lscores.html, from the
// league file and the nodelist.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "tools/item_outcome.h"
#include "tools/nodelist.h"
#include "tools/score_entry.h"
#include "tools/tool_run.h"

namespace kv {

// Both bulletins for the entries, ranked, handed to emit a batch of rows at
// a time (the headers come with the first batch); stops early when emit
// answers false. Each row's regions are those of the nodelist entries whose
// BbsId equals the row's HomeNodeId.
using BulletinSink = std::function<bool(std::string_view ansi, std::string_view plain)>;
void EmitScoreBulletins(std::span<const ScoreEntry> entries, const Nodelist& nodelist,
                        const BulletinSink& emit);

// Rebuilds the three bulletins from every league record not marked deleted.
// Without a league file nothing is written and the old bulletins stay; a
// failed write leaves all three old files.
ItemOutcome RebuildScoreBulletins(const ToolRun& run);

}  // namespace kv
