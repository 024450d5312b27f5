// The map editor's menu, the map list with Insert and Delete, loading or
// creating a map from the template, and showing a map.
#include <gtest/gtest.h>

#include "editor/commands.h"
#include "platform/host_path.h"
#include "tests/editor/map_fixture.h"

namespace kv::test {
namespace {

// Runs the map editor on a directory holding the main map, which also serves as the template for
// new ones. SetUp writes no map list, so a test that needs one calls WriteList first. Many tests
// let the keys run out on purpose: the editor stops at a prompt, and the screen and files are
// checked as they stand at that moment.
class MapEditorTest : public MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    WriteMainMap();
    Start();
  }
  // True when the editor returned, false when the keys ran out while it waited. A test that
  // expects false is looking at the screen of that wait.
  bool RunMapEditor() { return Run(MapEditor); }
  bool ScreenHolds(std::string_view text) const {
    // For messages whose row does not matter to the test.
    for (int row = 1; row <= kScreenRows; ++row) {
      if (screen.RowText(row).find(text) != std::string::npos) return true;
    }
    return false;
  }
  void ExpectEntryOnLine(int line, std::string_view referenceName, std::string_view fileName) {
    EXPECT_EQ(Text(20, 2 + line, static_cast<int>(referenceName.size()) + 2),
              std::string(referenceName) + "  ")
        << "line " << line;
    EXPECT_EQ(Text(48, 2 + line, static_cast<int>(fileName.size())), fileName) << "line " << line;
    EXPECT_EQ(AttributeAt(20, 2 + line), 48);
  }
  void ExpectSelectedLine(int line) {
    // The selection is read from the cursor, which stands at the start of the chosen line.
    EXPECT_EQ(screen.CursorColumn(), 20);
    EXPECT_EQ(screen.CursorRow(), 2 + line);
  }
};

TEST_F(MapEditorTest, TheMenuOffersItsThreeEntries) {
  // x is not on the menu and is passed over, q leaves. The ? below is passed over too, which
  // leaves the menu waiting with its screen intact.
  keys.Type("xq");
  EXPECT_TRUE(RunMapEditor());
  EXPECT_EQ(keys.Remaining(), 0u);
  keys.Type("?");
  EXPECT_FALSE(RunMapEditor());
  EXPECT_EQ(Line(1), "                                 Karnveld Map Editor");
  EXPECT_EQ(AttributeAt(34, 1), kRed);
  EXPECT_EQ(AttributeAt(43, 1), kWhite);
  EXPECT_EQ(Line(3), "                             (D)isplay Map");
  EXPECT_EQ(Line(4), "                             (E)dit object at coordinates");
  EXPECT_EQ(Line(5), "                             (Q)uit");
  // 29 blanks and the bracket come first, so column 31 is the Q.
  EXPECT_EQ(AttributeAt(31, 5), kLightMagenta);
  EXPECT_EQ(Line(24), "Please Enter Selection >");
  EXPECT_EQ(AttributeAt(1, 24), kLightGreen);
  EXPECT_EQ(AttributeAt(24, 24), kGreen);
}

// Creating a missing map fills every cell of the template, keeping its
// Position, Text, LinkName and reserved bytes.
TEST_F(MapEditorTest, ANewMapIsTheTemplateFilledWithDungeonOrForest) {
  struct Fill {
    char key;
    std::uint8_t kind, attribute, character;
  };
  for (const Fill& fill : {Fill{'F', 3, 10, 0x9D}, Fill{'D', 13, 7, 0x20}}) {
    SCOPED_TRACE(fill.key);
    // The first pass has created the file. Without removing it, the second would load it and ask
    // for no fill.
    std::filesystem::remove(dir / "data/woods.dat");
    WriteList({{"Default Map", "map"}, {"Dark Woods", "woods"}});
    keys.Type("E")
        .Extended(scan::Down)
        .Press({key::Enter})
        .Type("y")
        .Type(std::string(1, fill.key));
    // Escape leaves the new map, Q the menu.
    keys.Press({key::Escape}).Type("Q");
    EXPECT_TRUE(RunMapEditor());
    // The expected file starts as the template and changes only the kind in byte 4 and the three
    // attribute and character pairs of the look. A comparison of the whole file then covers the
    // bytes that must be carried over.
    std::vector<RawCell> expected = TemplateCells();
    for (RawCell& cell : expected) {
      cell[4] = fill.kind;
      SetLook(cell, {{{fill.attribute, fill.character},
                      {fill.attribute, fill.character},
                      {fill.attribute, fill.character}}});
    }
    EXPECT_EQ(dir.Read("data/woods.dat"), Bytes(expected));
    // Making a map from the main one must not write to it.
    EXPECT_EQ(dir.Read("data/map.dat"), Bytes(TemplateCells()));
  }
}

