// The game directory of the league targets: this BBS is "BB" of league
// "LG", packets arrive in in\, and the league file holds characters of two
// other BBSes, one of them marked deleted.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/character_record.h"
#include "fuzz/fuzz_support.h"
#include "tools/tool_run.h"

namespace kv::fuzz {

// NODELIST.KVD of the league: AA, this BBS and CC.
inline constexpr std::string_view kLeagueNodelist =
    "AA\r\nNorth BBS\r\n1:100/1\r\nNorth\r\n----\r\n"
    "BB\r\nThis BBS\r\n1:100/2\r\nSouth\r\n----\r\n"
    "CC\r\nEast BBS\r\n1:100/3\r\nEast\r\n----\r\n";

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
