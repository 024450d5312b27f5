// The town editor over the Town cells of the main map: the form, every
// key, saving only what changed, and the dialogue for a missing town file.
#include <gtest/gtest.h>

#include <filesystem>

#include "editor/commands.h"
#include "tests/editor/map_fixture.h"

namespace kv::test {
namespace {

constexpr std::size_t kTownBytes = 106;
using RawTown = std::array<std::uint8_t, kTownBytes>;

// Builds the record a test writes or expects. Bit n of flags becomes the byte at 96 + n, so
// 0b10000100 sets bytes 98 and 103, the switches of the keys c and h.
RawTown TownBytes(std::string_view name, std::string_view text, std::uint8_t flags, std::uint8_t i,
                  std::uint8_t j) {
  RawTown town{};
  PutPString(&town[0], name);
  // A filler other than zero makes a save that clears these bytes show up when whole files are
  // compared.
  for (std::size_t at = 26; at < 35; ++at) town[at] = 0x55;  // reserved, kept as read
  PutPString(&town[35], text);
  for (std::size_t flag = 0; flag < 8; ++flag) town[96 + flag] = (flags >> flag) & 1;
  town[104] = i;
  town[105] = j;
  return town;
}

std::vector<std::uint8_t> TownFile(const RawTown& town) { return {town.begin(), town.end()}; }

// A test marks towns on the map with WriteTowns, writes a file under data for each link name,
// queues keys and runs the editor. Each run begins again from the files, so changes of a run that
// ended without saving are gone in the next. Checks then compare the form on the screen and the
// whole town file, byte for byte.
class TownEditorTest : public MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    Start();
  }
  // The main map with towns at the cells given (column, row, LinkName).
  void WriteTowns(const std::vector<std::tuple<int, int, std::string>>& towns) {
    std::vector<RawCell> cells = TemplateCells();
    for (const auto& [column, row, linkName] : towns) {
      // Cells lie row by row with 24 to a row: column 6, row 1 is cell 30, and column 4, row 12 is
      // cell 292.
      RawCell& cell = cells[static_cast<std::size_t>(row * 24 + column)];
      cell[4] = 0;
      cell[71] = 0;
      PutPString(&cell[71], linkName);
    }
    dir.Write("data/map.dat", test::Bytes(cells));
  }
  // In these tests the result is true when the keys lead out of the editor, and false when they
  // run out while it still waits for one. The second case leaves the form on the screen to be
  // checked.
  bool RunTownEditor() { return Run(TownEditor); }
  // Sets the file's time back a day. A rewrite straight after the first write could otherwise get
  // the same time and go unnoticed.
  void MakeOld(std::string_view relative) {
    std::filesystem::last_write_time(
        dir / relative, std::filesystem::file_time_type::clock::now() - std::chrono::hours(24));
  }
};

TEST_F(TownEditorTest, ShowsTheTownOnItsForm) {
  WriteTowns({{6, 1, "bree"}, {4, 12, "minas"}});
  dir.Write("data/bree.dat", TownFile(TownBytes("Bree", "A town of men", 0b10100101, 7, 42)));
  EXPECT_FALSE(RunTownEditor());
  EXPECT_EQ(screen.At(49, 13), (Cell{'I', kMagenta}));
  EXPECT_EQ(screen.At(49, 18), (Cell{'J', kMagenta}));
  EXPECT_EQ(Text(1, 22, 31), "(Q)uit            (]) Next Town");
  EXPECT_EQ(AttributeAt(2, 22), kMagenta);
  EXPECT_EQ(AttributeAt(3, 22), kGreen);
  EXPECT_EQ(AttributeAt(20, 22), kMagenta);
  EXPECT_EQ(Text(72, 4, 2), "2 ");
  EXPECT_EQ(Text(5, 5, 31), "Cordinates  :   X : 6  Y : 1   ");
  EXPECT_EQ(AttributeAt(17, 5), kMagenta);
  EXPECT_EQ(AttributeAt(25, 5), kWhite);
  EXPECT_EQ(Text(19, 4, 26), "Bree" + std::string(22, ' '));
  EXPECT_EQ(Text(19, 9, 14), "A town of men ");
  const char* expectedFlags[] = {"Yes", "No ", "Yes", "No ", "No ", "Yes", "No ", "Yes"};
  // Row 13 shows the lowest bit: 0b10100101 has bits 0, 2, 5 and 7 set, which gives Yes on rows
  // 13, 15, 18 and 20.
  for (int flag = 0; flag < 8; ++flag) EXPECT_EQ(Text(19, 13 + flag, 3), expectedFlags[flag]);
  EXPECT_EQ(Text(54, 13, 2), " 7");
  EXPECT_EQ(Text(54, 18, 2), "42");
  EXPECT_EQ(AttributeAt(54, 18), kWhite);
  EXPECT_EQ(screen.CursorColumn(), 26);
  EXPECT_EQ(screen.CursorRow(), 25);
}