TEST_F(MapEditorTest, CreatingAMapAsksFirstAndNoLeavesNothing) {
  WriteList({{"Default Map", "map"}, {"Dark Woods", "woods"}});
  // After n the editor is back at its menu and finds no key, so the run ends there, not at a fill
  // question.
  keys.Type("D").Extended(scan::Down).Press({key::Enter}).Type("n");
  EXPECT_FALSE(RunMapEditor());  // back at the menu
  EXPECT_FALSE(dir.Exists("data/woods.dat"));
  // This run stops at the fill question. Its rows can be read while nothing has been created.
  keys.Type("D").Extended(scan::Down).Press({key::Enter}).Type("Y");
  EXPECT_FALSE(RunMapEditor());
  EXPECT_EQ(Line(1), "File not Found \"WOODS.DAT\"");
  EXPECT_EQ(Line(2), "Create New Map {y,n} > Y");
  EXPECT_EQ(Line(3), "Please Enter Fill Character to use for the map");
  EXPECT_EQ(Line(4), "(D)ungeon");
  EXPECT_EQ(Line(5), "(F)orest");
  EXPECT_EQ(Line(6), "Please Enter Your Selection {D,F} >");
  EXPECT_EQ(AttributeAt(1, 1), kGreen);
}

// A map file that is there but cannot be read is not offered for creation:
// a new map would replace it.
TEST_F(MapEditorTest, AnUnreadableMapIsReportedAndLeftAlone) {
  WriteList({{"Default Map", "map"}, {"Dark Woods", "woods"}});
  // A directory in the map's place exists but cannot be read as a file, whatever the user's
  // permissions. A file without read permission would still open for root.
  dir.MakeDir("data/woods.dat");
  keys.Type("E").Extended(scan::Down).Press({key::Enter});
  EXPECT_FALSE(RunMapEditor());
  EXPECT_EQ(Line(1).substr(0, 12), "Cannot read ");
  EXPECT_EQ(Line(2), "Press a Key >");
  // y answers "Press a Key" and q then leaves the menu. Had the editor offered to create the map,
  // y would have accepted it.
  keys.Type("E").Extended(scan::Down).Press({key::Enter}).Type("yq");
  EXPECT_TRUE(RunMapEditor());
  EXPECT_TRUE(std::filesystem::is_directory(dir / "data/woods.dat"));
}

