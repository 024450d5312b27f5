// The draws of a new non-player character, in the order the game's own
// generator makes them.
#include "common/non_player_character.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "common/default_items.h"

namespace kv {
namespace {

constexpr std::int32_t kNewGameValueA = 124365771;  // 0769ABCB
constexpr std::int32_t kNewGameValueD = 1407;
constexpr std::uint8_t kNewGameByteA = 3;

// Every skill of one character is drawn below one of these limits.
constexpr std::array<int, 3> kSkillLimits = {51, 76, 101};

// A number 0..below-1; held to that range whatever source is plugged in, as
// the draws index the item tables.
int Roll(RandomSource& random, int below) { return std::clamp(random.Below(below), 0, below - 1); }

std::uint8_t Draw(RandomSource& random, int below) {
  return static_cast<std::uint8_t>(Roll(random, below));
}

std::size_t RollIndex(RandomSource& random, std::size_t below) {
  return static_cast<std::size_t>(Roll(random, static_cast<int>(below)));
}

// Skills for the first base / 10 + 1 entries of a list of ten, at most ten.
template <class SetSkill>
void DrawListSkills(RandomSource& random, int limit, std::uint8_t base, SetSkill setSkill) {
  std::size_t drawn = std::min<std::size_t>(base / 10 + 1, 10);
  for (std::size_t i = 0; i < drawn; ++i) setSkill(i, Draw(random, limit));
}

// The first weapon of the group of the character's best fighting skill.
// Each later test overrides an earlier one, so ties go to piercing, then
// bludgeoning, then slashing.
std::size_t FirstWeaponOfGroup(const CharacterRecord& character) {
  const int slashing = character.Slashing();
  const int piercing = character.Piercing();
  const int bludgeoning = character.Bludgeoning();
  std::size_t first = kFirstSlashingWeapon;
  if (bludgeoning >= slashing && bludgeoning >= piercing) first = kFirstBludgeoningWeapon;
  if (piercing >= slashing && piercing >= bludgeoning) first = kFirstPiercingWeapon;
  return first;
}

}  // namespace

CharacterRecord NewNonPlayerCharacter(RandomSource& random) {
  CharacterRecord npc;
  npc.SetGameValueA(kNewGameValueA);
  npc.SetUserName("NPC");
  npc.SetHideInShadow(0);
  npc.SetAlias("CONNER");
  npc.SetGameValueB(0);
  npc.SetGameValueD(kNewGameValueD);
  npc.SetIsAlive(true);
  npc.SetIsFemale(false);
  npc.SetKarnveldStatus(false);
  for (std::size_t b = 0; b < kBrandCount; ++b) npc.SetBrand(static_cast<Brand>(b), false);

  for (std::size_t s = 0; s < kStatCount; ++s) {
    int score = 0;
    for (int roll = 0; roll < 3; ++roll) score += Roll(random, 3) + 1;
    npc.SetStatScore(static_cast<Stat>(s), static_cast<std::uint8_t>(score));
    npc.SetStatSpare(static_cast<Stat>(s), 0);
  }

  int hitPoints = 0;
  for (int roll = 0; roll < npc.StatScore(Stat::Constitution); ++roll) {
    hitPoints += Roll(random, 6) + 10;
  }
  npc.SetHitPoints(static_cast<std::int16_t>(hitPoints));
  npc.SetMaxHitPoints(static_cast<std::int16_t>(hitPoints));

  const int limit = kSkillLimits[RollIndex(random, kSkillLimits.size())];
  npc.SetGameByteA(kNewGameByteA);
  npc.SetBaseMagic(Draw(random, limit));
  npc.SetBasePrayer(Draw(random, limit));
  DrawListSkills(random, limit, npc.BaseMagic(),
                 [&](std::size_t i, std::uint8_t skill) { npc.SetSpellSkill(i, skill); });
  DrawListSkills(random, limit, npc.BasePrayer(),
                 [&](std::size_t i, std::uint8_t skill) { npc.SetPrayerSkill(i, skill); });

  npc.SetReadLanguages(Draw(random, limit));
  npc.SetPickPockets(Draw(random, limit));
  npc.SetOpenLocks(Draw(random, limit));
  npc.SetMoveSilently(Draw(random, limit));
  npc.SetFindRemoveTraps(Draw(random, limit));
  npc.SetSlashing(Draw(random, limit));
  npc.SetPiercing(Draw(random, limit));
  npc.SetBludgeoning(Draw(random, limit));

  npc.SetValueE(0);
  npc.SetValueG(0);
  npc.SetGameValueC(0);

  const std::size_t weapon = FirstWeaponOfGroup(npc) + RollIndex(random, kWeaponGroupSize);
  npc.SetWeapon(DefaultWeapons()[weapon]);
  const std::size_t armor = kFirstWornArmor + RollIndex(random, kWornArmorCount);
  npc.SetArmor(DefaultArmors()[armor]);

  npc.SetValueH(Draw(random, 101));
  npc.SetDeleted(false);
  npc.SetValueF(static_cast<std::uint8_t>(npc.BasePrayer() + npc.BaseMagic() + 50));

  for (std::size_t slot = 0; slot < kSpareItemCount; ++slot) {
    npc.SetSpareArmor(slot, DefaultArmors()[0]);
    npc.SetSpareWeapon(slot, DefaultWeapons()[0]);
  }
  return npc;
}

}  // namespace kv
