#include "tools/score_entry.h"

#include <algorithm>
#include <numeric>

#include "common/character_record.h"

namespace kv {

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
  for (std::size_t skill = 0; skill < kSpellCount; ++skill)
    entry.magicScore += record.SpellSkill(skill);
  for (std::size_t skill = 0; skill < kPrayerCount; ++skill) {
    entry.priestScore += record.PrayerSkill(skill);
  }
  entry.warriorScore = record.Slashing() + record.Piercing() + record.Bludgeoning() +
                       record.StatScore(Stat::Strength) + record.StatScore(Stat::Constitution) +
                       record.StatScore(Stat::Charisma);
  entry.total = entry.thiefScore + entry.warriorScore + entry.magicScore + entry.priestScore;
  entry.homeNodeId = record.HomeNodeId();
  return entry;
}

std::vector<std::size_t> RankScoreEntries(std::span<const ScoreEntry> entries) {
  std::vector<std::size_t> order(entries.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    if (entries[a].total != entries[b].total) return entries[a].total > entries[b].total;
    return a > b;
  });
  return order;
}

}  // namespace kv
