// The character editor on the "PC" and "NPC" screens, driven by scripted
// keys. Files are written and checked as raw bytes at the record's offsets,
// built here without the record class, so that every byte the editor must
// not touch is checked as well as the ones it sets.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/character_record.h"
#include "common/non_player_character.h"
#include "editor/commands.h"
#include "platform/host_path.h"
#include "tests/editor/editor_fixture.h"
#include "tests/support/file_size_limit.h"

namespace kv::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The offsets fit together: the armour at 131 is 63 bytes long and ends where the weapon begins,
// at 194, and the links are the last eight bytes, 700 to 707.
constexpr std::size_t kRecordSize = 708;
constexpr std::size_t kLinksOffset = 700;
constexpr std::size_t kWeaponOffset = 194;
constexpr std::size_t kArmorOffset = 131;
constexpr std::size_t kWeaponSize = 64;
constexpr std::size_t kArmorSize = 63;

// Writes a length byte and then the characters, so GRIMBOLD at 47 puts 8 there and its letters at
// 48 to 55. Bytes behind a shorter text keep what they held, which lets a test check that the
// editor leaves them alone too. The text must fit the vector and have at most 255 characters.
void PutText(Bytes& bytes, std::size_t offset, std::string_view text) {
  bytes[offset] = static_cast<std::uint8_t>(text.size());
  for (std::size_t i = 0; i < text.size(); ++i)
    bytes[offset + 1 + i] = static_cast<std::uint8_t>(text[i]);
}

// Negative values are passed as their unsigned pattern: -3 cast to 16 bits is 0xFFFD and is stored
// as FD FF. The width may be at most 4, as the shift must stay below 32 bits.
void PutLittleEndian(Bytes& bytes, std::size_t offset, std::uint32_t value, int width) {
  for (int i = 0; i < width; ++i) {
    bytes[offset + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
  }
}

// Overwrites in place and never grows the vector, so the part must fit behind the offset. An empty
// part changes nothing; the numeric cases use that for a field that keeps its value.
void Put(Bytes& bytes, std::size_t offset, const Bytes& part) {
  std::copy(part.begin(), part.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
}

Bytes Slice(const Bytes& bytes, std::size_t offset, std::size_t length) {
  return Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
               bytes.begin() + static_cast<std::ptrdiff_t>(offset + length));
}

// A character as the game might leave it: every byte different from its
// neighbours (links included), readable texts, not marked deleted.
Bytes GameCharacter(std::uint8_t seed, std::string_view alias = "GRIMBOLD") {
  // Neighbours differ by 7 modulo 256, so a field written one byte off shows up in the comparison.
  // The seed moves the whole pattern: byte 0 is 14 for seed 1 and 27 for seed 2, which keeps
  // swapped records apart.
  Bytes record(kRecordSize);
  for (std::size_t i = 0; i < record.size(); ++i) {
    record[i] = static_cast<std::uint8_t>(i * 7 + seed * 13 + 1);
  }
  // The texts replace pattern bytes that would otherwise be read as arbitrary lengths.
  PutText(record, 4, "Sysop Sam");
  PutText(record, 47, alias);
  PutText(record, 194, "Rusty Blade");    // the weapon's name
  PutText(record, 131 + 26, "Old Hide");  // the armour's name
  // The pattern could leave a nonzero byte here, and a record marked deleted is dropped from the
  // file when Q saves.
  record[264] = 0;                        // Deleted
  return record;
}

// What the editor writes for a record it keeps: the record with zero links.
Bytes Saved(Bytes record) {
  std::fill(record.begin() + kLinksOffset, record.end(), 0);
  return record;
}

// A file is its records end to end, with no header or separator, so comparing against the joined
// bytes also checks the number and order of the records.
Bytes Joined(const std::vector<Bytes>& records) {
  Bytes file;
  for (const Bytes& record : records) file.insert(file.end(), record.begin(), record.end());
  return file;
}

// A weapon and an armour of the built-in tables, laid out by hand.
Bytes BuiltInWeapon(std::string_view name, std::uint8_t damage, std::uint8_t skill) {
  // The vector starts as zeros, so the bonus at 53 and the eight link bytes at the end are
  // expected to be zero in a built-in weapon. The name stands twice, at 0 and at 26.
  Bytes weapon(kWeaponSize);
  PutText(weapon, 0, name);
  PutText(weapon, 26, name);
  weapon[52] = damage;
  weapon[54] = skill;
  return weapon;
}

// Same layout as the weapon up to the number at 52, but one byte shorter in all and without a
// skill.
Bytes BuiltInArmor(std::string_view name, std::uint8_t absorption) {
  Bytes armor(kArmorSize);
  PutText(armor, 0, name);
  PutText(armor, 26, name);
  armor[52] = absorption;
  return armor;
}

// A catalogue record with nonzero links, as another program may leave it.
Bytes CatalogueItem(std::size_t size, std::string_view name, std::size_t nameOffset,
                    std::uint8_t fill) {
  // The fill also reaches the last eight bytes, the links, so a test can see that the editor
  // clears them when it takes the item.
  Bytes item(size, fill);
  PutText(item, nameOffset, name);
  // Both text fields, at 0 and at 26, end up with the name, whichever of them nameOffset gives.
  PutText(item, nameOffset == 0 ? 26 : 0, name);
  // This is the byte just before the eight link bytes: 55 in a weapon, 54 in an armour. The fill
  // would mark the item as deleted.
  item[size - 9] = 0;  // Deleted
  return item;
}

// Expected form of an item reached by stepping through a choice list: its last eight bytes become
// zero. An own item that was never stepped away from keeps them.
Bytes WithoutItemLinks(Bytes item) {
  std::fill(item.end() - 8, item.end(), 0);
  return item;
}

// Each test writes a character file, queues keys, runs the editor to its end and then compares the
// file's bytes and the screen. Edit is for runs that leave by a key; EditUntilKeysRunOut stops
// inside a screen so that it can be inspected.
class CharacterEditorTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    Start();
  }
  static std::string FileOf(CharacterMode mode) {
    return mode == CharacterMode::Players ? "data/prec.dat" : "data/npcrec.dat";
  }
  void WriteCharacters(CharacterMode mode, const std::vector<Bytes>& records) const {
    dir.Write(FileOf(mode), Joined(records));
  }
  Bytes OnDisk(CharacterMode mode) const { return dir.Read(FileOf(mode)); }
  // Runs the editor with the keys given; they must end by leaving it.
  void Edit(CharacterMode mode) {
    CharacterEditor(State(), mode);
    // A key left over means the editor ended earlier than the script intended, for instance
    // because a letter was taken for Q.
    EXPECT_EQ(keys.Remaining(), 0u);
  }
  void Edit(CharacterMode mode, std::string_view typed) {
    keys.Type(typed);
    Edit(mode);
  }
  // Runs the editor until the keys run out, to look at a screen inside it.
  void EditUntilKeysRunOut(CharacterMode mode, std::string_view typed) {
    keys.Type(typed);
    // Running out of keys raises ProgramEnded, and the screen stays as it was drawn at that
    // moment.
    EXPECT_THROW(CharacterEditor(State(), mode), ProgramEnded);
  }
  // The text of a row from a column on, without trailing blanks.
  std::string From(int column, int row) const {
    // Columns count from 1, so column 24 is index 23. The minimum is needed because substr throws
    // when the start lies beyond the end; a row shorter than the column gives an empty text
    // instead.
    return Line(row).substr(std::min(Line(row).size(), static_cast<std::size_t>(column - 1)));
  }
  // The low four bits of a text attribute are the foreground colour, the high bits belong to the
  // background: 0x1F gives 15.
  int Foreground(int column, int row) const { return AttributeAt(column, row) & 0x0F; }
};

