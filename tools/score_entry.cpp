// Scores of a league character, and the ranking of the bulletins.
#include "tools/score_entry.h"

#include <algorithm>

#include "common/character_record.h"

namespace kv {

// Builds the four class scores as plain sums of the record's skills and the ability scores that go
// with each class. Quests and Karnveld status are shown in the bulletins but add nothing to any
// score.
ScoreEntry MakeScoreEntry(const CharacterRecord& record) {
  ScoreEntry entry;
  entry.alias = record.Alias();
  for (Brand brand : {Brand::Sword, Brand::Cross, Brand::Sceptre, Brand::Key}) {
    if (record.HasBrand(brand)) ++entry.quests;
  }
  entry.karnveldStatus = record.KarnveldStatus();
  entry.thiefScore = record.HideInShadow() + record.ReadLanguages() + record.PickPockets() +
                     record.OpenLocks() + record.MoveSilently() + record.FindRemoveTraps() +
                     record.StatScore(Stat::Dexterity);
  entry.magicScore = record.BaseMagic() + record.StatScore(Stat::Intelligence);
  entry.priestScore = record.BasePrayer() + record.StatScore(Stat::Wisdom);
  // The magic and priest scores are complete only after these two loops, so the total has to be
  // formed below them.
  for (std::size_t skill = 0; skill < kSpellCount; ++skill)
    entry.magicScore += record.SpellSkill(skill);
  for (std::size_t skill = 0; skill < kPrayerCount; ++skill) {
    entry.priestScore += record.PrayerSkill(skill);
  }
  entry.warriorScore = record.Slashing() + record.Piercing() + record.Bludgeoning() +
                       record.StatScore(Stat::Strength) + record.StatScore(Stat::Constitution) +
                       record.StatScore(Stat::Charisma);
  entry.total = entry.thiefScore + entry.warriorScore + entry.magicScore + entry.priestScore;
  // EmitScoreBulletins looks up the regions by this id, comparing it exactly with the nodelist's.
  entry.homeNodeId = record.HomeNodeId();
  return entry;
}

// The entries stay where they are; only their indices are sorted. Totals 50, 80 and 50 give the
// order 1, 2, 0.
std::vector<std::size_t> RankScoreEntries(std::span<const ScoreEntry> entries) {
  // Sorting compact (total, index) keys keeps the sort within the cache
  // even for a large league.
  struct Key {
    std::int32_t total;
    std::size_t index;
  };
  std::vector<Key> keys;
  keys.reserve(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) keys.push_back({entries[i].total, i});
  std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
    // No two keys share an index, so no two compare as equal. The order is therefore fixed
    // although std::sort does not keep equal elements in place.
    return a.total != b.total ? a.total > b.total : a.index > b.index;
  });
  std::vector<std::size_t> order;
  order.reserve(keys.size());
  for (const Key& key : keys) order.push_back(key.index);
  return order;
}

}  // namespace kv
