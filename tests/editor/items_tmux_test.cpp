// The monster, weapon and armour editors of karnedit on a real terminal:
// karnedit runs in tmux (tests/support/tmux_session.h) in a temporary game
// directory, the keys a sysop would press go through the terminal and the
// key decoder, and the files left behind are compared byte for byte with
// records built here from their layouts.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/editor/terminal_game.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmux_session.h"

namespace kv::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Compares exactly as many cells as the text has, so "Mace" also matches the start of a longer
// name; a trailing blank, as in "Imp ", pins the end. Characters are widened one by one, so the
// text must be plain ASCII.
bool Shows(const Screen& rows, int column, int row, std::string_view text) {
  return At(rows, column, row, text.size()) == std::u32string(text.begin(), text.end());
}

// Writes a length byte, then the characters: "Mace" at 26 puts 4 in byte 26 and the letters in 27
// to 30. Bytes behind the text keep their values, and nothing checks the bounds, so the text must
// fit its field.
void PutText(Bytes& bytes, std::size_t at, std::string_view text) {
  bytes[at] = static_cast<std::uint8_t>(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    bytes[at + 1 + i] = static_cast<std::uint8_t>(text[i]);
  }
}

// Records built from their layouts: the default monster (204 bytes) under
// a name, a weapon (64 bytes) and an armour (63 bytes).
Bytes Monster(std::string_view name, std::uint8_t hitPercentage = 40) {
  Bytes bytes(204, 0);
  PutText(bytes, 0, name);
  PutText(bytes, 21, "hits for");
  PutText(bytes, 102, "swings and misses");
  // The numbers fill bytes 183 to 191, the hit percentage first; bytes 192 to 203 stay zero.
  const std::array<std::uint8_t, 9> numbers = {hitPercentage, 0, 1, 0, 1, 8, 1, 5, 0};
  std::copy(numbers.begin(), numbers.end(), bytes.begin() + 183);
  return bytes;
}

Bytes Weapon(std::string_view name, std::string_view second, int damage, int skill) {
  Bytes bytes(64, 0);
  PutText(bytes, 0, name);
  PutText(bytes, 26, second);
  bytes[52] = static_cast<std::uint8_t>(damage);
  bytes[54] = static_cast<std::uint8_t>(skill);
  return bytes;
}

// The second name comes first in the record and the name at 26, the reverse of a weapon. A
// negative bonus is stored as its two's complement byte, so -3 becomes 253.
Bytes Armor(std::string_view name, std::string_view second, int absorption, int bonus) {
  Bytes bytes(63, 0);
  PutText(bytes, 0, second);
  PutText(bytes, 26, name);
  bytes[52] = static_cast<std::uint8_t>(absorption);
  bytes[53] = static_cast<std::uint8_t>(bonus);
  return bytes;
}

// Records follow each other without header or separator, so the second armour of a file starts at
// byte 63.
Bytes Joined(const std::vector<Bytes>& records) {
  Bytes bytes;
  for (const Bytes& record : records) bytes.insert(bytes.end(), record.begin(), record.end());
  return bytes;
}

using ItemsOnATerminalTest = KarneditOnTerminal;

TEST_F(ItemsOnATerminalTest, MonsterEditorDeletesAddsAndEditsWithTheKeysOfTheForm) {
  game.Write("data/mrec.dat", Joined({Monster("Imp"), Monster("Ghoul")}));
  TmuxSession session(game, KarneditCommand());
  ASSERT_TRUE(Await(session, AtMenu));
  session.Keys({"e"});
  ASSERT_TRUE(Await(session, [](const Screen& rows) {
    return Shows(rows, 3, 24, "Total Records : 2") && Shows(rows, 39, 3, "Imp ");
  }));
  // DC is tmux's name for the Delete key, and IC below its name for Insert.
  session.Keys({"DC"});
  ASSERT_TRUE(Await(session, [](const Screen& rows) {
    return Shows(rows, 3, 22, "Delete monster Imp (record 1) {y,n} ? > ");
  }));
  session.Keys({"y"});
  ASSERT_TRUE(Await(session, [](const Screen& rows) {
    return Shows(rows, 3, 24, "Total Records : 1") && Shows(rows, 39, 3, "Ghoul");
  }));
  // The new record goes behind Ghoul, becomes the current one and starts with the default name
  // Enemy.
  session.Keys({"IC"});
  ASSERT_TRUE(Await(session, [](const Screen& rows) {
    return Shows(rows, 58, 24, "Current Record : 2") && Shows(rows, 39, 3, "Enemy");
  }));
  // Edit mode: Enter edits the name, Tab twice leads to the hit percentage.
  session.Keys({"e", "Enter"});
  session.Literal("Troll");
  session.Keys({"Enter"});
  // The form puts the name in front of the hit text, so this row shows that the new name was taken
  // before Tab moves on.
  ASSERT_TRUE(Await(session,
                    [](const Screen& rows) { return Shows(rows, 3, 7, "** The Troll hits for"); }));
  session.Keys({"Tab", "Tab", "Enter"});
  session.Literal("75");
  session.Keys({"Enter"});
  ASSERT_TRUE(Await(session, [](const Screen& rows) { return Shows(rows, 31, 14, "75"); }));
  // F1 leaves edit mode; [ writes the record back and shows the one before.
  session.Keys({"F1"});
  session.Keys({"["});
  ASSERT_TRUE(Await(session, [](const Screen& rows) {
    return Shows(rows, 58, 24, "Current Record : 1") && Shows(rows, 39, 3, "Ghoul");
  }));
  session.Keys({"Escape"});
  ASSERT_TRUE(Await(session, AtMenu));
  QuitFromMenu(session);
  // Troll is as long as Enemy, so no letter of the old name can remain behind it. Otherwise only
  // byte 183 differs from the default monster, 75 instead of 40.
  EXPECT_EQ(game.Read("data/mrec.dat"), Joined({Monster("Ghoul"), Monster("Troll", 75)}));
}