constexpr CharacterMode kPlayers = CharacterMode::Players;
constexpr CharacterMode kNonPlayers = CharacterMode::NonPlayers;

TEST_F(CharacterEditorTest, ShowsTheCurrentRecordInWhiteAndSavesEveryByteItDidNotChange) {
  // The values tell the field types apart: 200 would show as -56 in a signed byte, -123456 needs a
  // signed field of four bytes, and 300 does not fit one byte.
  Bytes first = GameCharacter(1);
  first[66] = 0;                                                        // IsAlive
  first[67] = 1;                                                        // IsFemale
  first[68] = 0;                                                        // KarnveldStatus
  PutLittleEndian(first, 119, static_cast<std::uint32_t>(-123456), 4);  // ValueE
  first[265] = 200;                                                     // ValueF
  PutLittleEndian(first, 123, 2147483647, 4);                           // ValueG
  first[263] = 7;                                                       // ValueH
  PutLittleEndian(first, 85, static_cast<std::uint16_t>(-3), 2);        // HitPoints
  PutLittleEndian(first, 87, 300, 2);                                   // MaxHitPoints
  // The second record is never shown, yet it must come back from the save with nothing but its
  // links changed.
  Bytes second = GameCharacter(2, "SECOND");
  WriteCharacters(kPlayers, {first, second});

  Edit(kPlayers, "Q");

  EXPECT_EQ(Line(1), "User Name    : Sysop Sam");
  EXPECT_NE(Line(2).find("Player Character Editor"), std::string::npos);
  EXPECT_EQ(Line(3), "(A) Alias .......... : GRIMBOLD");
  EXPECT_EQ(From(24, 4), "Dead");
  EXPECT_EQ(From(24, 5), "Female");
  EXPECT_EQ(From(24, 6), "NO");
  EXPECT_EQ(From(24, 7), "-123456");
  EXPECT_EQ(From(24, 8), "200");
  EXPECT_EQ(From(24, 9), "2147483647");
  EXPECT_EQ(From(24, 10), "7");
  EXPECT_EQ(From(24, 11), "-3");
  EXPECT_EQ(From(24, 12), "300");
  EXPECT_EQ(From(24, 22), "NO");
  EXPECT_EQ(From(24, 23), "([) Previous     (]) Next");
  // Each pair is the column and row where a value starts: 16 on the user name's row, 24 on the
  // others.
  for (auto [column, row] : {std::pair{16, 1}, {24, 3}, {24, 4}, {24, 7}, {24, 12}, {24, 22}}) {
    EXPECT_EQ(Foreground(column, row), kWhite) << column << "," << row;
  }
  // In the text from column 24 the brackets [ and ] fall on columns 25 and 42; these keys are
  // coloured differently from the parentheses around them.
  EXPECT_EQ(Foreground(24, 23), kGreen);
  EXPECT_EQ(Foreground(25, 23), kLightMagenta);
  EXPECT_EQ(Foreground(26, 23), kGreen);
  EXPECT_EQ(Foreground(42, 23), kLightMagenta);
  EXPECT_EQ(screen.CursorColumn(), 26);
  EXPECT_EQ(screen.CursorRow(), 25);
  EXPECT_EQ(OnDisk(kPlayers), Joined({Saved(first), Saved(second)}));
}

