// New non-player characters: the fixed values, the order and ranges of the
// draws (with a scripted random source), and properties over many seeds.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "common/default_items.h"
#include "common/non_player_character.h"
#include "tests/support/scripted_random.h"

namespace kv {
namespace {

using test::ScriptedRandom;

// What each draw answers, in the terms of the record.
struct Draws {
  // Runs from 0 to 2, which gives scores of 3, 6 or 9.
  int statRoll = 0;  // every roll of every stat: each score is 3 * (statRoll + 1)
  int hitRoll = 0;   // every hit point roll: 10 + hitRoll per point of Constitution
  // An index into kLimits; the default 2 selects 101, the widest range.
  int limitChoice = 2;
  // Also decides how many spell skills are drawn, see ListDraws; basePrayer does the same for
  // prayers.
  int baseMagic = 0;
  int basePrayer = 0;
  // Differs from prayerSkill so that a spell stored as a prayer shows up, and both stay under the
  // smallest limit, 51.
  int spellSkill = 7;
  int prayerSkill = 8;
  // The last three decide the weapon group, so a test that sets weapon must know which of them
  // wins.
  std::array<int, 8> skills{};  // ReadLanguages, PickPockets, OpenLocks, MoveSilently,
                                // FindRemoveTraps, Slashing, Piercing, Bludgeoning
  int weapon = 0;
  // Counted from kFirstWornArmor, so 0 is Leather and 8 is Field Plate.
  int armor = 0;
  int valueH = 0;
};

// Exclusive bounds: a draw below 51, 76 or 101 gives at most 50, 75 or 100.
constexpr std::array<int, 3> kLimits = {51, 76, 101};

// One draw for each ten points begun, at most ten: 0 gives 1, 25 gives 3, 95 gives 10, and 100
// would give 11 but is cut to 10.
int ListDraws(int base) { return std::min(base / 10 + 1, 10); }

// The answers in the order the generator asks for them, and the ranges it
// must ask with.
std::pair<std::vector<int>, std::vector<int>> ScriptOf(const Draws& d) {
  std::vector<int> answers;
  std::vector<int> ranges;
  // Answers and ranges grow together, so entry n of both lists belongs to draw n.
  auto add = [&](int answer, int range) {
    answers.push_back(answer);
    ranges.push_back(range);
  };
  // Six stats with three rolls each.
  for (int i = 0; i < 18; ++i) add(d.statRoll, 3);
  // All stats share one roll here, so this is the Constitution score: with statRoll 1 there are 6
  // hit point rolls.
  for (int i = 0; i < 3 * (d.statRoll + 1); ++i) add(d.hitRoll, 6);
  add(d.limitChoice, 3);
  int limit = kLimits[static_cast<std::size_t>(d.limitChoice)];
  add(d.baseMagic, limit);
  add(d.basePrayer, limit);
  // Both bases are drawn before either list, and the length of each list comes from its own base.
  for (int i = 0; i < ListDraws(d.baseMagic); ++i) add(d.spellSkill, limit);
  for (int i = 0; i < ListDraws(d.basePrayer); ++i) add(d.prayerSkill, limit);
  for (int skill : d.skills) add(skill, limit);
  // These two ranges are the ten weapons of a group and the nine worn armors.
  add(d.weapon, 10);
  add(d.armor, 9);
  add(d.valueH, 101);
  return {answers, ranges};
}

// Runs the generator on the scripted answers and compares the ranges it asked for with the
// expected list. The lists must match in length too, so one draw more, less or out of turn fails
// each test that uses Make. A mismatch is reported but the character is still returned.
CharacterRecord Make(const Draws& draws) {
  auto [answers, ranges] = ScriptOf(draws);
  ScriptedRandom random(answers);
  CharacterRecord npc = NewNonPlayerCharacter(random);
  EXPECT_EQ(random.Ranges(), ranges) << "draws in their fixed order and ranges";
  return npc;
}

// Compares whole records, so a weapon that differs from its table entry in a single byte is not
// found and gives nullopt.
std::optional<std::size_t> DefaultWeaponIndex(const WeaponRecord& weapon) {
  const auto& table = DefaultWeapons();
  auto found = std::find(table.begin(), table.end(), weapon);
  if (found == table.end()) return std::nullopt;
  return static_cast<std::size_t>(found - table.begin());
}

std::optional<std::size_t> DefaultArmorIndex(const ArmorRecord& armor) {
  const auto& table = DefaultArmors();
  auto found = std::find(table.begin(), table.end(), armor);
  if (found == table.end()) return std::nullopt;
  return static_cast<std::size_t>(found - table.begin());
}

TEST(NewNonPlayerCharacter, HoldsTheFixedValuesAndZerosElsewhere) {
  Draws draws;
  draws.statRoll = 1;  // every score 6
  draws.hitRoll = 2;   // 12 per point of Constitution
  // 25 calls for 3 spell skills and the 41 below for 5 prayer skills; the loops over expected use
  // the same counts.
  draws.baseMagic = 25;
  draws.basePrayer = 41;
  // Slashing at 60 beats Piercing at 6 and Bludgeoning at 7, which puts the weapon in the slashing
  // group.
  draws.skills = {1, 2, 3, 4, 5, 60, 6, 7};
  draws.weapon = 4;
  draws.armor = 8;
  draws.valueH = 100;
  CharacterRecord npc = Make(draws);

  CharacterRecord expected;
  expected.SetGameValueA(124365771);
  expected.SetUserName("NPC");
  expected.SetAlias("CONNER");
  expected.SetGameValueD(1407);
  expected.SetIsAlive(true);
  for (std::size_t s = 0; s < kStatCount; ++s) expected.SetStatScore(static_cast<Stat>(s), 6);
  // 6 points of Constitution at 12 each.
  expected.SetHitPoints(72);
  expected.SetMaxHitPoints(72);
  expected.SetGameByteA(3);
  expected.SetBaseMagic(25);
  expected.SetBasePrayer(41);
  for (std::size_t i = 0; i < 3; ++i) expected.SetSpellSkill(i, 7);
  for (std::size_t i = 0; i < 5; ++i) expected.SetPrayerSkill(i, 8);
  expected.SetReadLanguages(1);
  expected.SetPickPockets(2);
  expected.SetOpenLocks(3);
  expected.SetMoveSilently(4);
  expected.SetFindRemoveTraps(5);
  expected.SetSlashing(60);
  expected.SetPiercing(6);
  expected.SetBludgeoning(7);
  // Index 12 + 4 = 16 is the Scimitar; the armor below is 2 + 8 = 10, the Field Plate.
  expected.SetWeapon(DefaultWeapons()[kFirstSlashingWeapon + 4]);
  expected.SetArmor(DefaultArmors()[kFirstWornArmor + 8]);
  expected.SetValueH(100);
  expected.SetValueF(41 + 25 + 50);
  // The spare slots hold the None items of the tables. A slot left at zeros would have an empty
  // name and so would not be None.
  for (std::size_t slot = 0; slot < kSpareItemCount; ++slot) {
    expected.SetSpareWeapon(slot, DefaultWeapons()[0]);
    expected.SetSpareArmor(slot, DefaultArmors()[0]);
  }
  // The whole record is compared, so a field not set above must be zero in the new character.
  EXPECT_EQ(npc, expected);
  EXPECT_EQ(npc.Weapon().Name(), "Scimitar");
  EXPECT_EQ(npc.Armor().Name(), "Field Plate");
  EXPECT_TRUE(npc.SpareWeapon(2).IsNone());
}

TEST(NewNonPlayerCharacter, EverySkillIsDrawnBelowTheOneLimitOfTheCharacter) {
  for (int choice = 0; choice < 3; ++choice) {
    SCOPED_TRACE(choice);
    Draws draws;
    draws.limitChoice = choice;
    // 50 is the highest value that fits the smallest limit, so the same draws serve all three
    // choices.
    draws.baseMagic = 50;
    draws.basePrayer = 30;
    Make(draws);  // checks the range of every draw
  }
}

TEST(NewNonPlayerCharacter, DrawsOneSpellSkillPerTenPointsOfBaseAtMostTen) {
  struct Case {
    int base;
    std::size_t drawn;
  };
  // 9 and 10 lie on either side of the step to a second draw; 95 and 100 give the same ten because
  // of the cap.
  for (Case c : {Case{0, 1}, Case{9, 1}, Case{10, 2}, Case{95, 10}, Case{100, 10}}) {
    SCOPED_TRACE(c.base);
    Draws draws;
    draws.baseMagic = c.base;
    draws.basePrayer = c.base;
    CharacterRecord npc = Make(draws);
    for (std::size_t i = 0; i < kSpellCount; ++i) {
      // Slots past the drawn ones must stay 0.
      EXPECT_EQ(npc.SpellSkill(i), i < c.drawn ? 7 : 0) << "spell " << i;
      EXPECT_EQ(npc.PrayerSkill(i), i < c.drawn ? 8 : 0) << "prayer " << i;
    }
    // The largest sum, 2 * 100 + 50 = 250, still fits the one byte of ValueF.
    EXPECT_EQ(npc.ValueF(), 2 * c.base + 50);
  }
}

TEST(NewNonPlayerCharacter, HitPointsAreTenToFifteenPerPointOfConstitution) {
  struct Case {
    int statRoll;
    int hitRoll;
    std::int16_t hitPoints;
  };
  // The lowest and highest roll at Constitution 3 and at 9: 3 * 10, 3 * 15, 9 * 10 and 9 * 15.
  for (Case c : {Case{0, 0, 30}, Case{0, 5, 45}, Case{2, 0, 90}, Case{2, 5, 135}}) {
    Draws draws;
    draws.statRoll = c.statRoll;
    draws.hitRoll = c.hitRoll;
    CharacterRecord npc = Make(draws);
    EXPECT_EQ(npc.HitPoints(), c.hitPoints);
    EXPECT_EQ(npc.MaxHitPoints(), c.hitPoints);
  }
}

// Stats drawn three rolls each, Strength first: each stat gets its own
// score, and the hit point rolls that follow are as many as Constitution,
// the fifth stat, holds.
TEST(NewNonPlayerCharacter, StatsAreDrawnInOrderAndHitPointsFollowConstitution) {
  // Rolls of random(3) per stat; the score is the sum of each roll + 1.
  const std::array<std::array<int, 3>, kStatCount> statRolls{{
      {0, 0, 0},  // Strength 3
      {0, 0, 1},  // Intelligence 4
      {0, 1, 1},  // Wisdom 5
      {1, 1, 1},  // Dexterity 6
      {2, 2, 2},  // Constitution 9
      {2, 2, 0},  // Charisma 7
  }};
  std::vector<int> answers;
  // Laid out flat, three rolls per stat, in the order the generator asks.
  for (const auto& rolls : statRolls) answers.insert(answers.end(), rolls.begin(), rolls.end());
  // Nine hit point rolls of random(6), 10 + roll each, then the skill limit
  // 101 and BaseMagic 99, the first draw that follows them.
  const std::vector<int> hitRolls{5, 4, 3, 2, 1, 0, 5, 5, 5};
  answers.insert(answers.end(), hitRolls.begin(), hitRolls.end());
  // The limit choice 2 gives 101, which leaves room for the 99 that follows.
  answers.push_back(2);
  answers.push_back(99);

  ScriptedRandom random(answers);
  CharacterRecord npc = NewNonPlayerCharacter(random);

  // Six different scores, so two stats stored in each other's place would show.
  const std::array<std::uint8_t, kStatCount> scores{3, 4, 5, 6, 9, 7};
  for (std::size_t s = 0; s < kStatCount; ++s) {
    EXPECT_EQ(npc.StatScore(static_cast<Stat>(s)), scores[s]) << "stat " << s;
    EXPECT_EQ(npc.StatSpare(static_cast<Stat>(s)), 0) << "stat " << s;
  }
  // Nine points at 10 each, plus the nine rolls, whose sum is 30.
  EXPECT_EQ(npc.HitPoints(), 9 * 10 + 30);
  EXPECT_EQ(npc.MaxHitPoints(), npc.HitPoints());
  // With only eight rolls taken, the ninth 5 would serve as the limit choice and BaseMagic would
  // become 2.
  EXPECT_EQ(npc.BaseMagic(), 99) << "the hit point rolls end after the ninth";
}

TEST(NewNonPlayerCharacter, WeaponGroupTiesGoToPiercingThenBludgeoningThenSlashing) {
  struct Case {
    int slashing, piercing, bludgeoning;
    std::size_t firstWeapon;
  };
  // The rows cover a tie of all three, a tie of each pair at the top, and each skill as the clear
  // winner.
  const Case cases[] = {
      {40, 40, 40, kFirstPiercingWeapon}, {50, 20, 50, kFirstBludgeoningWeapon},
      {50, 50, 20, kFirstPiercingWeapon}, {20, 50, 50, kFirstPiercingWeapon},
      {60, 20, 30, kFirstSlashingWeapon}, {10, 20, 30, kFirstBludgeoningWeapon},
      {10, 30, 20, kFirstPiercingWeapon}, {0, 0, 0, kFirstPiercingWeapon},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.slashing << " " << c.piercing << " " << c.bludgeoning);
    // The first and last place in a group, so a wrong start or size of the group is seen.
    for (int pick : {0, 9}) {
      Draws draws;
      draws.skills = {0, 0, 0, 0, 0, c.slashing, c.piercing, c.bludgeoning};
      draws.weapon = pick;
      CharacterRecord npc = Make(draws);
      EXPECT_EQ(DefaultWeaponIndex(npc.Weapon()), c.firstWeapon + static_cast<std::size_t>(pick));
    }
  }
}

TEST(NewNonPlayerCharacter, ManySeededCharactersKeepTheRules) {
  for (std::uint64_t seed = 0; seed < 3000; ++seed) {
    // A new source for each seed, so the seed in a failure message is enough to repeat that
    // character alone.
    Random random(seed);
    CharacterRecord npc = NewNonPlayerCharacter(random);
    SCOPED_TRACE(seed);
    for (std::size_t s = 0; s < kStatCount; ++s) {
      int score = npc.StatScore(static_cast<Stat>(s));
      ASSERT_GE(score, 3);
      ASSERT_LE(score, 9);
    }
    int constitution = npc.StatScore(Stat::Constitution);
    ASSERT_GE(npc.HitPoints(), 10 * constitution);
    ASSERT_LE(npc.HitPoints(), 15 * constitution);
    ASSERT_EQ(npc.MaxHitPoints(), npc.HitPoints());

    std::vector<int> skills = {npc.BaseMagic(),       npc.BasePrayer(), npc.ReadLanguages(),
                               npc.PickPockets(),     npc.OpenLocks(),  npc.MoveSilently(),
                               npc.FindRemoveTraps(), npc.Slashing(),   npc.Piercing(),
                               npc.Bludgeoning()};
    for (std::size_t i = 0; i < kSpellCount; ++i) skills.push_back(npc.SpellSkill(i));
    for (std::size_t i = 0; i < kPrayerCount; ++i) skills.push_back(npc.PrayerSkill(i));
    // The largest limit is 101, so no skill may pass 100, whichever limit was drawn; checking the
    // maximum covers the whole list.
    ASSERT_LE(*std::max_element(skills.begin(), skills.end()), 100);

    std::optional<std::size_t> weapon = DefaultWeaponIndex(npc.Weapon());
    ASSERT_TRUE(weapon);
    ASSERT_GE(*weapon, kFirstBludgeoningWeapon) << "never None or Fist";
    std::optional<std::size_t> armor = DefaultArmorIndex(npc.Armor());
    ASSERT_TRUE(armor);
    // Armor 2 to 10: not None or Clothes, and not Full Plate.
    ASSERT_GE(*armor, 2u);
    ASSERT_LE(*armor, 10u);
    // Both bases at 100 plus 50 give 250.
    ASSERT_LE(npc.ValueF(), 250);
    ASSERT_EQ(npc.ValueF(), npc.BaseMagic() + npc.BasePrayer() + 50);
    ASSERT_LE(npc.ValueH(), 100);
  }
}

TEST(NewNonPlayerCharacter, TheSameSeedGivesTheSameCharacter) {
  // Two separate sources with one seed; a single shared source would have moved on after the first
  // character.
  Random first(42);
  Random second(42);
  EXPECT_EQ(NewNonPlayerCharacter(first), NewNonPlayerCharacter(second));
}

}  // namespace
}  // namespace kv