TEST_F(MapEditorTest, ACorruptMainMapOrTemplateIsAFatalStop) {
  struct Case {
    std::string_view name;
    bool woods;                 // woods.dat is chosen (else the main map)
    std::size_t woodsBytes;     // 0: no woods.dat
    std::size_t templateBytes;  // 0: no map.dat
    std::string_view line;
  };
  // A sound map has 24 by 24 cells of 84 bytes, 576 in all; 575 and 577 are one cell short and one
  // over. In the first row the main map itself is opened. In the other two woods.dat is missing,
  // and the main map fails when it is needed as the template.
  const Case cases[] = {
      {"corrupt main map", false, 0, 84 * 575, "FATAL ERROR! Deafult \"MAP.DAT\" is Corrupt!"},
      {"missing template", true, 0, 0, "FATAL ERROR! Deafult \"MAP.DAT\" File not Found!"},
      {"corrupt template", true, 0, 84 * 577, "FATAL ERROR! Deafult \"MAP.DAT\" is Corrupt!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both files are removed first, so a size of 0 in the table leaves that file absent.
    std::filesystem::remove(dir / "data/woods.dat");
    std::filesystem::remove(dir / "data/map.dat");
    if (c.woodsBytes != 0) dir.Write("data/woods.dat", std::string(c.woodsBytes, 'w'));
    if (c.templateBytes != 0) dir.Write("data/map.dat", std::string(c.templateBytes, 'm'));
    WriteList({{"Default Map", "map"}, {"Dark Woods", "woods"}});
    keys.Type("E");
    if (c.woods) keys.Extended(scan::Down);
    // YF answers the questions about creating and filling a map. The main map's case stops before
    // it reads them, so leftover keys are read away at the end of the pass, or they would go to
    // the next case.
    keys.Press({key::Enter}).Type("YF");
    try {
      RunMapEditor();
      // ADD_FAILURE does not return, so the remaining cases still run.
      ADD_FAILURE() << "the editor went on";
    } catch (const ProgramEnded& ended) {
      EXPECT_EQ(ended.exitCode, 0);
    }
    EXPECT_TRUE(ScreenHolds(c.line));
    // A creation that failed for want of a sound template must leave no half-made map.
    EXPECT_EQ(dir.Exists("data/woods.dat"), c.woodsBytes != 0);
    if (c.woodsBytes != 0) {
      EXPECT_EQ(dir.Read("data/woods.dat").size(), c.woodsBytes);
    }
    while (keys.Remaining() > 0) keys.ReadKey();
  }
}

TEST_F(MapEditorTest, ACorruptMapBesideTheMainOneIsReportedAndTheEditorGoesOn) {
  // The main map has its full 576 cells and the woods one fewer. Only the fault in the main map
  // stops the program; another map's is reported and the menu comes back.
  dir.Write("data/map.dat", std::string(84 * 576, 'm'));
  dir.Write("data/woods.dat", std::string(84 * 575, 'w'));
  WriteList({{"Default Map", "map"}, {"Dark Woods", "woods"}});
  // The space answers the prompt, Q then leaves the menu.
  keys.Type("E").Extended(scan::Down).Press({key::Enter}).Type(" Q");
  EXPECT_TRUE(RunMapEditor());  // a key, then the menu again
  keys.Type("E").Extended(scan::Down).Press({key::Enter});
  EXPECT_FALSE(RunMapEditor());
  EXPECT_EQ(Line(1),
            "Cannot use " + DisplayPath(State().Path("data\\woods.dat")) + ": corrupt file");
  EXPECT_EQ(Line(3), "Press a Key >");
  // The file keeps its wrong size: it is neither repaired nor replaced.
  EXPECT_EQ(dir.Read("data/woods.dat").size(), 84u * 575);
}

TEST_F(MapEditorTest, TheListIsDrawnInItsBoxWithShadowAndHelpLine) {
  WriteList({{"Default Map", "map"}, {"Dark Woods", "woods"}});
  keys.Type("D");
  EXPECT_FALSE(RunMapEditor());
  EXPECT_EQ(Text(20, 1, 41), "Map Reference Name          Map File Name");
  // The frame runs from column 19 to 61 and row 2 to 8, which leaves 41 columns and five rows
  // inside, one row for each list line. The characters are code page 437 double lines.
  EXPECT_EQ(screen.At(19, 2).character, 0xC9);
  EXPECT_EQ(screen.At(61, 8).character, 0xBC);
  EXPECT_EQ(screen.At(40, 2).character, 0xCD);
  EXPECT_EQ(screen.At(19, 5).character, 0xBA);
  EXPECT_EQ(AttributeAt(19, 2), 62);
  // The shadow lies one column right of the frame and one row below it, and starts one cell in at
  // the top and at the left, so cell 19,9 stays blank.
  for (int row = 3; row <= 8; ++row) EXPECT_EQ(screen.At(62, row), (Cell{0xB2, 112}));
  for (int column = 20; column <= 62; ++column) EXPECT_EQ(screen.At(column, 9), (Cell{0xB2, 112}));
  EXPECT_EQ(screen.At(61, 9).character, 0xB2);
  EXPECT_EQ(screen.At(19, 9).character, ' ');
  ExpectEntryOnLine(1, "Default Map", "MAP.DAT");
  ExpectEntryOnLine(2, "Dark Woods", "WOODS.DAT");
  EXPECT_EQ(AttributeAt(60, 5), 48);  // the inside of the box, even without an entry
  // The two control codes are the up and down arrows of code page 437.
  EXPECT_EQ(
      Text(1, 25, 79),
      " Use \x18\x19 keys to Select   [enter] Selects File  [ins] New Map  [del] Deletes Map");
  EXPECT_EQ(AttributeAt(1, 25), kYellow);
  ExpectSelectedLine(1);
}

TEST_F(MapEditorTest, ListsPageByFive) {
  WriteList({{"One", "m1"}, {"Two", "m2"}, {"Three", "m3"}, {"Four", "m4"}, {"Five", "m5"}});
  keys.Type("D");
  for (int i = 0; i < 6; ++i) keys.Extended(scan::Down);
  EXPECT_FALSE(RunMapEditor());
  ExpectEntryOnLine(1, "One", "M1.DAT");
  ExpectEntryOnLine(5, "Five", "M5.DAT");
  ExpectSelectedLine(5);  // Down on the fifth line of the only page does nothing

  WriteList({{"One", "m1"},
             {"Two", "m2"},
             {"Three", "m3"},
             {"Four", "m4"},
             {"Five", "m5"},
             {"Six", "m6"}});
  keys.Type("D");
  for (int i = 0; i < 6; ++i) keys.Extended(scan::Down);
  EXPECT_FALSE(RunMapEditor());
  ExpectEntryOnLine(1, "Six", "M6.DAT");
  // Row 4 held "Two" on the first page and must be blank across the whole width of the box.
  EXPECT_EQ(Text(20, 4, 41), std::string(41, ' '));
  ExpectSelectedLine(1);

  keys.Type("D");
  for (int i = 0; i < 5; ++i) keys.Extended(scan::Down);
  keys.Extended(scan::Up);
  EXPECT_FALSE(RunMapEditor());
  ExpectEntryOnLine(1, "One", "M1.DAT");
  ExpectSelectedLine(1);
}

// Page Down shows the next page, or on the last one selects its last
// entry; Page Up shows the page before, or on the first selects line 1.
TEST_F(MapEditorTest, PageUpAndPageDownPageTheList) {
  // Twelve maps make three pages: 1 to 5, 6 to 10, and 11 with 12.
  std::vector<std::pair<std::string, std::string>> maps;
  for (int n = 1; n <= 12; ++n) {
    std::string number = std::to_string(n);
    maps.push_back({std::string("Map ").append(number), std::string("m").append(number)});
  }
  struct Case {
    std::vector<int> scanCodes;
    std::string_view firstLine;
    int selectedLine;
  };
  const Case cases[] = {
      {{scan::PageDown}, "Map 6", 1},
      {{scan::PageDown, scan::PageDown}, "Map 11", 1},
      {{scan::PageDown, scan::PageDown, scan::PageDown}, "Map 11", 2},
      {{scan::PageDown, scan::PageDown, scan::PageUp}, "Map 6", 1},
      {{scan::Down, scan::Down, scan::PageUp}, "Map 1", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scanCodes.size());
    WriteList(maps);
    keys.Type("D");
    for (int scanCode : c.scanCodes) keys.Extended(scanCode);
    EXPECT_FALSE(RunMapEditor());
    EXPECT_EQ(Text(20, 3, static_cast<int>(c.firstLine.size())), c.firstLine);
    ExpectSelectedLine(c.selectedLine);
  }
}

TEST_F(MapEditorTest, InsertAndDeleteDoNothingWhenChoosingForDisplay) {
  WriteList({{"Default Map", "map"}, {"Dark Woods", "woods"}});
  const std::vector<std::uint8_t> list = dir.Read("data/mapcfg.dat");
  keys.Type("D").Extended(scan::Down);
  EXPECT_FALSE(RunMapEditor());
  // The screen after Down alone is the measure: Insert and Delete after the same Down must leave
  // every cell as it was.
  const ScreenImage shown = screen.SaveImage();
  keys.Type("D").Extended(scan::Down).Extended(scan::Insert).Extended(scan::Delete);
  EXPECT_FALSE(RunMapEditor());
  EXPECT_EQ(screen.SaveImage(), shown);
  ExpectSelectedLine(2);
  EXPECT_EQ(dir.Read("data/mapcfg.dat"), list);
  EXPECT_TRUE(dir.Exists("data/map.dat"));
}

TEST_F(MapEditorTest, InsertAppendsTheNewMapAndChoosesIt) {
  WriteList({{"Default Map", "map"}});
  // Enter takes the capital Y of the prompt, and the two names end with Enter each. The n then
  // refuses to create the data file, yet the new entry stays in the list.
  keys.Type("E").Extended(scan::Insert).Press({key::Enter}).Type("Cave Lair\rcave\r").Type("n");
  keys.Type("q");
  EXPECT_TRUE(RunMapEditor());
  std::vector<std::uint8_t> expected = MapList({{"Default Map", "map"}});
  // The bytes around the two names must be zero, so the entry is compared with a zeroed one.
  std::array<std::uint8_t, kEntryBytes> added{};
  PutPString(&added[4], "Cave Lair");
  PutPString(&added[30], "cave");
  expected.insert(expected.end(), added.begin(), added.end());
  EXPECT_EQ(dir.Read("data/mapcfg.dat"), expected);

  // A further Insert is stopped after its answer so that the prompt can be read; neither this run
  // nor the next may change the list.
  keys.Type("E").Extended(scan::Insert).Type("Y");
  EXPECT_FALSE(RunMapEditor());
  EXPECT_EQ(Text(20, 10, 26), "Create A New Map {Y,n} > Y");
  EXPECT_EQ(AttributeAt(20, 10), kLightGreen);
  keys.Type("E").Extended(scan::Insert).Type("N");
  EXPECT_FALSE(RunMapEditor());
  EXPECT_EQ(Text(20, 10, 4), "    ");  // the list drawn again
  EXPECT_EQ(dir.Read("data/mapcfg.dat"), expected);
}

TEST_F(MapEditorTest, DeleteRemovesTheEntryAndOnRequestItsDataFile) {
  struct Case {
    char deleteFile;
    bool fileLeft;
  };
  for (const Case& c : {Case{'Y', false}, Case{'N', true}}) {
    SCOPED_TRACE(c.deleteFile);
    WriteList({{"Default Map", "map"}, {"Dark Woods", "woods"}, {"Cave Lair", "cave"}});
    // Written again for each pass, since the first one deletes it.
    dir.Write("data/woods.dat", Bytes(TemplateCells()));
    keys.Type("E")
        .Extended(scan::Down)
        .Extended(scan::Delete)
        .Type("y")
        .Type(std::string(1, c.deleteFile));
    EXPECT_FALSE(RunMapEditor());
    ExpectEntryOnLine(1, "Default Map", "MAP.DAT");
    ExpectEntryOnLine(2, "Cave Lair", "CAVE.DAT");
    ExpectSelectedLine(1);
    EXPECT_EQ(dir.Read("data/mapcfg.dat"),
              MapList({{"Default Map", "map"}, {"Cave Lair", "cave"}}));
    EXPECT_EQ(dir.Exists("data/woods.dat"), c.fileLeft);
  }
  WriteList({{"Default Map", "map"}, {"Dark Woods", "woods"}});
  // The run stops at the question about the data file. "Deleted" is already on the screen, but the
  // list is not yet written: the next run still finds Dark Woods in it, and the final check reads
  // both entries.
  keys.Type("E").Extended(scan::Down).Extended(scan::Delete).Type("Y");
  EXPECT_FALSE(RunMapEditor());
  EXPECT_EQ(Text(20, 10, 38), "Delete Map Record Dark Woods {y,n} > Y");
  EXPECT_EQ(Text(20, 11, 7), "Deleted");
  EXPECT_EQ(Text(20, 12, 51), "Delete Map Data File From Disk \"WOODS.DAT\" {y,n} > ");
  keys.Type("E").Extended(scan::Down).Extended(scan::Delete).Type("N");
  EXPECT_FALSE(RunMapEditor());
  ExpectEntryOnLine(2, "Dark Woods", "WOODS.DAT");
  ExpectSelectedLine(2);
  EXPECT_EQ(dir.Read("data/mapcfg.dat"),
            MapList({{"Default Map", "map"}, {"Dark Woods", "woods"}}));
}

// A template cell turned into one of kind Another Map that leads to a map number.
RawCell LinkCell(std::size_t n, std::string_view target) {
  RawCell cell = TemplateCell(n);
  // Byte 4 is the kind, as in the fill test, and byte 71 begins the target, a map number kept as
  // text.
  cell[4] = 9;
  PutPString(&cell[71], target);
  return cell;
}

// Deleting an entry moves the later maps up by one place: the cells that
// lead to them are renumbered in every map file, those that lead to the
// deleted map are listed first and the sysop is asked.
TEST_F(MapEditorTest, DeletingAMapRenumbersTheCellsThatLeadPastIt) {
  struct Case {
    const char* what;
    std::string answer;  // to "Delete the map all the same"
    bool deleted;
  };
  for (const Case& c : {Case{"yes", "yy", true}, Case{"no", "n", false}}) {
    SCOPED_TRACE(c.what);
    // Links count maps from 0: the main map is 0, the woods 1, the cave 2 and the lake 3. With the
    // woods gone, 2 becomes 1 and 3 becomes 2. Both files hold links, so a renumbering of one file
    // alone would be noticed.
    std::vector<RawCell> main = TemplateCells(), cave = TemplateCells();
    main[5] = LinkCell(5, "2");    // to the cave
    main[30] = LinkCell(30, "3");  // to the lake
    main[31] = LinkCell(31, "1");  // to the woods, which go
    cave[7] = LinkCell(7, "3");
    dir.Write("data/map.dat", Bytes(main));
    dir.Write("data/cave.dat", Bytes(cave));
    dir.Write("data/woods.dat", Bytes(TemplateCells()));
    // The lake is listed without a data file, and the deletion must still go through.
    WriteList(
        {{"Default Map", "map"}, {"Dark Woods", "woods"}, {"Cave Lair", "cave"}, {"Lake", "lake"}});
    const std::vector<std::uint8_t> list = dir.Read("data/mapcfg.dat");
    // This run stops at the question, so the list of leading cells can be read before anything is
    // deleted.
    keys.Type("E").Extended(scan::Down).Extended(scan::Delete).Type("y");
    EXPECT_FALSE(RunMapEditor());
    EXPECT_EQ(Text(20, 11, 39), "1 Another Map cell(s) lead to this map:");
    // Cell 31 is 24 + 7 in a map 24 wide: column 7 of row 1, both counted from 0.
    EXPECT_EQ(Text(22, 12, 22), "MAP.DAT   X : 7  Y : 1");
    EXPECT_EQ(Text(20, 14, 36), "Delete the map all the same {y,n} > ");
    // The first y confirms the entry. In the yes case one more y accepts the leading cells and the
    // last deletes woods.dat; in the no case n stops everything.
    keys.Type("E").Extended(scan::Down).Extended(scan::Delete).Type("y" + c.answer);
    EXPECT_FALSE(RunMapEditor());
    if (c.deleted) {
      main[5] = LinkCell(5, "1");
      main[30] = LinkCell(30, "2");
      cave[7] = LinkCell(7, "2");
      EXPECT_EQ(dir.Read("data/mapcfg.dat"),
                MapList({{"Default Map", "map"}, {"Cave Lair", "cave"}, {"Lake", "lake"}}));
    } else {
      EXPECT_EQ(dir.Read("data/mapcfg.dat"), list);
    }
    // In the no case these are the files as written at the start, so a refusal must come before
    // any cell is renumbered.
    EXPECT_EQ(dir.Read("data/map.dat"), Bytes(main));  // the cell to the woods keeps its 1
    EXPECT_EQ(dir.Read("data/cave.dat"), Bytes(cave));
    EXPECT_EQ(dir.Exists("data/woods.dat"), !c.deleted);
  }
}

// An old list may name one file twice; deleting either entry keeps the
// file, which the other still names (here the main map itself).
TEST_F(MapEditorTest, AFileAnotherEntryNamesIsNeverDeleted) {
  // The two names differ in case but stand for one file, MAP.DAT, so the check for other users of
  // a file has to ignore case.
  WriteList({{"Default Map", "map"}, {"Main Again", "MAP"}});
  // Stops at the notice, while the list is still unwritten. In the second run the space answers
  // it, and only then is the entry gone.
  keys.Type("E").Extended(scan::Down).Extended(scan::Delete).Type("y");
  EXPECT_FALSE(RunMapEditor());
  EXPECT_EQ(Text(20, 12, 39), "MAP.DAT stays: map Default Map uses it.");
  EXPECT_EQ(dir.Read("data/mapcfg.dat"), MapList({{"Default Map", "map"}, {"Main Again", "MAP"}}));
  keys.Type("E").Extended(scan::Down).Extended(scan::Delete).Type("y ");
  EXPECT_FALSE(RunMapEditor());
  EXPECT_EQ(dir.Read("data/mapcfg.dat"), MapList({{"Default Map", "map"}}));
  EXPECT_EQ(dir.Read("data/map.dat"), Bytes(TemplateCells()));
}

// The first entry is the main map, from whose file every new map is made.
TEST_F(MapEditorTest, TheMainMapIsNeverDeleted) {
  WriteList({{"Default Map", "map"}, {"Dark Woods", "woods"}});
  const std::vector<std::uint8_t> list = dir.Read("data/mapcfg.dat");
  // The notice takes the place of the usual question about deleting the record.
  keys.Type("E").Extended(scan::Delete);
  EXPECT_FALSE(RunMapEditor());
  EXPECT_EQ(Text(20, 10, 46), "The main map is the template of every new map:");
  EXPECT_FALSE(ScreenHolds("Deleted"));
  EXPECT_FALSE(ScreenHolds("Delete Map Data File"));
  // On another entry these two answers would delete the record and its file. Here they must have
  // no such effect, and Escape and Q still find their way out.
  keys.Type("E").Extended(scan::Delete).Type("y").Type("y");
  keys.Press({key::Escape}).Type("Q");
  EXPECT_TRUE(RunMapEditor());
  EXPECT_EQ(dir.Read("data/mapcfg.dat"), list);
  EXPECT_EQ(dir.Read("data/map.dat"), Bytes(TemplateCells()));
}

TEST_F(MapEditorTest, WithoutTheListTheSysopIsToldAndTheMenuComesBack) {
  // SetUp made the main map but no mapcfg.dat, so opening the list fails.
  keys.Type("E");
  EXPECT_FALSE(RunMapEditor());
  EXPECT_TRUE(ScreenHolds("Error opening " + DisplayPath(State().Path("data\\mapcfg.dat"))));
  // The space dismisses the message, and Q shows that the menu is back.
  keys.Type("E").Type(" ").Type("Q");
  EXPECT_TRUE(RunMapEditor());
}

TEST_F(MapEditorTest, DisplayDrawsTheWholeMapAndWaitsForAKey) {
  WriteList({{"Default Map", "map"}});
  keys.Type("D").Press({key::Enter});
  EXPECT_FALSE(RunMapEditor());
  // A map cell is three characters wide and the first begins in column 4, so the ruler has a digit
  // over the middle of each: 0 in column 5, 1 in column 8.
  EXPECT_EQ(Text(1, 1, 11), "    0  1  2");
  EXPECT_EQ(Text(71, 1, 10), "2  3      ");
  EXPECT_EQ(AttributeAt(1, 1), 31);
  const std::vector<RawCell> cells = TemplateCells();
  for (int row = 0; row < 24; ++row) {
    // Only the last digit is shown: row 13 is numbered 3.
    const std::string rowNumber = std::to_string(row % 10);
    EXPECT_EQ(Text(1, row + 2, 3), " " + rowNumber + " ");
    EXPECT_EQ(AttributeAt(2, row + 2), 31);
    for (int column = 0; column < 24; ++column) {
      const RawCell& cell = cells[static_cast<std::size_t>(row * 24 + column)];
      for (int part = 0; part < 3; ++part) {
        // A cell's look starts at byte 65 as attribute then character, while Cell takes the
        // character first, hence the swap below. Part 2 of the cell at column 7, row 1 is bytes 69
        // and 70, shown in screen column 27, row 3.
        const auto at = static_cast<std::size_t>(65 + 2 * part);
        ASSERT_EQ(screen.At(4 + 3 * column + part, row + 2), (Cell{cell[at + 1], cell[at]}))
            << column << "," << row;
      }
    }
  }
  for (int row = 1; row <= 24; ++row) {
    // The last map cell ends in column 75, 4 + 3 * 23 + 2, and the rest of the row is filler.
    for (int column = 76; column <= 80; ++column)
      EXPECT_EQ(screen.At(column, row), (Cell{' ', 23}));
  }
  // The cursor is hidden while the map is shown and must be visible again once the editor has
  // returned.
  EXPECT_FALSE(screen.CursorVisible());
  keys.Type("D").Press({key::Enter}).Extended(scan::Right).Type("q");
  EXPECT_TRUE(RunMapEditor());  // the map waits for one key, cursor keys included
  EXPECT_TRUE(screen.CursorVisible());
}

}  // namespace
}  // namespace kv::test
