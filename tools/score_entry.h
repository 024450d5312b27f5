// The summary of one league character that the score bulletins rank: its
// alias, quests, Karnveld status and its scores in the four classes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kv {

class CharacterRecord;

struct ScoreEntry {
  std::string alias;
  std::uint8_t quests = 0;  // brands held, 0 to 4
  bool karnveldStatus = false;
  std::int32_t total = 0;
  std::int32_t thiefScore = 0;
  std::int32_t magicScore = 0;
  std::int32_t priestScore = 0;
  std::int32_t warriorScore = 0;
  std::string homeNodeId;
};

ScoreEntry MakeScoreEntry(const CharacterRecord& record);

// The order in which the bulletins list the entries: highest total first,
// and among equal totals the entry that comes later in the league file
// first. Indices into entries.
std::vector<std::size_t> RankScoreEntries(std::span<const ScoreEntry> entries);

}  // namespace kv
