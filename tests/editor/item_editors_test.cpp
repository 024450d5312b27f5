// The weapon and armour editors: the list over the "WEAPON" and "ARMOR"
// screens, their keys, the signed-byte entry, the skill steps, and the save
// that leaves out deleted records and records named exactly "None".
// Expected files are built here byte by byte from the record layouts.
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editor/commands.h"
#include "tests/editor/editor_fixture.h"

namespace kv::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

void PutText(Bytes& bytes, std::size_t at, std::string_view text) {
  bytes[at] = static_cast<std::uint8_t>(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    bytes[at + 1 + i] = static_cast<std::uint8_t>(text[i]);
  }
}

// A 64-byte weapon: Name at 0, SecondName at 26, Damage, Bonus, Skill,
// Deleted at 52 to 55, eight link bytes at 56.
Bytes Weapon(std::string_view name, int damage = 0, int bonus = 0, int skill = 0, int deleted = 0,
             std::uint8_t links = 0) {
  Bytes bytes(64, 0);
  PutText(bytes, 0, name);
  PutText(bytes, 26, name);
  bytes[52] = static_cast<std::uint8_t>(damage);
  bytes[53] = static_cast<std::uint8_t>(bonus);
  bytes[54] = static_cast<std::uint8_t>(skill);
  bytes[55] = static_cast<std::uint8_t>(deleted);
  for (std::size_t i = 56; i < 64; ++i) bytes[i] = links;
  return bytes;
}

// A 63-byte armour: SecondName at 0, Name at 26, Absorption, Bonus,
// Deleted at 52 to 54, eight link bytes at 55.
Bytes Armor(std::string_view name, int absorption = 0, int bonus = 0, int deleted = 0,
            std::uint8_t links = 0) {
  Bytes bytes(63, 0);
  PutText(bytes, 0, name);
  PutText(bytes, 26, name);
  bytes[52] = static_cast<std::uint8_t>(absorption);
  bytes[53] = static_cast<std::uint8_t>(bonus);
  bytes[54] = static_cast<std::uint8_t>(deleted);
  for (std::size_t i = 55; i < 63; ++i) bytes[i] = links;
  return bytes;
}

Bytes Joined(const std::vector<Bytes>& records) {
  Bytes bytes;
  for (const Bytes& record : records) bytes.insert(bytes.end(), record.begin(), record.end());
  return bytes;
}

// The two editors, side by side.
struct EditorUnderTest {
  const char* name;
  void (*run)(EditorState&);
  const char* file;
  int fieldColumn;
  int keyRow;
  Bytes (*record)(std::string_view name, int number);  // number: Damage or Absorption
  std::size_t nameAt;
  char deleteKey;
  Bytes appended;           // the "None" record that "*" appends
  const char* createdFile;  // a missing file is created under the name the editor forms
  const char* shownPath;    // that name as messages show it, behind the game directory
};

const EditorUnderTest kWeapons = {.name = "weapons",
                                  .run = WeaponEditor,
                                  .file = "data/weapon.dat",
                                  .fieldColumn = 46,
                                  .keyRow = 16,
                                  .record = [](std::string_view n, int v) { return Weapon(n, v); },
                                  .nameAt = 0,
                                  .deleteKey = '6',
                                  .appended = Weapon("None", 0, 0, 3),
                                  .createdFile = "data/weapon.dat",
                                  .shownPath = "/data/weapon.dat"};
const EditorUnderTest kArmors = {.name = "armour",
                                 .run = ArmorEditor,
                                 .file = "data/armor.dat",
                                 .fieldColumn = 47,
                                 .keyRow = 14,
                                 .record = [](std::string_view n, int v) { return Armor(n, v); },
                                 .nameAt = 26,
                                 .deleteKey = '5',
                                 .appended = Armor("None"),
                                 .createdFile = "data/Armor.dat",
                                 .shownPath = "/data/Armor.dat"};
const EditorUnderTest kBoth[] = {kWeapons, kArmors};

