// The monster editor on data\mrec.dat: the built-in form, browse and edit
// modes, the entries and the record-by-record writing. Expected records are
// built here byte by byte from the record layout, not with the code under
// test.
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editor/commands.h"
#include "tests/editor/editor_fixture.h"
#include "tests/support/file_size_limit.h"

namespace kv::test {
namespace {

constexpr std::size_t kMonsterSize = 204;
using MonsterBytes = std::array<std::uint8_t, kMonsterSize>;

// Offsets of the record layout.
constexpr std::size_t kNameAt = 0, kHitAt = 21, kMissAt = 102;
// Offsets 183 to 189 hold one-byte numbers. The experience at 190 takes two bytes, low byte first,
// the eight location flags fill 192 to 199 and the reserved field 200 to 203, which ends the
// record at 204.
constexpr std::size_t kHitPercentageAt = 183, kHitDiceMinAt = 185, kAttackCountAt = 189;
constexpr std::size_t kExpAt = 190, kLocationsAt = 192, kReservedAt = 200;

// Stores a text as a length byte followed by its characters: "Enemy" puts 5 at the offset and the
// letters in the five bytes after it. Bytes behind the text keep what they held, which GameMonster
// relies on. The text must fit its field, 20 characters for the name and 80 for either sentence,
// or it runs into the next one.
void PutText(MonsterBytes& bytes, std::size_t at, std::string_view text) {
  bytes[at] = static_cast<std::uint8_t>(text.size());
  for (std::size_t i = 0; i < text.size(); ++i)
    bytes[at + 1 + i] = static_cast<std::uint8_t>(text[i]);
}

std::string TextAt(const MonsterBytes& bytes, std::size_t at) {
  return std::string(reinterpret_cast<const char*>(bytes.data() + at + 1), bytes[at]);
}

// The record expected for a new monster. The braces zero the whole array first, so the unused text
// bytes, the location flags and the reserved bytes are 0 and count in the comparison.
MonsterBytes DefaultMonsterBytes() {
  MonsterBytes bytes{};
  PutText(bytes, kNameAt, "Enemy");
  PutText(bytes, kHitAt, "hits for");
  PutText(bytes, kMissAt, "swings and misses");
  constexpr std::array<std::uint8_t, 9> kNumbers = {40, 0, 1, 0, 1, 8, 1, 5, 0};
  for (std::size_t i = 0; i < kNumbers.size(); ++i) bytes[kHitPercentageAt + i] = kNumbers[i];
  return bytes;
}

MonsterBytes NamedMonster(std::string_view name) {
  MonsterBytes bytes = DefaultMonsterBytes();
  PutText(bytes, kNameAt, name);
  return bytes;
}

// A record as the game might leave it: bytes behind the texts' ends and
// in the reserved field that no editor may change.
MonsterBytes GameMonster(std::string_view name) {
  // The array starts without values and the loop below gives them to it. That filling must come
  // before the texts, whose unused ends keep the nonzero pattern (0xA0 to 0xBE) and so reveal a
  // stray write.
  MonsterBytes bytes;
  for (std::size_t i = 0; i < kMonsterSize; ++i)
    bytes[i] = static_cast<std::uint8_t>(0xA0 + i % 31);
  PutText(bytes, kNameAt, name);
  PutText(bytes, kHitAt, "bites for");
  PutText(bytes, kMissAt, "snaps at the air");
  // Gives the number fields different values, so that two swapped fields are noticed: offset 183
  // becomes 13, offset 189 becomes 19. The experience bytes are filled here too and replaced just
  // below by 44 + 1 * 256.
  for (std::size_t i = kHitPercentageAt; i < kLocationsAt; ++i)
    bytes[i] = static_cast<std::uint8_t>(i - 170);
  bytes[kExpAt] = 44;
  bytes[kExpAt + 1] = 1;  // 300
  for (std::size_t i = 0; i < 8; ++i) bytes[kLocationsAt + i] = i % 2 == 0 ? 1 : 0;
  bytes[kReservedAt] = 0xDE;
  bytes[kReservedAt + 3] = 0xAD;
  return bytes;
}

// Drives MonsterEditor through scripted keys and checks two results, the drawn screen and the
// bytes of mrec.dat. A test writes its records, queues keys, then calls Run when the keys leave
// the command or RunUntilKeysRunOut when the final screen is to be inspected.
class MonsterEditorTest : public EditorTest {
 protected:
  void WriteMonsters(const std::vector<MonsterBytes>& monsters) const {
    std::vector<std::uint8_t> bytes;
    for (const MonsterBytes& monster : monsters)
      bytes.insert(bytes.end(), monster.begin(), monster.end());
    dir.Write("data/mrec.dat", bytes);
  }
  std::vector<MonsterBytes> MonstersOnDisk() const {
    std::vector<std::uint8_t> bytes = dir.Read("data/mrec.dat");
    EXPECT_EQ(bytes.size() % kMonsterSize, 0u) << "a file of whole records";
    std::vector<MonsterBytes> monsters(bytes.size() / kMonsterSize);
    for (std::size_t n = 0; n < monsters.size(); ++n) {
      std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(n * kMonsterSize), kMonsterSize,
                  monsters[n].begin());
    }
    return monsters;
  }

