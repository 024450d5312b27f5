// Second checks of the shared tables and of the new non-player character:
// the kinds of map cell row by row as the map files define them, and the
// stats of a new character told apart, so that a draw taken in the wrong
// order or hit points counted from the wrong stat show.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "common/cell_kind.h"
#include "common/non_player_character.h"

namespace kv {
namespace {

struct KindRow {
  std::uint8_t value;
  char key;
  std::string_view name;
  bool drawnBySysop;
  std::uint8_t attribute;
  std::array<std::uint8_t, 3> characters;
};

// Every kind: its value, the map editor's key, the name shown and the
// standard look (attribute, then three code page 437 characters).
constexpr std::array<KindRow, 14> kKindRows{{
    {0, 'T', "Town       ", false, 4, {0x20, 0x2A, 0x20}},
    {1, 'E', "Script File", false, 10, {0x9D, 0x9D, 0x9D}},
    {2, 'R', "Road       ", false, 7, {0x20, 0xFA, 0x20}},
    {3, 'F', "Forest     ", false, 10, {0x9D, 0x9D, 0x9D}},
    {4, 'M', "Mountain   ", false, 6, {0x5E, 0x5E, 0x5E}},
    {5, 'W', "Water      ", false, 1, {0xF7, 0xF7, 0xF7}},
    {6, 'B', "Bridge     ", false, 2, {0xC6, 0xCD, 0xB5}},
    {7, 'A', "Arena      ", false, 13, {0xD6, 0xC1, 0xB7}},
    {8, 'I', "Inter-BBS  ", false, 6, {0xDA, 0xEA, 0xBF}},
    {9, 'N', "Another Map", true, 0, {}},
    {10, 'S', "Start Point", false, 10, {0x9D, 0x9D, 0x9D}},
    {11, '1', "Door       ", true, 0, {}},
    {12, '0', "Wall       ", true, 0, {}},
    {13, 'D', "Dungeon    ", false, 15, {0x20, 0x20, 0x20}},
}};

TEST(CellKindTable, EveryKindHasItsKeyNameAndStandardLook) {
  for (const KindRow& row : kKindRows) {
    SCOPED_TRACE(row.name);
    const CellKindInfo* info = FindCellKind(static_cast<CellKind>(row.value));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(static_cast<int>(info->kind), row.value);
    EXPECT_EQ(info->editorKey, row.key);
    EXPECT_EQ(info->name, row.name);
    EXPECT_EQ(FindCellKindByKey(row.key), info);
    if (row.drawnBySysop) {
      EXPECT_FALSE(info->standardLook.has_value());
      continue;
    }
    ASSERT_TRUE(info->standardLook.has_value());
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ((*info->standardLook)[i].attribute, row.attribute) << "glyph " << i;
      EXPECT_EQ((*info->standardLook)[i].character, row.characters[i]) << "glyph " << i;
    }
  }
}

// Answers the scripted numbers in order, 0 once they run out.
class ScriptedRandom final : public RandomSource {
 public:
  explicit ScriptedRandom(std::vector<int> answers) : answers_(std::move(answers)) {}
  int Below(int) override { return next_ < answers_.size() ? answers_[next_++] : 0; }

 private:
  std::vector<int> answers_;
  std::size_t next_ = 0;
};

// Stats drawn three rolls each, Strength first: each stat gets its own
// score, and the hit point rolls that follow are as many as Constitution,
// the fifth stat, holds.
TEST(NewNonPlayerCharacterDraws, StatsInOrderAndHitPointsFromConstitution) {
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
  for (const auto& rolls : statRolls) answers.insert(answers.end(), rolls.begin(), rolls.end());
  // Nine hit point rolls of random(6), 10 + roll each, then the skill limit
  // 101 and BaseMagic 99, the first draw that follows them.
  const std::vector<int> hitRolls{5, 4, 3, 2, 1, 0, 5, 5, 5};
  answers.insert(answers.end(), hitRolls.begin(), hitRolls.end());
  answers.push_back(2);
  answers.push_back(99);

  ScriptedRandom random(answers);
  CharacterRecord npc = NewNonPlayerCharacter(random);

  const std::array<std::uint8_t, kStatCount> scores{3, 4, 5, 6, 9, 7};
  for (std::size_t s = 0; s < kStatCount; ++s) {
    EXPECT_EQ(npc.StatScore(static_cast<Stat>(s)), scores[s]) << "stat " << s;
    EXPECT_EQ(npc.StatSpare(static_cast<Stat>(s)), 0) << "stat " << s;
  }
  EXPECT_EQ(npc.HitPoints(), 9 * 10 + 30);
  EXPECT_EQ(npc.MaxHitPoints(), npc.HitPoints());
  EXPECT_EQ(npc.BaseMagic(), 99) << "the hit point rolls end after the ninth";
}

}  // namespace
}  // namespace kv