class ItemEditorsTest : public EditorTest {
 protected:
  // Runs the editor with these keys; they must end by leaving it.
  void Run(const EditorUnderTest& editor, std::string_view typed) {
    keys = ScriptedKeys();
    keys.Type(typed);
    Start();
    editor.run(State());
    EXPECT_EQ(keys.Remaining(), 0u);
  }
  // Runs the editor until the keys run out, the screen left as it drew it.
  void RunUntilKeysRunOut(const EditorUnderTest& editor, std::string_view typed) {
    keys = ScriptedKeys();
    keys.Type(typed);
    Start();
    EXPECT_EQ(EndCodeOf([&] { editor.run(State()); }), ScriptedKeys::kScriptExhausted);
  }
  // A row from the column on, trailing blanks removed.
  std::string From(int column, int row) const {
    return Line(row).size() < static_cast<std::size_t>(column)
               ? std::string()
               : Line(row).substr(static_cast<std::size_t>(column - 1));
  }
};

TEST_F(ItemEditorsTest, ShowsTheCurrentRecordInWhiteAndClearsTheRestOfEachRow) {
  Bytes longSword = Weapon("Long Sword of the Western Reaches", 7, -3, 1);
  PutText(longSword, 26, "Blade");
  dir.Write("data/weapon.dat", Joined({longSword, Weapon("Club", 2, 0, 0, 1)}));
  RunUntilKeysRunOut(kWeapons, "");
  EXPECT_EQ(From(46, 4), "Long Sword of the Western");  // the capacity is 25
  EXPECT_EQ(From(46, 5), "Blade");
  EXPECT_EQ(From(46, 6), "7");
  EXPECT_EQ(From(46, 7), "-3");
  EXPECT_EQ(From(46, 8), "Slashing");
  EXPECT_EQ(From(46, 9), "No");
  EXPECT_EQ(AttributeAt(46, 4), kWhite);
  EXPECT_EQ(screen.CursorColumn(), 40);
  EXPECT_EQ(screen.CursorRow(), 16);

  RunUntilKeysRunOut(kWeapons, "]");
  EXPECT_EQ(From(46, 4), "Club");
  EXPECT_EQ(From(46, 8), "Bludgeoning");
  EXPECT_EQ(From(46, 9), "Yes");

  dir.Write("data/armor.dat", Joined({Armor("Field Plate", 9, 2, 1)}));
  RunUntilKeysRunOut(kArmors, "");
  EXPECT_EQ(From(47, 4), "Field Plate");
  EXPECT_EQ(From(47, 5), "Field Plate");
  EXPECT_EQ(From(47, 6), "9");
  EXPECT_EQ(From(47, 7), "2");
  EXPECT_EQ(From(47, 8), "Yes");
  EXPECT_EQ(screen.CursorColumn(), 40);
  EXPECT_EQ(screen.CursorRow(), 14);
}

// A number beyond a signed byte takes the nearer end of it.
TEST_F(ItemEditorsTest, NumbersAreSignedBytesTypedInThreeCharacters) {
  struct Case {
    std::string typed;
    int stored;
  };
  const Case cases[] = {
      {"127", 127}, {"200", 127}, {"999", 127}, {"-5", -5}, {"-99", -99}, {"1234", 123},
      {"$FF", 127}, {"abc", 9},   {"-", 9},     {"", 9},    {"7\b\b", 9},
  };
  for (const EditorUnderTest& editor : kBoth) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(editor.name) + ": " + c.typed);
      dir.Write(editor.file, editor.record("Mace", 9));
      Run(editor, "3" + c.typed + "\r" + "Q");
      EXPECT_EQ(dir.Read(editor.file), editor.record("Mace", c.stored));
    }
  }
  // The field shows what it stores.
  dir.Write("data/weapon.dat", Weapon("Mace"));
  RunUntilKeysRunOut(kWeapons, "4200\r");
  EXPECT_EQ(From(46, 7), "127");
  EXPECT_EQ(screen.CursorRow(), 16);
}