  // Runs the command with the keys given; they must end by leaving it.
  void Run() {
    Start();
    MonsterEditor(State());
    // Leftover keys would mean that the command returned earlier than the test planned, so the
    // rest of the script was not tried.
    EXPECT_EQ(keys.Remaining(), 0u);
  }
  // Runs the command until the keys run out, so the screen stays as the
  // editor drew it last.
  void RunUntilKeysRunOut() {
    Start();
    EXPECT_TRUE(CommandRanOutOfKeys());
  }

  // The command on the started editor until the keys run out; false when
  // it returned or ended otherwise.
  bool CommandRanOutOfKeys() {
    // When the script is empty, the next key request ends the program by an exception whose code
    // is kScriptExhausted. Comparing the code keeps that apart from an exit of the editor's own,
    // such as the one after a fatal error, which ends with 0.
    try {
      MonsterEditor(State());
    } catch (const ProgramEnded& end) {
      return end.exitCode == ScriptedKeys::kScriptExhausted;
    }
    return false;
  }
  bool ScreenHas(std::string_view text) const {
    for (int row = 1; row <= kScreenRows; ++row) {
      if (screen.RowText(row).find(text) != std::string::npos) return true;
    }
    return false;
  }
  // Edit mode: Tab to the field, Enter, the typed keys, Enter, Escape.
  void EditField(int focus, std::string_view typed) {
    // The focus counts Tabs from the name: 0 is the name, 1 and 2 the hit and miss texts, 3 to 10
    // the numbers, 11 to 18 the locations. The last Escape leaves edit mode but not the command,
    // so browse keys can follow. This queues keys and runs nothing yet.
    keys.Type("e");
    for (int i = 0; i < focus; ++i) keys.Press({key::Tab});
    keys.Press({key::Enter}).Type(typed).Press({key::Enter, key::Escape});
  }
  void Leave() { keys.Press({key::Escape}); }