// A number the field cannot hold takes the nearest value it can.
TEST_F(CharacterEditorTest, NumericEntriesTakeTheNearestValueTheirFieldsHold) {
  struct Case {
    std::string_view typed;
    int row;
    std::string_view shown;
    std::size_t offset;
    Bytes stored;  // empty: the field keeps its value
  };
  // The first letter picks the field and the rest is the entry. I70000 goes above a signed 16-bit
  // field and becomes 32767, stored as FF 7F; I-40000 becomes -32768, stored as 00 80. F300 ends
  // at 255 because that field is an unsigned byte. Text that is no number, like zz, keeps the old
  // value just as an empty entry does.
  const Case cases[] = {
      {"F300\r", 8, "255", 265, {255}},
      {"H-1\r", 10, "0", 263, {0}},
      {"I70000\r", 11, "32767", 85, {0xFF, 0x7F}},
      {"I-40000\r", 11, "-32768", 85, {0x00, 0x80}},
      {"J-32768\r", 12, "-32768", 87, {0x00, 0x80}},
      {"E-2\r", 7, "-2", 119, {0xFE, 0xFF, 0xFF, 0xFF}},
      {"G$7fffffff\r", 9, "2147483647", 123, {0xFF, 0xFF, 0xFF, 0x7F}},
      {"E 12\r", 7, "12", 119, {12, 0, 0, 0}},
      {"Ezz\r", 7, "0", 119, {}},
      {"E99999999999\r", 7, "2147483647", 119, {0xFF, 0xFF, 0xFF, 0x7F}},
      {"E-99999999999\r", 7, "-2147483648", 119, {0x00, 0x00, 0x00, 0x80}},
      {"E\r", 7, "0", 119, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Bytes record = GameCharacter(3);
    // The cases that keep the value expect to see 0, so the field must start at 0 and not with the
    // pattern.
    PutLittleEndian(record, 119, 0, 4);  // ValueE
    WriteCharacters(kPlayers, {record});
    keys.Type(c.typed).Type("Q");
    Edit(kPlayers);
    Bytes expected = Saved(record);
    Put(expected, c.offset, c.stored);
    EXPECT_EQ(OnDisk(kPlayers), expected);
    // From returns the whole rest of the row, so digits left from a longer old value would fail
    // here.
    EXPECT_EQ(From(24, c.row), c.shown) << "the line is cleared behind the value";
  }
}

// Enter alone keeps the field's value, never the text of the entry before,
// into another field or another record.
TEST_F(CharacterEditorTest, EnterAloneKeepsTheFieldWhateverWasTypedBefore) {
  Bytes first = GameCharacter(4);
  Bytes second = GameCharacter(5);
  WriteCharacters(kPlayers, {first, second});
  Edit(kPlayers,
       "E55\rF\rK1\rQ"
       "]I\rQ");
  Bytes expected = Saved(first);
  PutLittleEndian(expected, 119, 55, 4);  // ValueE; ValueF and PickPockets keep theirs
  Bytes expectedSecond = Saved(second);
  expected.insert(expected.end(), expectedSecond.begin(), expectedSecond.end());
  EXPECT_EQ(OnDisk(kPlayers), expected);
}

TEST_F(CharacterEditorTest, SubScreenEntriesStoreTheirFieldsWithTheirLimits) {
  struct Case {
    std::string_view typed;
    std::size_t offset;
    Bytes stored;
  };
  // The first two keys choose the sub-screen and its row, the rest is the entry: K699 enters 99 in
  // row 6. An entry is first fitted to the field's width and then held to 100, so Strength 300
  // becomes 255 and then 100. Single spells and prayers differ: above 100 they become 0, while
  // Base Magic and Base Prayer stop at 100.
  const Case cases[] = {
      {"K1150\r", 112, {100}},         // Pick Pockets
      {"K2-1\r", 113, {0}},            // Open Locks: -1 is 0 in a byte
      {"K3100\r", 115, {100}},         // F/R Traps
      {"K4  7\r", 114, {7}},           // Move Silently
      {"K5150\r", 45, {100, 0}},       // Hide In Shadow, 16 bits
      {"K699\r", 111, {99}},           // Read Languages
      {"L*150\r", 99, {100}},          // Base Magic
      {"L3150\r", 91, {0}},            // spell 3 above 100 becomes 0
      {"L0100\r", 98, {100}},          // key 0 is spell 10
      {"N*101\r", 110, {100}},         // Base Prayer
      {"N2150\r", 101, {0}},           // prayer 2
      {"N942\r", 108, {42}},           // prayer 9
      {"M1150\r", 116, {100}},         // Slashing
      {"M2150\r", 118, {100}},         // Bludgeoning
      {"M317\r", 117, {17}},           // Piercing
      {"P1300\r", 73, {100}},          // Strength: 300 is 255 in a byte, above 100
      {"P5-15\r", 81, {0}},            // Constitution: -15 is 0 in a byte
      {"L3300\r", 91, {0}},            // spell 3: 255, above 100, becomes 0
      {"K5-1\r", 45, {0, 0}},          // Hide In Shadow, 16 bits unsigned
      {"P6$1F\r", 83, {31}},           // Charisma
      {"O1O2O2O4", 69, {1, 0, 0, 0}},  // brands toggle
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Bytes record = GameCharacter(5);
    // The first three brands must start at 0 for the toggles to be predictable. The 7 shows that
    // any nonzero brand counts as set: O4 turns it to 0, while the other cases must keep it as 7.
    Put(record, 69, {0, 0, 0, 7});  // the Key Brand set as another writer may set it
    WriteCharacters(kPlayers, {record});
    // The first Q leaves the sub-screen, which stays open after an entry, and the second leaves
    // the editor and saves.
    keys.Type(c.typed).Type("QQ");
    Edit(kPlayers);
    Bytes expected = Saved(record);
    Put(expected, c.offset, c.stored);
    EXPECT_EQ(OnDisk(kPlayers), expected);
  }
}

TEST_F(CharacterEditorTest, SubScreensDrawTheirRowsOverTheRightHalf) {
  Bytes record = GameCharacter(6);
  record[99] = 7;                         // BaseMagic
  record[89] = 9;                         // the first spell
  record[98] = 100;                       // the tenth spell
  record[110] = 0;                        // BasePrayer
  record[112] = 12;                       // PickPockets
  // A stored value above 100 is shown as it is; the limit applies to entries. Its five digits also
  // make leftovers visible when the shorter 5 is typed over them.
  PutLittleEndian(record, 45, 65535, 2);  // HideInShadow
  record[118] = 3;                        // Bludgeoning
  record[83] = 18;                        // Charisma
  Put(record, 69, {1, 0, 0, 0});
  struct Case {
    std::string_view typed;
    int row;
    // The prayer row takes its number from the pattern: byte 105 with seed 6 is 735 + 78 + 1 =
    // 814, which is 46 modulo 256.
    std::string shown;  // from column 40
  };
  const Case cases[] = {
      {"K", 3, "(1)  Pick Pockets  : 12"},
      {"K", 7, "(5)  Hide In Shadow: 65535"},
      {"K", 9, "(Q)  Quit Thieving Skills"},
      {"L", 3, "(*) Base Magic           : 7"},
      {"L", 5, "(1) Magic Dart           : 9"},
      {"L", 14, "(0) Death Strike         : 100"},
      {"L", 15, "(Q) Quit Magic Skills"},
      {"M", 4, "(2)  Bludgeoning   : 3"},
      {"M", 6, "(Q)  Quit Fighting Skills"},
      {"N", 3, "(*) Base Prayer          : 0"},
      {"N", 10, "(6) Cure Serious Wounds  : " + std::to_string(record[105])},
      {"N", 15, "(Q) Quit Prayer Skills"},
      {"O", 3, "(1)  Sword Brand   : YES"},
      {"O", 6, "(4)  Key Brand     : NO"},
      {"O", 7, "(Q)  Quit Brands"},
      {"P", 8, "(6)  Charsima      : 18"},
      {"P", 9, "(Q)  Quit Player Stats"},
      {"K5", 7, "(5)  Hide In Shadow:"},       // blanked for the entry
      {"K55\r", 7, "(5)  Hide In Shadow: 5"},  // nothing left of the longer old value
      {"L0abc\r", 14, "(0) Death Strike         : 100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " row " + std::to_string(c.row));
    WriteCharacters(kPlayers, {record});
    EditUntilKeysRunOut(kPlayers, c.typed);
    EXPECT_EQ(From(40, c.row), c.shown);
    // Only the first 31 characters are compared, because the sub-screen writes into the same row
    // from column 40.
    EXPECT_EQ(Line(3).substr(0, 31), "(A) Alias .......... : GRIMBOLD") << "the left half stays";
  }
  WriteCharacters(kPlayers, {record});
  EditUntilKeysRunOut(kPlayers, "L");
  EXPECT_EQ(Foreground(40, 5), kGreen);
  EXPECT_EQ(Foreground(41, 5), kLightMagenta);
  EXPECT_EQ(Foreground(42, 5), kGreen);
  // The row starts at column 40 and its colon stands at 65, so the value begins at 67.
  EXPECT_EQ(Foreground(67, 5), kWhite);
  EXPECT_EQ(screen.CursorColumn(), 26);
  EXPECT_EQ(screen.CursorRow(), 25);
}

TEST_F(CharacterEditorTest, LeavingASubScreenRedrawsTheMainScreen) {
  WriteCharacters(kPlayers, {GameCharacter(7)});
  EditUntilKeysRunOut(kPlayers, "LQ");
  // Rows 3 to 15 are the ones the magic screen fills, from its base value down to its Q line, so
  // all of them must be blank again.
  for (int row = 3; row <= 15; ++row) EXPECT_EQ(From(40, row), "") << row;
}

TEST_F(CharacterEditorTest, BrowsingStopsAtTheFirstAndTheLastRecord) {
  Bytes first = GameCharacter(8, "FIRST");
  Bytes second = GameCharacter(9, "SECOND");
  Bytes third = GameCharacter(10, "THIRD");
  // A toggle turns any nonzero value to 0 and 0 to 1, so two presses bring back only a 1. With the
  // pattern's byte here, B pressed twice on the first record would not restore it.
  first[66] = second[66] = third[66] = 1;
  WriteCharacters(kPlayers, {first, second, third});
  Edit(kPlayers, "[B]]]]C[D[[[[BQ");
  // [ on the first: nothing; B on FIRST; ] three times and a fourth on the
  // last; C on THIRD; [ to SECOND, D on it; back to FIRST and B again.
  Bytes expectedFirst = Saved(first);
  Bytes expectedSecond = Saved(second);
  Bytes expectedThird = Saved(third);
  expectedThird[67] = third[67] ? 0 : 1;
  expectedSecond[68] = second[68] ? 0 : 1;
  EXPECT_EQ(OnDisk(kPlayers), Joined({expectedFirst, expectedSecond, expectedThird}));
  EXPECT_EQ(From(24, 3), "FIRST");
}

TEST_F(CharacterEditorTest, DeletedRecordsStayUntilQAndCanBeToggledBack) {
  std::vector<Bytes> records = {GameCharacter(11, "ONE"), GameCharacter(12, "TWO"),
                                GameCharacter(13, "THREE")};
  WriteCharacters(kPlayers, records);
  // ONE is marked once, TWO marked and unmarked, THREE marked. The screen still shows THREE, hence
  // YES, and only TWO is written.
  Edit(kPlayers, "@]@@]@Q");
  EXPECT_EQ(From(24, 22), "YES");
  EXPECT_EQ(OnDisk(kPlayers), Saved(records[1]));

  WriteCharacters(kPlayers, records);
  // Marked records can still be browsed, so [[ walks back over them before Q drops all three.
  Edit(kPlayers, "@]@]@[[Q");
  EXPECT_TRUE(std::filesystem::exists(dir / "data/prec.dat"));
  EXPECT_EQ(OnDisk(kPlayers), Bytes{}) << "every record deleted leaves an empty file";
}

TEST_F(CharacterEditorTest, TheAliasIsStoredInCapitals) {
  struct Case {
    std::string_view typed;
    std::string_view alias;
  };
  // Seventeen letters are typed in the second case and the first fourteen are kept. In the last
  // one the backspace removes the only letter, so the entry counts as empty and the old mixed case
  // survives.
  const Case cases[] = {
      {"Asir kay\r", "SIR KAY"},
      {"Aabcdefghijklmnopq\r", "ABCDEFGHIJKLMN"},  // at most 14
      {"A\r", "mixed Case"},                       // Enter alone keeps the alias as it is
      {"Ax\b\r", "mixed Case"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Bytes record = GameCharacter(14, "mixed Case");
    WriteCharacters(kPlayers, {record});
    keys.Type(c.typed).Type("Q");
    Edit(kPlayers);
    Bytes expected = Saved(record);
    // SIR KAY is three letters shorter than the old alias, so the bytes 55 to 57 must still hold
    // "ase": the editor writes the length and the new letters and leaves the rest of the field.
    PutText(expected, 47, c.alias);
    EXPECT_EQ(OnDisk(kPlayers), expected);
    EXPECT_EQ(From(24, 3), c.alias);
    // Capital input must be off again after the alias entry, also when the entry was empty.
    EXPECT_FALSE(State().upperCaseInput);
  }
}

TEST_F(CharacterEditorTest, RestoreMakesTheCharacterFitToPlayAgainFromTheSettings) {
  // Both settings get values found nowhere else among the expected ones, so the copies in the
  // record can be told from constants.
  State().settings.SetSettingF(77);
  State().settings.SetPlaysPerDay(4);
  Bytes dead = GameCharacter(15);
  dead[66] = 0;                      // IsAlive
  PutLittleEndian(dead, 85, 5, 2);   // HitPoints
  PutLittleEndian(dead, 87, 30, 2);  // MaxHitPoints
  dead[99] = 12;                     // BaseMagic
  dead[110] = 8;                     // BasePrayer
  Bytes alive = GameCharacter(16, "ALIVE");
  alive[66] = 2;  // alive as another writer stores it
  WriteCharacters(kPlayers, {dead, alive});
  Edit(kPlayers, "*]*Q");
  std::vector<Bytes> expected = {Saved(dead), Saved(alive)};
  for (Bytes& record : expected) {
    record[265] = 77;                       // ValueF
    // Both bytes are copied from the maximum, so the dead character's 5 hit points become 30.
    Put(record, 85, Slice(record, 87, 2));  // HitPoints := MaxHitPoints
    record[650] = 0;                        // GameByteC
    record[266] = record[99];               // MagicPoints := BaseMagic
    record[267] = record[110];              // PrayerPoints := BasePrayer
    record[649] = 1;                        // GameByteB
    record[696] = 3;                        // GameByteE
    record[694] = 4;                        // PlaysLeft
  }
  // Only the dead character's byte is set to 1. The other record keeps its 2, as any nonzero value
  // already counts as alive.
  expected[0][66] = 1;
  EXPECT_EQ(OnDisk(kPlayers), Joined(expected));
  EXPECT_EQ(From(24, 4), "Alive");
}

TEST_F(CharacterEditorTest, TheWeaponChoiceStepsThroughBuiltInCatalogueAndOwnWeapons) {
  Bytes record = GameCharacter(17);
  Bytes own = Slice(record, kWeaponOffset, kWeaponSize);
  Bytes halberd = BuiltInWeapon("Halberd", 11, 2);
  Bytes fauchard = BuiltInWeapon("Fauchard-Fork", 10, 2);
  Bytes firstOfFile = CatalogueItem(kWeaponSize, "Moon Glaive", 0, 0xA5);
  Bytes lastOfFile = CatalogueItem(kWeaponSize, "Sun Spear", 0, 0x5A);
  struct Case {
    bool withCatalogue;
    std::string_view typed;
    Bytes worn;
  };
  // The list runs from the built-in weapons over the catalogue to the own weapon, and the choice
  // opens at its end. Without a catalogue one step back reaches Halberd, the last built-in one;
  // with two catalogue weapons it takes three steps. Stepping away and back again stores the own
  // weapon with zero links.
  const Case cases[] = {
      {false, "1Q", own},  // untouched, its links included
      {false, "1[Q", halberd},
      {false, "1[[Q", fauchard},
      {false, "1]Q", own},  // nothing after the own weapon
      {false, "1[]Q", WithoutItemLinks(own)},
      {true, "1[Q", WithoutItemLinks(lastOfFile)},
      {true, "1[[Q", WithoutItemLinks(firstOfFile)},
      {true, "1[[[Q", halberd},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + (c.withCatalogue ? " with catalogue" : ""));
    // The cases share one directory, so a catalogue from an earlier case would otherwise change
    // the list of a later one.
    std::filesystem::remove(dir / "data/weapon.dat");
    if (c.withCatalogue) dir.Write("data/weapon.dat", Joined({firstOfFile, lastOfFile}));
    WriteCharacters(kPlayers, {record});
    keys.Type(c.typed).Type("Q");
    Edit(kPlayers);
    Bytes expected = Saved(record);
    Put(expected, kWeaponOffset, c.worn);
    EXPECT_EQ(OnDisk(kPlayers), expected);
  }
}

TEST_F(CharacterEditorTest, TheWeaponChoiceShowsTheChosenWeapon) {
  Bytes odd = CatalogueItem(kWeaponSize, "Odd Thing", 0, 0);
  // Damage is a signed byte: 0xF6 is 246, and 246 - 256 = -10.
  odd[52] = 0xF6;  // Damage -10
  odd[53] = 3;     // Bonus
  odd[54] = 7;     // a skill without a name
  dir.Write("data/weapon.dat", odd);
  WriteCharacters(kPlayers, {GameCharacter(18)});
  // The first step back lands on the single catalogue weapon, the second on the last built-in one.
  EditUntilKeysRunOut(kPlayers, "1[[");
  EXPECT_EQ(From(41, 3), "Weapon Name");
  EXPECT_EQ(From(41, 4), ": Halberd");
  EXPECT_EQ(From(41, 5), "Weapon Damage     : 11");
  EXPECT_EQ(From(41, 6), "Weapon Bonus      : 0");
  EXPECT_EQ(From(41, 7), "Weapon Skill      : Piercing");
  EXPECT_EQ(From(41, 8), "([)   Previous Weapon");
  EXPECT_EQ(From(41, 9), "(])   Next Weapon");
  EXPECT_EQ(From(41, 10), "(Q)   Quit Weapon");
  EXPECT_EQ(Foreground(41, 4), kGreen);
  EXPECT_EQ(Foreground(43, 4), kWhite);
  EXPECT_EQ(Foreground(42, 8), kLightMagenta);

  EditUntilKeysRunOut(kPlayers, "1[");
  EXPECT_EQ(From(41, 4), ": Odd Thing");
  EXPECT_EQ(From(41, 5), "Weapon Damage     : -10");
  EXPECT_EQ(From(41, 6), "Weapon Bonus      : 3");
  // A skill without a name leaves the row ending at its colon.
  EXPECT_EQ(From(41, 7), "Weapon Skill      :");
}

TEST_F(CharacterEditorTest, TheArmourChoiceReadsTheCatalogueWhateverTheLetterCaseOfItsName) {
  Bytes record = GameCharacter(19);
  Bytes fullPlate = BuiltInArmor("Full Plate", 10);
  Bytes fromFile = CatalogueItem(kArmorSize, "Dragon Scale", 26, 0x33);
  struct Case {
    bool withCatalogue;
    std::string_view typed;
    Bytes worn;
  };
  const Case cases[] = {
      {false, "2Q", Slice(record, kArmorOffset, kArmorSize)},
      {false, "2[Q", fullPlate},
      {true, "2[Q", WithoutItemLinks(fromFile)},
      {true, "2[[Q", fullPlate},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + (c.withCatalogue ? " with catalogue" : ""));
    std::filesystem::remove(dir / "data/Armor.DAT");
    // The name on disk mixes capitals and small letters, which matters on a host whose file names
    // are case-sensitive.
    if (c.withCatalogue) dir.Write("data/Armor.DAT", fromFile);
    WriteCharacters(kPlayers, {record});
    keys.Type(c.typed).Type("Q");
    Edit(kPlayers);
    Bytes expected = Saved(record);
    Put(expected, kArmorOffset, c.worn);
    EXPECT_EQ(OnDisk(kPlayers), expected);
  }
  // This relies on the last case having left Armor.DAT in place: the first step passes Dragon
  // Scale, the second reaches Full Plate.
  EditUntilKeysRunOut(kPlayers, "2[[");
  EXPECT_EQ(From(41, 3), "Armor Name");
  EXPECT_EQ(From(41, 4), ": Full Plate");
  EXPECT_EQ(From(41, 5), "Armor Absorption : 10");
  EXPECT_EQ(From(41, 6), "Armor Bonus      : 0");
  EXPECT_EQ(From(41, 7), "([)   Previous Armor");
  EXPECT_EQ(From(41, 8), "(])   Next Armor");
  EXPECT_EQ(From(41, 9), "(Q)   Quit Armor");
}

TEST_F(CharacterEditorTest, AMissingNonPlayerFileIsCreatedAndStartsWithANewCharacter) {
  // With no keys the editor stops at its first prompt. The file already exists by then, but the
  // new character is only on the screen and not yet saved.
  EditUntilKeysRunOut(kNonPlayers, "");
  EXPECT_TRUE(std::filesystem::exists(dir / "data/npcrec.dat"));
  EXPECT_EQ(OnDisk(kNonPlayers), Bytes{}) << "created empty at the start";
  EXPECT_NE(Line(2).find("Non-Player Character Editor"), std::string::npos);
  EXPECT_EQ(Line(1), "User Name    : NPC");
  EXPECT_EQ(From(24, 3), "CONNER");
}

TEST_F(CharacterEditorTest, InsertAddsANewNonPlayerCharacterBehindTheFirst) {
  for (bool emptyFile : {false, true}) {
    SCOPED_TRACE(emptyFile ? "empty file" : "no file");
    std::filesystem::remove(dir / "data/npcrec.dat");
    if (emptyFile) dir.Write("data/npcrec.dat", "");
    // Restarting the generator gives each pass the same numbers as the generator named same below;
    // otherwise the second pass would create other characters.
    random = Random{1};
    // Insert also moves to the record it adds, so the alias typed next goes to the second
    // character.
    keys.Extended(scan::Insert).Type("Asecond\rQ");
    Edit(kNonPlayers);
    Random same{1};
    // The characters must be made in the editor's order, since both draw on one generator: the one
    // it starts with first, then the inserted one.
    CharacterRecord first = NewNonPlayerCharacter(same);
    CharacterRecord second = NewNonPlayerCharacter(same);
    second.SetAlias("SECOND");
    Bytes expected = Joined({Bytes(first.Bytes().begin(), first.Bytes().end()),
                             Bytes(second.Bytes().begin(), second.Bytes().end())});
    EXPECT_EQ(OnDisk(kNonPlayers), expected);
    // The expected bytes come from the record class here, so two fields are also checked against
    // bytes written by hand.
    EXPECT_EQ(Slice(expected, 4, 4), (Bytes{3, 'N', 'P', 'C'}));
    EXPECT_EQ(Slice(expected, kRecordSize + 47, 7), (Bytes{6, 'S', 'E', 'C', 'O', 'N', 'D'}));
  }
}

TEST_F(CharacterEditorTest, CursorAndFunctionKeysAreDroppedButInsertAddsANonPlayer) {
  Bytes record = GameCharacter(20);
  record[263] = 9;  // ValueH
  // Player mode: Up (72, the code of H), Insert (82, R), Page Down (81, Q)
  // and Shift+F1 (84, T) are no keys of the screen; Escape leaves as Q does.
  WriteCharacters(kPlayers, {record});
  // An extended key taken by its code alone would act as a letter: Page Down would be Q and end
  // the run with keys left, which Edit reports.
  keys.Extended(scan::Up).Extended(scan::Insert).Extended(scan::PageDown).Extended(84);
  keys.Press({key::Escape});
  Edit(kPlayers);
  EXPECT_EQ(OnDisk(kPlayers), Saved(record));

  // Non-player mode: every extended key but Insert is dropped whole.
  WriteCharacters(kNonPlayers, {record});
  // F6 has the code 64, which is @. If it were read as a plain key, the record would be marked
  // deleted and missing from the saved file.
  keys.Extended(scan::Up).Extended(scan::PageDown).Extended(scan::Delete);
  keys.Extended(scan::F6).Type("Q");
  Edit(kNonPlayers);
  EXPECT_EQ(OnDisk(kNonPlayers), Saved(record));
}

TEST_F(CharacterEditorTest, WithoutPlayersTheEditorSaysSoAndCreatesNothing) {
  for (bool empty : {false, true}) {
    SCOPED_TRACE(empty ? "empty file" : "no file");
    if (empty) dir.Write("data/prec.dat", "");
    // Without this the second pass could find the messages of the first one still on the screen.
    screen.ClearScreen();
    // The blank is the key press that dismisses the message.
    Edit(kPlayers, " ");
    EXPECT_EQ(Line(1), "Player Record File Does Not Exist Or It Is Empty!");
    EXPECT_EQ(Line(2), "Run Karnveld In Local Mode To Create A Character!");
    EXPECT_EQ(Line(3), "Press Any Key To Continue");
    // A missing file must stay missing and an empty one must stay, so existence has to equal the
    // starting condition.
    EXPECT_EQ(std::filesystem::exists(dir / "data/prec.dat"), empty);
    if (empty) {
      EXPECT_EQ(OnDisk(kPlayers), Bytes{});
    }
  }
}

TEST_F(CharacterEditorTest, AFileThatCannotBeReadIsNeitherEditedNorReplaced) {
  for (CharacterMode mode : {kPlayers, kNonPlayers}) {
    // A directory of that name exists but cannot be read as a file, which sets this case apart
    // from a missing file that the non-player mode would create.
    std::filesystem::create_directories(dir / FileOf(mode));  // a directory where the file is meant
    Edit(mode, " ");
    EXPECT_EQ(Line(1), "Cannot read " +
                           DisplayPath(State().Path(mode == kPlayers ? "data\\prec.dat"
                                                                     : "data\\npcrec.dat")) +
                           ": access denied");
    EXPECT_TRUE(std::filesystem::is_directory(dir / FileOf(mode)));
  }
}

// A save that fails (here: files may not grow beyond 1000 bytes) is
// reported with a message line and a key press; the old file stays.
TEST_F(CharacterEditorTest, AFailedSaveIsReportedAndLeavesTheFileAsItWas) {
  // Two records take 1416 bytes, so the limit of 1000 stops the save after the first record and
  // before the end of the second.
  Bytes old = Joined({GameCharacter(21), GameCharacter(22)});
  dir.Write("data/prec.dat", old);
  int failure = InChildWithFileSizeLimit(1000, [&] {
    // B changes the record, so a file that was replaced after all would differ from the old one. Q
    // starts the save and the blank answers the error message.
    keys.Type("BQ ");
    int code = 0;
    try {
      CharacterEditor(State(), kPlayers);
    } catch (const ProgramEnded&) {
      code = 1;
    }
    std::string expected =
        "Error writing " + DisplayPath(State().Path("data\\prec.dat")) + ": disk full";
    // Each check runs only while the code is 0, so the result names the first thing that went
    // wrong. A number is returned because a failed expectation inside a child process would not
    // reach this test.
    if (code == 0 && Line(2) != expected) code = 2;
    if (code == 0 && Line(3) != "Press a Key >") code = 3;
    if (code == 0 && keys.Remaining() != 0) code = 4;
    return code;
  });
  EXPECT_EQ(failure, 0) << "1: keys ran out, 2: no message line, 3: no key press";
  // The old bytes still have their nonzero links, so even a complete save without any edit would
  // be noticed.
  EXPECT_EQ(dir.Read("data/prec.dat"), old);
  // Counting the entries finds a leftover temporary file whatever its name is.
  std::size_t entries = 0;
  for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(dir / "data")) ++entries;
  EXPECT_EQ(entries, 2u) << "editor.dat and prec.dat, no temporary file";
}

}  // namespace
}  // namespace kv::test