TEST_F(TownEditorTest, WithOneTownNextShowsItAgainAfterSavingIt) {
  WriteTowns({{6, 1, "bree"}});
  const RawTown bree = TownBytes("Bree", "A town of men", 0, 7, 42);
  dir.Write("data/bree.dat", TownFile(bree));
  // The a key turns the first switch on, and ] saves the town before moving on. With one town on
  // the map, the next is the same one.
  keys.Type("a]");
  EXPECT_FALSE(RunTownEditor());
  RawTown changed = bree;
  changed[96] = 1;
  EXPECT_EQ(dir.Read("data/bree.dat"), TownFile(changed));
  EXPECT_EQ(Text(19, 13, 3), "Yes");  // read again from the file
  EXPECT_EQ(Text(19, 4, 4), "Bree");

  MakeOld("data/bree.dat");
  const FileStamp stamp = Stamp("data/bree.dat");
  // Going round twice and then quitting gives the editor three occasions to save, and none may
  // touch the file.
  keys.Type("]]q");
  EXPECT_TRUE(RunTownEditor());
  EXPECT_EQ(Stamp("data/bree.dat"), stamp);  // nothing changed, nothing written
}

TEST_F(TownEditorTest, TheNameWithEnterAloneKeepsItButStillRewritesTheFile) {
  WriteTowns({{6, 1, "bree"}});
  const RawTown bree = TownBytes("Bree", "A town of men", 0b11, 7, 42);
  dir.Write("data/bree.dat", TownFile(bree));
  MakeOld("data/bree.dat");
  const FileStamp stamp = Stamp("data/bree.dat");
  keys.Type("1\r]");
  EXPECT_FALSE(RunTownEditor());
  // The stamp proves that the file was written again, and the next check that its bytes are the
  // same as before.
  EXPECT_NE(Stamp("data/bree.dat"), stamp);
  EXPECT_EQ(dir.Read("data/bree.dat"), TownFile(bree));
}

TEST_F(TownEditorTest, NameTextAndSwitchesAreEditedAndSavedOnQuit) {
  WriteTowns({{6, 1, "bree"}});
  dir.Write("data/bree.dat", TownFile(TownBytes("Bree", "A town of men", 0, 7, 42)));
  keys.Type("1Archet\r").Type("3Hobbits near\r").Type("ch");
  EXPECT_FALSE(RunTownEditor());
  EXPECT_EQ(Text(19, 4, 26), "Archet" + std::string(20, ' '));
  EXPECT_EQ(Text(19, 9, 14), "Hobbits near  ");
  EXPECT_EQ(Text(19, 15, 3), "Yes");
  EXPECT_EQ(Text(19, 20, 3), "Yes");
  // The first run ended without q, so nothing was saved. Had it been, c and h would now turn their
  // switches off again.
  keys.Type("1Archet\r").Type("3Hobbits near\r").Type("chq");
  EXPECT_TRUE(RunTownEditor());
  RawTown expected = TownBytes("Bree", "A town of men", 0b10000100, 7, 42);
  // The new strings are put over the old ones because the save leaves the bytes behind a shorter
  // string alone. Hobbits near has 12 characters and the old text 13, so the final n stays at byte
  // 48.
  PutPString(&expected[0], "Archet");
  PutPString(&expected[35], "Hobbits near");
  EXPECT_EQ(dir.Read("data/bree.dat"), TownFile(expected));
}