  // Whether every cell of the text at column, row has the attribute.
  ::testing::AssertionResult Shows(int column, int row, std::string_view text,
                                   std::uint8_t attribute) const {
    // Stops at the first cell that differs in character or colour and names its place. Blanks in
    // the text count too, so trailing blanks in a test's text prove that cells were cleared.
    for (std::size_t i = 0; i < text.size(); ++i) {
      Cell cell = screen.At(column + static_cast<int>(i), row);
      if (cell.character != static_cast<std::uint8_t>(text[i]) || cell.attribute != attribute) {
        return ::testing::AssertionFailure()
               << "at " << column + static_cast<int>(i) << "," << row << ": '" << cell.character
               << "' in " << int{cell.attribute} << " where '" << text[i] << "' in "
               << int{attribute} << " belongs; the row reads [" << screen.RowText(row) << "]";
      }
    }
    return ::testing::AssertionSuccess();
  }
};

// Attributes hold the foreground in the low four bits and the background above it: 15 is white on
// black, 20 is 1 * 16 + 4, red on blue, and 31 is 1 * 16 + 15, white on blue.
constexpr std::uint8_t kValue = 15, kLabel = 31, kRed = 20, kGround = 25, kHelp = 29;

TEST_F(MonsterEditorTest, AMissingFileIsCreatedOnYesAndStartsWithTheDefaultMonster) {
  keys.Type("xy");  // other keys wait for Y or N
  Leave();
  Run();
  EXPECT_EQ(MonstersOnDisk(), std::vector<MonsterBytes>{DefaultMonsterBytes()});
  // Leaving clears the screen in white on black.
  EXPECT_EQ(Line(13), "");
  EXPECT_EQ(AttributeAt(40, 13), kValue);
}

TEST_F(MonsterEditorTest, AMissingFileAnsweredNoEndsTheProgramWithoutCreatingIt) {
  keys.Type("n");
  Start();
  EXPECT_EQ(EndCodeOf([&] { MonsterEditor(State()); }), 0);
  EXPECT_FALSE(dir.Exists("data/mrec.dat"));
  // The question is drawn in four pieces that must join without a gap. This one is 49 characters
  // long from column 11, so the bracket belongs at 60, the three characters of y,n at 61 and the
  // closing piece at 64.
  EXPECT_TRUE(Shows(11, 13, "The Data File Does NOT Exist. Create A New One ? ", kRed));
  EXPECT_TRUE(Shows(60, 13, "(", kLabel));
  EXPECT_TRUE(Shows(61, 13, "y,n", kRed));
  EXPECT_TRUE(Shows(64, 13, ") > ", kLabel));
}

TEST_F(MonsterEditorTest, AFileThatCannotBeOpenedIsAFatalError) {
  struct Case {
    const char* what;
    void (*make)(const TempDir&);
  };
  const Case cases[] = {
      {"read-only file",
       [](const TempDir& d) {
         d.Write("data/mrec.dat", std::string(kMonsterSize, 'x'));
         chmod((d / "data/mrec.dat").c_str(), 0444);
       }},
      {"a directory", [](const TempDir& d) { d.MakeDir("data/mrec.dat"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir game;
    game.MakeDir("data");
    std::filesystem::copy_file(KARNVELD_SCREEN_LIBRARY, game / "data/editor.dat");
    c.make(game);
    std::filesystem::current_path(game.path());
    Start();
    EXPECT_EQ(EndCodeOf([&] { MonsterEditor(State()); }), 0);
    EXPECT_EQ(Line(1), "Fatal Error Opening \"MREC.DAT\"");
    // Goes back before game is destroyed at the end of the round, so the process does not stay in
    // a directory that is going away.
    std::filesystem::current_path(dir.path());
  }
}

TEST_F(MonsterEditorTest, TheFormShowsTheRecordInItsColours) {
  MonsterBytes troll = GameMonster("Cave Troll");
  WriteMonsters({troll, DefaultMonsterBytes()});
  RunUntilKeysRunOut();

  // The frame of light shade blocks, the blue ground, the value cells.
  for (int column : {1, 40, 80}) {
    EXPECT_EQ(screen.At(column, 1), (Cell{176, kLabel}));
    EXPECT_EQ(screen.At(column, 25), (Cell{176, kLabel}));
  }
  for (int row : {2, 12, 24}) {
    EXPECT_EQ(screen.At(1, row), (Cell{176, kLabel}));
    EXPECT_EQ(screen.At(80, row), (Cell{176, kLabel}));
  }
  EXPECT_EQ(screen.At(2, 2), (Cell{' ', kGround}));
  EXPECT_EQ(screen.At(45, 22), (Cell{' ', kGround}));
  // Cave Troll fills columns 39 to 48 and the name field reaches to 58, twenty cells in all. The
  // ten behind the name must still look like a field.
  EXPECT_TRUE(Shows(49, 3, "          ", kValue));     // the name's cells after the name
  EXPECT_EQ(screen.At(33, 14), (Cell{' ', kGround}));  // the value cells end at column 32

  struct Text {
    int column, row;
    std::string_view text;
    std::uint8_t attribute;
  };
  // The numbers follow from GameMonster, where a byte is its offset minus 170: 13 at offset 183 is
  // the hit percentage and 14 at 184 the damage modifier, although the form shows the modifier
  // further down. The 100 points belong to the sentence, not to the record, whose damage is 17 to
  // 18.
  const Text texts[] = {
      {22, 3, "Monster Name    :", kLabel},
      {39, 3, "Cave Troll", kValue},
      {33, 5, "Hit Description", kLabel},
      {3, 7, "** The", kLabel},
      {10, 7, "Cave Troll bites for ", kLabel},
      {65, 7, "100 points **", kLabel},
      {33, 9, "Miss Description", kLabel},
      {3, 11, "** The", kLabel},
      {10, 11, "Cave Troll snaps at the air ", kLabel},
      {76, 11, "**", kLabel},
      {17, 13, "Monster Stats", kLabel},
      {46, 13, "Monster  Location", kLabel},
      {13, 14, "Hit Percentage  :", kLabel},
      {31, 14, "13", kValue},
      {13, 15, "Hit Dice <min>  :", kLabel},
      {31, 15, "15", kValue},
      {22, 16, "<max>  :", kLabel},
      {31, 16, "16", kValue},
      {13, 17, "Damage   <min>  :", kLabel},
      {31, 17, "17", kValue},
      {22, 18, "<max>  :", kLabel},
      {31, 18, "18", kValue},
      {13, 19, "Damage Modifier :", kLabel},
      {31, 19, "14", kValue},
      {13, 20, "Bonus experience:", kLabel},
      {31, 20, "300", kValue},
      {13, 21, "No. of Attacks  :", kLabel},
      {31, 21, "19", kValue},
      {48, 14, "Desert    :", kLabel},
      {60, 14, "X", kValue},
      {48, 15, "Forest    :", kLabel},
      {60, 15, " ", kValue},
      {48, 16, "Hills     :", kLabel},
      {60, 16, "X", kValue},
      {48, 17, "Mountains :", kLabel},
      {48, 18, "Plains    :", kLabel},
      {48, 19, "Scrubs    :", kLabel},
      {48, 20, "Undead    :", kLabel},
      {60, 20, "X", kValue},
      {48, 21, "Water     :", kLabel},
      {60, 21, " ", kValue},
      {2, 23, "(", kHelp},
      {3, 23, "E", kLabel},
      {4, 23, ") Edit   (", kHelp},
      {14, 23, "ESC", kLabel},
      {17, 23, ") Quit   (", kHelp},
      {27, 23, "[", kLabel},
      {28, 23, ") Previous   (", kHelp},
      {42, 23, "]", kLabel},
      {43, 23, ") Foreward   (", kHelp},
      {57, 23, "INS", kLabel},
      {60, 23, ") Add   (", kHelp},
      {69, 23, "DEL", kLabel},
      {72, 23, ") Delete", kHelp},
      {3, 24, "Total Records :", kHelp},
      {19, 24, "2    ", kRed},
      {58, 24, "Current Record :", kHelp},
      {75, 24, "1    ", kRed},
  };
  for (const Text& text : texts)
    EXPECT_TRUE(Shows(text.column, text.row, text.text, text.attribute));
  EXPECT_EQ(screen.CursorColumn(), 59);
  EXPECT_EQ(screen.CursorRow(), 3);
}

TEST_F(MonsterEditorTest, APreviewLongerThanItsLineIsCutAtTheLineEnd) {
  MonsterBytes wordy = NamedMonster("Wordy Wyrm");
  PutText(wordy, kHitAt, std::string(80, 'h'));
  PutText(wordy, kMissAt, std::string(80, 'm'));
  WriteMonsters({wordy});
  RunUntilKeysRunOut();
  // The hit sentence has the 55 cells from column 10 to 64: the name and a blank take 11, which
  // leaves 44 of the 80 characters. The miss sentence runs to column 75, 66 cells, so 55
  // characters fit.
  EXPECT_TRUE(Shows(10, 7, "Wordy Wyrm " + std::string(44, 'h'), kLabel));
  EXPECT_TRUE(Shows(65, 7, "100 points **", kLabel));
  EXPECT_TRUE(Shows(10, 11, "Wordy Wyrm " + std::string(55, 'm'), kLabel));
  EXPECT_TRUE(Shows(76, 11, "**", kLabel));
  // An overlong line would run on into column 1 of the next row, so the frame cells there show
  // that nothing wrapped.
  EXPECT_EQ(screen.At(1, 8), (Cell{176, kLabel}));
  EXPECT_EQ(screen.At(1, 12), (Cell{176, kLabel}));
}

// The game may store numbers wider than their fields (a hit percentage of
// 100, a second digit of attacks): shown, such a value runs over the cells
// behind its field, and the next record's shorter value must not stand
// beside what is left of it.
TEST_F(MonsterEditorTest, AWideValueLeavesNoDigitBesideTheNextRecordsValue) {
  MonsterBytes wide = DefaultMonsterBytes();
  wide[kHitPercentageAt] = 100;
  wide[kAttackCountAt] = 19;
  wide[kExpAt] = 0x39;
  wide[kExpAt + 1] = 0x30;  // 12345
  WriteMonsters({wide, DefaultMonsterBytes()});

  RunUntilKeysRunOut();
  EXPECT_EQ(Text(31, 14, 3), "100");
  EXPECT_EQ(Text(31, 21, 2), "19");
  EXPECT_EQ(Text(31, 20, 5), "12345");

  // The second run begins on the first record again, so the wide values are drawn once more before
  // ] replaces them with the default's.
  keys.Type("]");
  RunUntilKeysRunOut();
  struct Cells {
    int row;
    std::string_view shown;  // from column 31, over five cells
    int fieldWidth;          // the value cells of the form that follow stay white on black
  };
  // The attacks row has two value cells although its entry takes one digit. Columns 33 to 35 of
  // that row must be ground again, while on the experience row, with three value cells, the ground
  // starts at column 34.
  for (const Cells& cells : {Cells{14, "40   ", 2}, Cells{21, "1    ", 2}, Cells{20, "5    ", 3}}) {
    SCOPED_TRACE(cells.row);
    EXPECT_EQ(Text(31, cells.row, 5), cells.shown);
    for (int column = 31 + cells.fieldWidth; column <= 35; ++column) {
      EXPECT_EQ(screen.At(column, cells.row), (Cell{' ', kGround})) << column;
    }
  }
  EXPECT_EQ(screen.At(32, 21), (Cell{' ', kValue}));
}

TEST_F(MonsterEditorTest, MovingWritesTheEditedRecordBackInPlaceAndTouchesNoOtherByte) {
  MonsterBytes first = GameMonster("Cave Troll");
  MonsterBytes second = GameMonster("Marsh Hag");
  WriteMonsters({first, second});
  keys.Type("[");  // on record 0: nothing
  EditField(3, "77");
  keys.Type("]]");  // the second ] is on the last record: nothing
  EditField(9, "12");
  keys.Type("[");
  Leave();
  Run();
  // The expected records differ from the originals in the edited bytes alone. The pattern behind
  // the texts and the reserved bytes must come back as they were, which a record rebuilt from its
  // visible values would not manage. An experience of 12 changes both its bytes, since 300 had a
  // high byte of 1.
  first[kHitPercentageAt] = 77;
  second[kExpAt] = 12;
  second[kExpAt + 1] = 0;
  EXPECT_EQ(MonstersOnDisk(), (std::vector<MonsterBytes>{first, second}));
}

TEST_F(MonsterEditorTest, TheEndsOfTheFileChangeNothing) {
  WriteMonsters({NamedMonster("Imp"), NamedMonster("Ghoul")});
  keys.Type("][]]");
  RunUntilKeysRunOut();
  EXPECT_EQ(Text(39, 3, 5), "Ghoul");
  EXPECT_EQ(Text(19, 24, 2), "2 ");
  EXPECT_EQ(Text(75, 24, 2), "2 ");
}

TEST_F(MonsterEditorTest, InsertSavesTheEditsFirstAndAppendsTheDefaultMonster) {
  WriteMonsters({NamedMonster("Imp")});
  EditField(0, "Kobold");
  keys.Extended(scan::Insert);
  RunUntilKeysRunOut();
  EXPECT_EQ(MonstersOnDisk(),
            (std::vector<MonsterBytes>{NamedMonster("Kobold"), DefaultMonsterBytes()}));
  // The new name is one letter shorter than Kobold, so the blank in the sixth cell shows that the
  // old name was cleared.
  EXPECT_EQ(Text(39, 3, 6), "Enemy ");
  EXPECT_EQ(Text(19, 24, 2), "2 ");
  EXPECT_EQ(Text(75, 24, 2), "2 ");
}

TEST_F(MonsterEditorTest, DeleteMovesTheRecordsBehindDownAndCutsTheFile) {
  const MonsterBytes imp = NamedMonster("Imp"), ghoul = NamedMonster("Ghoul"),
                     wight = NamedMonster("Wight");
  struct Case {
    const char* what;
    std::vector<MonsterBytes> before;
    std::string moves;  // browse keys before Delete
    std::vector<MonsterBytes> after;
    std::string shown;  // the current record afterwards
    std::string count, current;
  };
  // The position is kept where it can be: of Imp, Ghoul and Wight, removing the second puts Wight
  // at 2. Removing the third leaves no record 3, so the position falls back to 2. With a single
  // record nothing is removed even after the y.
  const Case cases[] = {
      {"the only record stays", {imp}, "", {imp}, "Imp", "1 ", "1 "},
      {"the first", {imp, ghoul, wight}, "", {ghoul, wight}, "Ghoul", "2 ", "1 "},
      {"a middle one", {imp, ghoul, wight}, "]", {imp, wight}, "Wight", "2 ", "2 "},
      {"the last: the one before becomes current",
       {imp, ghoul, wight},
       "]]",
       {imp, ghoul},
       "Ghoul",
       "2 ",
       "2 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteMonsters(c.before);
    keys = ScriptedKeys();
    keys.Type(c.moves).Extended(scan::Delete).Type("y");
    RunUntilKeysRunOut();
    EXPECT_EQ(MonstersOnDisk(), c.after);
    EXPECT_EQ(Text(39, 3, static_cast<int>(c.shown.size()) + 1), c.shown + " ");
    EXPECT_EQ(Text(19, 24, 2), c.count);
    EXPECT_EQ(Text(75, 24, 2), c.current);
  }
}

TEST_F(MonsterEditorTest, TheEditsOfADeletedRecordAreLost) {
  WriteMonsters({NamedMonster("Imp"), NamedMonster("Ghoul")});
  // Delete follows while the new name is not yet written. Ghoul takes the first place in the file,
  // so a late write-back of the edit would turn up there as Renamed.
  EditField(0, "Renamed");
  keys.Extended(scan::Delete).Type("y");
  Leave();
  Run();
  EXPECT_EQ(MonstersOnDisk(), std::vector<MonsterBytes>{NamedMonster("Ghoul")});
}

TEST_F(MonsterEditorTest, TabMovesTheHighlightAndLeavingEditModeClearsIt) {
  WriteMonsters({DefaultMonsterBytes()});
  // The index into the table below is the number of Tabs pressed: 19 fields give focus 0 to 18,
  // and entry 19 is the name again. A group heading such as Monster Stats stays red while the
  // focus is within its group.
  struct Label {
    int column, row;
    std::string_view text;
  };
  // Per focus, the labels shown red on blue.
  const std::vector<std::vector<Label>> highlighted = {
      {{22, 3, "Monster Name    :"}},
      {{33, 5, "Hit Description"}, {3, 7, "**"}, {76, 7, "**"}},
      {{33, 9, "Miss Description"}, {3, 11, "**"}, {76, 11, "**"}},
      {{17, 13, "Monster Stats"}, {13, 14, "Hit Percentage  : "}},
      {{17, 13, "Monster Stats"}, {13, 15, "Hit Dice <min>  : "}},
      {{17, 13, "Monster Stats"}, {22, 16, "<max>  : "}},
      {{17, 13, "Monster Stats"}, {13, 17, "Damage   <min>  : "}},
      {{17, 13, "Monster Stats"}, {22, 18, "<max>  : "}},
      {{17, 13, "Monster Stats"}, {13, 19, "Damage Modifier : "}},
      {{17, 13, "Monster Stats"}, {13, 20, "Exp. per HD     : "}},
      {{17, 13, "Monster Stats"}, {13, 21, "No. of Attacks  : "}},
      {{46, 13, "Monster  Location"}, {48, 14, "Desert    : "}},
      {{46, 13, "Monster  Location"}, {48, 15, "Forest    : "}},
      {{46, 13, "Monster  Location"}, {48, 16, "Hills     : "}},
      {{46, 13, "Monster  Location"}, {48, 17, "Mountains : "}},
      {{46, 13, "Monster  Location"}, {48, 18, "Plains    : "}},
      {{46, 13, "Monster  Location"}, {48, 19, "Scrubs    : "}},
      {{46, 13, "Monster  Location"}, {48, 20, "Undead    : "}},
      {{46, 13, "Monster  Location"}, {48, 21, "Water     : "}},
      {{22, 3, "Monster Name    :"}},  // after the last field comes the first
  };
  // Every cell of the form's labels that is red, as "column,row".
  auto redCells = [this] {
    std::vector<std::string> cells;
    // Row 24 is left out because the record counters there are drawn in the same red. A red blank
    // looks like the blue around it, so blanks are skipped here and in the expected list.
    for (int row = 2; row <= 22; ++row) {
      for (int column = 2; column <= 79; ++column) {
        if (screen.At(column, row).attribute == kRed && screen.At(column, row).character != ' ') {
          cells.push_back(std::to_string(column) + "," + std::to_string(row));
        }
      }
    }
    return cells;
  };
  for (std::size_t focus = 0; focus < highlighted.size(); ++focus) {
    SCOPED_TRACE("focus " + std::to_string(focus));
    keys = ScriptedKeys();
    keys.Type("e");
    for (std::size_t i = 0; i < focus; ++i) keys.Press({key::Tab});
    RunUntilKeysRunOut();
    std::vector<std::string> expected;
    for (const Label& label : highlighted[focus]) {
      EXPECT_TRUE(Shows(label.column, label.row, label.text, kRed));
      for (std::size_t i = 0; i < label.text.size(); ++i) {
        if (label.text[i] != ' ') {
          expected.push_back(std::to_string(label.column + static_cast<int>(i)) + "," +
                             std::to_string(label.row));
        }
      }
    }
    std::vector<std::string> shown = redCells();
    // The expected cells come label by label and the shown ones row by row, so both lists are
    // sorted as text before they are compared.
    std::sort(expected.begin(), expected.end());
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, expected) << "no other label is red";
  }

  // Leaving with Escape, or with F1, while DamageMin has the focus.
  for (bool f1 : {false, true}) {
    SCOPED_TRACE(f1 ? "F1" : "Escape");
    keys = ScriptedKeys();
    keys.Type("e").Press({key::Tab, key::Tab, key::Tab, key::Tab, key::Tab, key::Tab});
    if (f1) {
      keys.Extended(scan::F1);
    } else {
      keys.Press({key::Escape});
    }
    RunUntilKeysRunOut();
    EXPECT_TRUE(redCells().empty());
    EXPECT_TRUE(Shows(13, 17, "Damage   <min>  : ", kLabel));
    EXPECT_TRUE(Shows(17, 13, "Monster Stats", kLabel));
    // The form first drew this label as "Bonus experience:". Edit mode draws it with the other
    // wording, which stays after leaving although the focus stopped three fields before it.
    EXPECT_TRUE(Shows(13, 20, "Exp. per HD     : ", kLabel));
    EXPECT_EQ(screen.CursorColumn(), 59);
    EXPECT_EQ(screen.CursorRow(), 3);
  }
}

TEST_F(MonsterEditorTest, ATwentyCharacterNameCutsTheSentenceTextsToTheirLimits) {
  MonsterBytes monster = NamedMonster("Enemy");
  const std::string hit =
      "claws at its prey with long iron talons"  // 40 characters
      "!";
  const std::string miss(50, 'm');
  ASSERT_EQ(hit.size(), 40u);
  PutText(monster, kHitAt, hit);
  PutText(monster, kMissAt, miss);
  WriteMonsters({monster});
  const std::string name = "Abominable Snow Yeti";
  ASSERT_EQ(name.size(), 20u);
  EditField(0, name);
  Leave();
  Run();
  // Only the name and the two length bytes change: the cut characters stay behind the new ends.
  MonsterBytes expected = monster;
  PutText(expected, kNameAt, name);
  // The hit line has 55 cells. A name of 20 with a blank on either side of the sentence takes 22,
  // which leaves 33; the 66 cells of the miss line leave 44.
  expected[kHitAt] = 33;
  expected[kMissAt] = 44;
  EXPECT_EQ(MonstersOnDisk(), std::vector<MonsterBytes>{expected});
  EXPECT_EQ(TextAt(MonstersOnDisk()[0], kHitAt), hit.substr(0, 33));
}

TEST_F(MonsterEditorTest, WithATwentyCharacterNameTheSentencesTakeAtMost33And44Characters) {
  const std::string name = "Abominable Snow Yeti";
  WriteMonsters({NamedMonster(name)});
  auto typeSentences = [this] {
    // Tab skips the name and Enter opens the hit text. The Enter that ends it moves the focus to
    // the miss text, so the second line needs no Tab. Of the 40 and 50 characters typed, 7 and 6
    // are refused, and the script stays in edit mode.
    keys.Type("e").Press({key::Tab, key::Enter}).Type(std::string(40, 'h')).Press({key::Enter});
    keys.Press({key::Enter}).Type(std::string(50, 'm')).Press({key::Enter});
  };
  typeSentences();
  RunUntilKeysRunOut();
  // The sentences as the preview shows them, within their lines.
  EXPECT_TRUE(Shows(10, 7, name + " " + std::string(33, 'h') + " ", kLabel));
  EXPECT_TRUE(Shows(10, 11, name + " " + std::string(44, 'm') + " ", kLabel));

  // The first run ended for want of keys without leaving the command, so the sentences are typed
  // again. This time one Escape ends edit mode and the next the command, and the file can be
  // checked.
  typeSentences();
  keys.Press({key::Escape, key::Escape});
  Run();
  EXPECT_EQ(TextAt(MonstersOnDisk()[0], kHitAt), std::string(33, 'h'));
  EXPECT_EQ(TextAt(MonstersOnDisk()[0], kMissAt), std::string(44, 'm'));
}

TEST_F(MonsterEditorTest, TextEntryKeepsLetterCaseAndGivesTheDefaultForNothingTyped) {
  WriteMonsters({NamedMonster("Imp")});
  keys.Type("e").Press({key::Enter}).Type("xy").Press({key::Backspace, key::Backspace, key::Enter});
  keys.Press({key::Enter}).Type("gnaws at").Press({key::Enter, key::Escape});
  Leave();
  // Run cannot be used here: the upper-case setting has to be made between Start and the command.
  Start();
  State().upperCaseInput = true;
  MonsterEditor(State());
  MonsterBytes expected = NamedMonster("Imp");
  PutText(expected, kHitAt, "gnaws at");
  // The characters erased in the name entry never reach the record.
  EXPECT_EQ(MonstersOnDisk(), std::vector<MonsterBytes>{expected});
  EXPECT_TRUE(State().upperCaseInput);
}

TEST_F(MonsterEditorTest, NumberEntryTakesDecimalDigitsUpToTheFieldWidth) {
  struct Case {
    int focus;
    std::string typed;
    std::size_t at;
    std::uint16_t expected;
  };
  // Where nothing remains typed the stored number stays, 300 or 15. In the fourth case two
  // erasures empty the entry, the third does nothing and 4 is left. Of 9999 the fourth digit is
  // refused, and of 45 for the attacks the second.
  const Case cases[] = {
      {9, "", kExpAt, 300},         // Enter alone keeps the value
      {9, "9999", kExpAt, 999},     // three digits at most
      {9, "x7-+ 0", kExpAt, 70},    // other keys are ignored
      {9, "12\b\b\b4", kExpAt, 4},  // Backspace erases, no further than the start
      {3, "123", kHitPercentageAt, 12},
      {3, "0", kHitPercentageAt, 0},
      {10, "45", kAttackCountAt, 4},  // AttackCount: one digit
      {4, "\b", kHitDiceMinAt, 15},   // erased back to nothing: kept
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed + " at " + std::to_string(c.focus));
    WriteMonsters({GameMonster("Cave Troll")});
    keys = ScriptedKeys();
    EditField(c.focus, c.typed);
    Leave();
    Run();
    MonsterBytes expected = GameMonster("Cave Troll");
    expected[c.at] = static_cast<std::uint8_t>(c.expected);
    if (c.at == kExpAt) expected[c.at + 1] = static_cast<std::uint8_t>(c.expected >> 8);
    EXPECT_EQ(MonstersOnDisk(), std::vector<MonsterBytes>{expected});
  }
}

TEST_F(MonsterEditorTest, FlagEntryTakesOneOfXYOrN) {
  struct Case {
    int location;  // 0 Desert (set in the record) .. 7 Water (clear)
    std::string typed;
    std::uint8_t expected;
  };
  // In GameMonster Desert starts set and Forest clear. In "nx" the N fills the entry and the X is
  // refused, so the flag is cleared; in the last case the erased N makes room for the Y, which
  // sets it.
  const Case cases[] = {
      {0, "X\b", 1},  // typed and erased: kept (set)
      {1, "X\b", 0},  // kept (clear)
      {1, "y", 1},    {1, "x", 1}, {0, "N", 0}, {0, "", 1}, {0, "nx", 0},  // only one key is taken
      {1, "az?", 0},                                                       // other keys are ignored
      {1, "n\by", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed + " at location " + std::to_string(c.location));
    WriteMonsters({GameMonster("Cave Troll")});
    keys = ScriptedKeys();
    EditField(11 + c.location, c.typed);
    Leave();
    Run();
    MonsterBytes expected = GameMonster("Cave Troll");
    expected[kLocationsAt + static_cast<std::size_t>(c.location)] = c.expected;
    EXPECT_EQ(MonstersOnDisk(), std::vector<MonsterBytes>{expected});
  }
}

TEST_F(MonsterEditorTest, EnterMovesTheFocusOnAfterTheEntry) {
  WriteMonsters({DefaultMonsterBytes()});
  // Name, hit text and miss text kept with Enter; then HitPercentage.
  keys.Type("e");
  // An entry takes two Enters, one to open it and one to keep the old value, so six pass the three
  // texts and the seventh opens the hit percentage for the 9.
  for (int i = 0; i < 7; ++i) keys.Press({key::Enter});
  keys.Type("9").Press({key::Enter});
  RunUntilKeysRunOut();
  EXPECT_EQ(Text(31, 14, 2), "9 ");
  EXPECT_TRUE(Shows(13, 15, "Hit Dice <min>  : ", kRed));
  EXPECT_TRUE(Shows(13, 14, "Hit Percentage  : ", kLabel));
}

TEST_F(MonsterEditorTest, AFailedAppendIsToldAndTheEditorStaysOnItsRecord) {
  WriteMonsters({NamedMonster("Imp")});
  Start();
  // The file may grow by half a record: the write-back of the record
  // succeeds, the new one fails half written.
  constexpr rlim_t kLimit = kMonsterSize + kMonsterSize / 2;
  // The limit is 204 + 102 = 306 bytes. The editor works in a child process so that the limit does
  // not hold for the tests that follow, and the outcome comes back as a number, 0 when the message
  // was shown with its parts.
  int told = InChildWithFileSizeLimit(kLimit, [this] {
    keys.Extended(scan::Insert);  // the keys run out at the message's key press
    bool shown = CommandRanOutOfKeys() && ScreenHas("Error writing ") &&
                 ScreenHas("data/mrec.dat: disk full") && ScreenHas("Press a Key");
    return shown ? 0 : 1;
  });
  EXPECT_EQ(told, 0);
  int redrawn = InChildWithFileSizeLimit(kLimit, [this] {
    keys.Extended(scan::Insert).Type(" ");
    bool whole = CommandRanOutOfKeys() && !ScreenHas("Error") && screen.At(1, 4).character == 176 &&
                 Text(39, 3, 4) == "Imp " && Text(19, 24, 2) == "1 " && Text(75, 24, 2) == "1 ";
    return whole ? 0 : 1;
  });
  EXPECT_EQ(redrawn, 0);
  // The 102 bytes that did fit must be cut off again, or the file would no longer consist of whole
  // records.
  EXPECT_EQ(dir.Read("data/mrec.dat").size(), kMonsterSize) << "no part of a record is left";
  EXPECT_EQ(MonstersOnDisk(), std::vector<MonsterBytes>{NamedMonster("Imp")});
}

}  // namespace
}  // namespace kv::test
