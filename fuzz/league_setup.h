// The game directory of the league targets: this BBS is "BB" of league
// "LG", packets arrive in in\, and the league file holds characters of two
// other BBSes, one of them marked deleted.
#pragma once

#include <string>
#include <vector>

#include "common/character_record.h"
#include "fuzz/fuzz_support.h"
#include "tools/tool_run.h"

namespace kv::fuzz {

inline ToolRun LeagueRun() {
  ToolRun run;
  run.gameDirPrefix = ScratchPrefix();
  run.inboundDir = ScratchPrefix() + "in\\";
  run.leagueId = "LG";
  run.nodeId = "BB";
  return run;
}

inline std::vector<CharacterRecord> StandingLeague() {
  std::vector<CharacterRecord> league(4);
  const char* homes[] = {"AA", "CC", "AA", "CC"};
  for (std::size_t i = 0; i < league.size(); ++i) {
    league[i].SetAlias("Hero " + std::to_string(i));
    league[i].SetHomeNodeId(homes[i]);
  }
  league[3].SetDeleted(true);
  return league;
}

inline std::vector<std::uint8_t> BytesOf(const std::vector<CharacterRecord>& records) {
  std::vector<std::uint8_t> bytes;
  for (const CharacterRecord& record : records) {
    bytes.insert(bytes.end(), record.Bytes().begin(), record.Bytes().end());
  }
  return bytes;
}

}  // namespace kv::fuzz