TEST_F(ItemEditorsTest, SkillStepsThroughItsFourNamesAndBack) {
  const std::string_view names[] = {"Bludgeoning", "Slashing", "Piercing", "None", "Bludgeoning"};
  for (std::size_t steps = 0; steps < std::size(names); ++steps) {
    SCOPED_TRACE(steps);
    dir.Write("data/weapon.dat", Weapon("Dirk", 3, 0, 0));
    RunUntilKeysRunOut(kWeapons, std::string(steps, '5'));
    EXPECT_EQ(From(46, 8), names[steps]);
  }
  dir.Write("data/weapon.dat", Weapon("Dirk", 3, 0, 2));
  Run(kWeapons, "5Q");
  EXPECT_EQ(dir.Read("data/weapon.dat"), Weapon("Dirk", 3, 0, 3));
  // A value without a name shows as nothing and stays.
  dir.Write("data/weapon.dat", Weapon("Dirk", 3, 0, 7));
  RunUntilKeysRunOut(kWeapons, "5");
  EXPECT_EQ(From(46, 8), "");
  Run(kWeapons, "5Q");
  EXPECT_EQ(dir.Read("data/weapon.dat"), Weapon("Dirk", 3, 0, 7));
}

TEST_F(ItemEditorsTest, TheSaveLeavesOutDeletedRecordsAndRecordsNamedExactlyNone) {
  // A record kept: the one it was, under the name it has now. A rename
  // changes the name's length and characters only.
  enum From { kAxe, kBow, kAppended };
  struct Kept {
    From from;
    std::string name;
  };
  const Kept axe = {kAxe, "Axe"}, bow = {kBow, "Bow"};
  struct Case {
    const char* what;
    std::string typed;  // D stands for the editor's key of the deletion mark
    std::vector<Kept> kept;
  };
  // The catalogue holds Axe and Bow; the keys start on Axe.
  const Case cases[] = {
      {"quit at once", "Q", {axe, bow}},
      {"renamed", "1Adze\rQ", {{kAxe, "Adze"}, bow}},
      {"Enter alone keeps the name", "1\rQ", {axe, bow}},
      {"names take 25 characters",
       "1" + std::string(30, 'z') + "\rQ",
       {{kAxe, std::string(25, 'z')}, bow}},
      {"renamed None", "1None\rQ", {bow}},
      {"renamed none", "1none\rQ", {{kAxe, "none"}, bow}},
      {"marked deleted", "D]Q", {bow}},
      {"marked twice", "DDQ", {axe, bow}},
      {"marked and still editable", "D1Ard\rQ", {bow}},
      {"appended and not renamed", "*Q", {axe, bow}},
      {"appended at the end whatever is current",
       "*1Cudgel\r[[[1Awl\rQ",
       {{kAxe, "Awl"}, bow, {kAppended, "Cudgel"}}},
      {"[ on the first and ] on the last stay", "[1Aa\r]]]1Bb\rQ", {{kAxe, "Aa"}, {kBow, "Bb"}}},
  };
  for (const EditorUnderTest& editor : kBoth) {
    const Bytes from[] = {editor.record("Axe", 1), editor.record("Bow", 2), editor.appended};
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(editor.name) + ": " + c.what);
      dir.Write(editor.file, Joined({from[kAxe], from[kBow]}));
      std::string typed = c.typed;
      std::replace(typed.begin(), typed.end(), 'D', editor.deleteKey);
      Run(editor, typed);
      Bytes expected;
      for (const Kept& kept : c.kept) {
        Bytes record = from[kept.from];
        PutText(record, editor.nameAt, kept.name);
        expected.insert(expected.end(), record.begin(), record.end());
      }
      EXPECT_EQ(dir.Read(editor.file), expected);
    }
  }
}

