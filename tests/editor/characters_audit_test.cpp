// Second look at the character and monster editors: cases their own tests
// leave out, each checked against records laid out here byte by byte.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "editor/commands.h"
#include "tests/editor/editor_fixture.h"

namespace kv::test {
namespace {

constexpr std::size_t kMonsterSize = 204;
using MonsterBytes = std::array<std::uint8_t, kMonsterSize>;

constexpr std::uint8_t kValueAttribute = 15;   // white on black: the value cells
constexpr std::uint8_t kGroundAttribute = 25;  // light blue on blue: the form's ground

void PutText(std::uint8_t* at, std::string_view text) {
  at[0] = static_cast<std::uint8_t>(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) at[1 + i] = static_cast<std::uint8_t>(text[i]);
}

// Name "Enemy", hit 40, modifier 0, dice 1..0, damage 1..8, 1 attack, 5 exp.
MonsterBytes DefaultMonster() {
  MonsterBytes bytes{};
  PutText(&bytes[0], "Enemy");
  PutText(&bytes[21], "hits for");
  PutText(&bytes[102], "swings and misses");
  constexpr std::array<std::uint8_t, 9> kNumbers = {40, 0, 1, 0, 1, 8, 1, 5, 0};
  for (std::size_t i = 0; i < kNumbers.size(); ++i) bytes[183 + i] = kNumbers[i];
  return bytes;
}

class MonsterAuditTest : public EditorTest {
 protected:
  void WriteMonsters(const std::vector<MonsterBytes>& monsters) const {
    std::vector<std::uint8_t> bytes;
    for (const MonsterBytes& monster : monsters)
      bytes.insert(bytes.end(), monster.begin(), monster.end());
    dir.Write("data/mrec.dat", bytes);
  }
  // Runs the command until the keys run out, the screen as it drew it last.
  void RunUntilKeysRunOut(std::string_view typed) {
    keys.Type(typed);
    Start();
    try {
      MonsterEditor(State());
      ADD_FAILURE() << "the editor returned";
    } catch (const ProgramEnded& end) {
      EXPECT_EQ(end.exitCode, ScriptedKeys::kScriptExhausted);
    }
  }
};

// The game may store numbers wider than their fields (a hit percentage of
// 100, a second digit of attacks): shown, such a value runs over the cells
// behind its field, and the next record's shorter value must not stand
// beside what is left of it.
TEST_F(MonsterAuditTest, AWideValueLeavesNoDigitBesideTheNextRecordsValue) {
  MonsterBytes wide = DefaultMonster();
  wide[183] = 100;  // HitPercentage
  wide[189] = 19;   // AttackCount
  wide[190] = 0x39;
  wide[191] = 0x30;  // ExpPerHitDie 12345
  WriteMonsters({wide, DefaultMonster()});

  RunUntilKeysRunOut("");
  EXPECT_EQ(Text(31, 14, 3), "100");
  EXPECT_EQ(Text(31, 21, 2), "19");
  EXPECT_EQ(Text(31, 20, 5), "12345");

  RunUntilKeysRunOut("]");
  struct Cells {
    int row;
    std::string_view shown;  // from column 31, over five cells
    int fieldWidth;          // the value cells of the form that follow stay white on black
  };
  for (const Cells& cells : {Cells{14, "40   ", 2}, Cells{21, "1    ", 2}, Cells{20, "5    ", 3}}) {
    SCOPED_TRACE(cells.row);
    EXPECT_EQ(Text(31, cells.row, 5), cells.shown);
    for (int column = 31 + cells.fieldWidth; column <= 35; ++column) {
      EXPECT_EQ(screen.At(column, cells.row), (Cell{' ', kGroundAttribute})) << column;
    }
  }
  EXPECT_EQ(screen.At(32, 21), (Cell{' ', kValueAttribute}));
}

}  // namespace
}  // namespace kv::test