TEST_F(ItemsOnATerminalTest, WeaponEditorAppendsAndNamesARecordAndDropsADeletedOne) {
  game.Write("data/weapon.dat", Weapon("Mace", "Mace", 8, 0));
  TmuxSession session(game, KarneditCommand());
  ASSERT_TRUE(Await(session, AtMenu));
  session.Keys({"w"});
  ASSERT_TRUE(Await(session, [](const Screen& rows) { return Shows(rows, 46, 4, "Mace"); }));
  session.Keys({"*"});
  // An appended weapon shows None twice: as its name in row 4 and as its skill in row 8.
  ASSERT_TRUE(Await(session, [](const Screen& rows) {
    return Shows(rows, 46, 4, "None") && Shows(rows, 46, 8, "None");
  }));
  session.Keys({"1"});
  session.Literal("Long Bow");
  session.Keys({"Enter", "3"});
  // 200 is beyond a signed byte and becomes 127. The 5 after it steps the skill from None, the
  // last of the four, round to Bludgeoning, stored as 0.
  session.Literal("200");
  session.Keys({"Enter", "5"});
  ASSERT_TRUE(Await(session, [](const Screen& rows) {
    return Shows(rows, 46, 4, "Long Bow") && Shows(rows, 46, 6, "127") &&
           Shows(rows, 46, 8, "Bludgeoning");
  }));
  // The mark only shows Yes in row 9 for now; Mace leaves the file when q saves the catalogue.
  session.Keys({"[", "6"});
  ASSERT_TRUE(Await(session, [](const Screen& rows) {
    return Shows(rows, 46, 4, "Mace") && Shows(rows, 46, 9, "Yes");
  }));
  session.Keys({"q"});
  ASSERT_TRUE(Await(session, AtMenu));
  QuitFromMenu(session);
  // The second name was never edited and is still None. The record is kept all the same, because
  // only the first name decides whether the save drops it.
  EXPECT_EQ(game.Read("data/weapon.dat"), Weapon("Long Bow", "None", 127, 0));
}

TEST_F(ItemsOnATerminalTest, ArmourEditorChangesTheSecondRecordInPlace) {
  game.Write("data/armor.dat",
             Joined({Armor("Leather", "Leather", 1, 0), Armor("Chain Mail", "Chain Mail", 5, 0)}));
  TmuxSession session(game, KarneditCommand());
  ASSERT_TRUE(Await(session, AtMenu));
  session.Keys({"a"});
  ASSERT_TRUE(Await(session, [](const Screen& rows) { return Shows(rows, 47, 4, "Leather"); }));
  session.Keys({"]"});
  ASSERT_TRUE(Await(session, [](const Screen& rows) { return Shows(rows, 47, 4, "Chain Mail"); }));
  session.Keys({"4"});
  session.Literal("-3");
  session.Keys({"Enter", "2"});
  // Key 2 edits the second name, which lies at the start of the armour record. The new text is
  // longer than Chain Mail, so it covers every old letter.
  session.Literal("Chain Hauberk");
  session.Keys({"Enter"});
  ASSERT_TRUE(Await(session, [](const Screen& rows) {
    return Shows(rows, 47, 5, "Chain Hauberk") && Shows(rows, 47, 7, "-3");
  }));
  session.Keys({"q"});
  ASSERT_TRUE(Await(session, AtMenu));
  QuitFromMenu(session);
  // Leather must come back byte for byte, and Chain Mail keeps its name and absorption.
  EXPECT_EQ(game.Read("data/armor.dat"), Joined({Armor("Leather", "Leather", 1, 0),
                                                 Armor("Chain Mail", "Chain Hauberk", 5, -3)}));
}

}  // namespace
}  // namespace kv::test