// A number of 0 or more is stored; Enter alone keeps the number, whatever
// the entry before typed.
TEST_F(TownEditorTest, NumbersTakeZeroToNinetyNineAndRefuseNegatives) {
  WriteTowns({{6, 1, "bree"}});
  const RawTown bree = TownBytes("Bree", "", 0, 7, 42);
  struct Case {
    std::string_view typed;
    std::uint8_t i, j;
  };
  const Case cases[] = {
      {"i-5\r", 7, 42},     {"ixy\r", 7, 42}, {"i0\r", 0, 42}, {"i99\r", 99, 42},
      {"j$f\r", 7, 15},     {"i\r", 7, 42},  // nothing typed before: the number stays
      {"i12\rj\r", 12, 42},                  // J keeps its own number
      {"j3\ri\r", 7, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    dir.Write("data/bree.dat", TownFile(bree));
    keys.Type(c.typed).Type("q");
    EXPECT_TRUE(RunTownEditor());
    const std::vector<std::uint8_t> saved = dir.Read("data/bree.dat");
    // The size must be right before bytes 104 and 105 are read, so a short file stops the test
    // here.
    ASSERT_EQ(saved.size(), kTownBytes);
    EXPECT_EQ(saved[104], c.i);
    EXPECT_EQ(saved[105], c.j);
  }
  // Without Enter the entry is still open and the digit stands at the left of the field. Once
  // Enter is typed, the number is shown right-aligned in two places.
  keys.Type("i5");
  EXPECT_FALSE(RunTownEditor());
  EXPECT_EQ(Text(54, 13, 3), "5  ");  // typed over two blanked places
  keys.Type("i5\r");
  EXPECT_FALSE(RunTownEditor());
  EXPECT_EQ(Text(54, 13, 2), " 5");
}

TEST_F(TownEditorTest, AMissingTownFileCanBeCreatedWithTheDefaultTown) {
  WriteTowns({{6, 1, "bree"}});
  keys.Type("y");
  EXPECT_FALSE(RunTownEditor());
  // TownBytes is not used here, because a new town has zeros in the reserved bytes where that
  // function puts its filler. J also stays 0.
  RawTown expected{};
  PutPString(&expected[0], "DEFAULT");
  PutPString(&expected[35], "Dungeon");
  for (std::size_t flag = 0; flag < 8; ++flag) expected[96 + flag] = 1;
  expected[104] = 10;
  EXPECT_EQ(dir.Read("data/bree.dat"), TownFile(expected));
  EXPECT_EQ(Text(19, 4, 7), "DEFAULT");  // the same town shown again, from its file
  EXPECT_EQ(Text(19, 9, 7), "Dungeon");
  EXPECT_EQ(Text(54, 13, 2), "10");
}

TEST_F(TownEditorTest, WithoutCreatingTheTownTheSysopMovesOnOrLeaves) {
  WriteTowns({{6, 1, "bree"}, {4, 12, "minas"}});
  dir.Write("data/minas.dat", TownFile(TownBytes("Minas", "", 0, 1, 2)));
  keys.Type("n");
  EXPECT_FALSE(RunTownEditor());
  EXPECT_EQ(Line(1), "The record file for this town <bree.dat> was not found!");
  EXPECT_EQ(Line(2), "Would you like to create a default town {Y,n} ? > N");
  EXPECT_EQ(Line(3), "You will need to correct this problem before running Karnveld!");
  EXPECT_EQ(Line(4),
            "Make sure you are running the editor from the directory Karnveld is located!");
  EXPECT_EQ(Line(5), "Also verify the file <bree.dat> is located in the \\DATA directory!");
  EXPECT_EQ(Line(6), "Press any key to continue or ESC to exit.");
  EXPECT_EQ(AttributeAt(1, 1), kLightGrey);
  // After the refusal Escape leaves the editor, while any other key, such as the blank typed in
  // the next run, goes on to the next town.
  keys.Type("n").Press({key::Escape});
  EXPECT_TRUE(RunTownEditor());
  keys.Type("n ");
  EXPECT_FALSE(RunTownEditor());
  EXPECT_EQ(Text(19, 4, 5), "Minas");
  EXPECT_EQ(Text(5, 5, 29), "Cordinates  :   X : 4  Y : 12");
  EXPECT_FALSE(dir.Exists("data/bree.dat"));
}

TEST_F(TownEditorTest, ATownWithoutLinkNameLooksForDotDat) {
  WriteTowns({{0, 0, ""}});
  keys.Type("Y");
  EXPECT_FALSE(RunTownEditor());
  // The file name is the link name with .dat added, so an empty link name leaves only the
  // extension.
  EXPECT_EQ(dir.Read("data/.dat").size(), kTownBytes);
  EXPECT_EQ(Text(19, 4, 7), "DEFAULT");
}

TEST_F(TownEditorTest, ATownFileTooShortIsReportedAndSkipped) {
  WriteTowns({{6, 1, "bree"}, {4, 12, "minas"}});
  dir.Write("data/bree.dat", std::string(50, 'b'));
  dir.Write("data/minas.dat", TownFile(TownBytes("Minas", "", 0, 1, 2)));
  EXPECT_FALSE(RunTownEditor());
  EXPECT_EQ(Line(1).substr(0, 49), "The record file for this town <bree.dat> can not ");
  EXPECT_EQ(Line(2), "Press any key to continue or ESC to exit.");
  keys.Type("x");
  EXPECT_FALSE(RunTownEditor());
  EXPECT_EQ(Text(19, 4, 5), "Minas");
  // The short file keeps its 50 bytes: the editor neither fills it up to a full record nor
  // replaces it with the default town.
  EXPECT_EQ(dir.Read("data/bree.dat").size(), 50u);
}

TEST_F(TownEditorTest, WithoutAUsableMainMapOrTownsItSaysSoAndReturns) {
  struct Case {
    std::string_view name;
    std::function<void()> prepare;
    std::vector<std::string> lines;
  };
  // A map is 576 cells of 84 bytes, 48384 in all, so the second row is too long by a single byte.
  const Case cases[] = {
      {"no map", [] {}, {"Error: File MAP.DAT not Found.", "Press any key"}},
      {"wrong size",
       [this] { dir.Write("data/map.dat", std::string(84 * 576 + 1, 'm')); },
       {"Error: Map file <map.dat> is the wrong size!", "Press Any key"}},
      {"no towns",
       [this] { WriteMainMap(); },
       {"Error: No towns found on the map", "You will need to add one with the Map Editor first!",
        "Press Any key"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The map left by the row before is removed first, otherwise the row without a map would
    // depend on its place in the table.
    std::filesystem::remove(dir / "data/map.dat");
    c.prepare();
    // F1 is an extended key and must count as one key press at the prompt. If part of it were left
    // unread, Remaining would not be 0.
    keys.Extended(scan::F1);
    EXPECT_TRUE(RunTownEditor());
    EXPECT_EQ(keys.Remaining(), 0u);
    for (std::size_t line = 0; line < c.lines.size(); ++line) {
      EXPECT_EQ(Line(static_cast<int>(line) + 1), c.lines[line]);
    }
    EXPECT_EQ(AttributeAt(1, 1), kWhite);
  }
}

}  // namespace
}  // namespace kv::test