TEST_F(ItemEditorsTest, AnEmptyOrMissingCatalogueShowsNoneAndStaysEmpty) {
  for (const EditorUnderTest& editor : kBoth) {
    for (bool missing : {true, false}) {
      SCOPED_TRACE(std::string(editor.name) + (missing ? ": missing" : ": empty"));
      std::filesystem::remove(dir / editor.createdFile);
      if (!missing) dir.Write(editor.createdFile, "");
      RunUntilKeysRunOut(editor, "");
      EXPECT_EQ(From(editor.fieldColumn, 4), "None");
      EXPECT_TRUE(dir.Exists(editor.createdFile)) << "created empty at the start";
      Run(editor, "]2Second\rQ");
      EXPECT_EQ(dir.Read(editor.createdFile), Bytes{});
    }
  }
}

TEST_F(ItemEditorsTest, TheSecondNameAndTheBytesBehindTheTextsSurviveLinksBecomeZeros) {
  Bytes axe = Weapon("Axe", 4, 1, 1, 0, 0xEE);
  for (std::size_t i = 4; i < 26; ++i) axe[i] = static_cast<std::uint8_t>(i);  // behind the name
  PutText(axe, 26, "Second");
  dir.Write("data/weapon.dat", axe);
  Run(kWeapons, "4-7\rQ");
  // Both texts with every byte behind them as they were, the new bonus, zero links.
  Bytes expected = Weapon("Axe", 4, -7, 1);
  std::copy_n(axe.begin(), 52, expected.begin());
  EXPECT_EQ(dir.Read("data/weapon.dat"), expected);

  // An armour whose second name is None is a real item: only Name decides.
  Bytes plate = Armor("Plate", 8, 0, 0, 0x11);
  PutText(plate, 0, "None");
  dir.Write("data/armor.dat", plate);
  Run(kArmors, "6Q");  // 6 is no armour key
  for (std::size_t i = 55; i < 63; ++i) plate[i] = 0;
  EXPECT_EQ(dir.Read("data/armor.dat"), plate);
}

TEST_F(ItemEditorsTest, TheArmourFileIsFoundWhateverItsLetterCase) {
  dir.Write("data/ARMOR.DAT", Armor("Leather", 1));
  Run(kArmors, "3 2\rQ");
  EXPECT_EQ(dir.Read("data/ARMOR.DAT"), Armor("Leather", 2));
  EXPECT_FALSE(dir.Exists("data/Armor.dat"));
  EXPECT_FALSE(dir.Exists("data/armor.dat"));
}

TEST_F(ItemEditorsTest, AFailedSaveIsToldAndTheFileStaysAsItWas) {
  for (const EditorUnderTest& editor : kBoth) {
    SCOPED_TRACE(editor.name);
    const Bytes before = Joined({editor.record("Axe", 1), editor.record("None", 0)});
    dir.Write(editor.file, before);
    chmod((dir / editor.file).c_str(), 0444);
    RunUntilKeysRunOut(editor, "1Adze\rQ");
    EXPECT_EQ(Line(1), "Error writing " + dir.str() + editor.shownPath + ": access denied");
    EXPECT_EQ(Line(2), "Nothing was saved: the file on disk is as it was before.");
    EXPECT_EQ(Line(3), "Press a Key >");
    Run(editor, "1Adze\rQ ");  // the key press ends the command
    EXPECT_EQ(dir.Read(editor.file), before);
    chmod((dir / editor.file).c_str(), 0644);
  }
}

TEST_F(ItemEditorsTest, ACatalogueThatCannotBeReadIsToldAndNotReplaced) {
  dir.MakeDir("data/weapon.dat");
  dir.Write("data/weapon.dat/keep", "x");
  Run(kWeapons, " ");
  EXPECT_EQ(Line(2), "Error reading " + dir.str() + "/data/weapon.dat: access denied");
  EXPECT_EQ(Line(3), "Press a Key >");
  EXPECT_TRUE(dir.Exists("data/weapon.dat/keep"));
}

}  // namespace
}  // namespace kv::test
