// The map cell editor: the cross-hair and its edges, the keys that give a
// cell its kind, texts and look, the panels, and writing the map on Escape
// only when something changed.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "common/map_files.h"
#include "editor/commands.h"
#include "tests/editor/map_fixture.h"
#include "tests/support/file_size_limit.h"

namespace kv::test {
namespace {

// A text-mode attribute holds the background times 16 plus the foreground, so 64 is black on red
// (4 * 16 + 0).
constexpr std::uint8_t kCrossHair = 64;

// Each test scripts its keys first and then runs the editor on them. A script that leaves the map
// list with Q makes the run return true. One that ends earlier makes it return false, and the
// screen stays as the last key left it, which is how the tests look at open panels and at the
// grid.
class EditMapTest : public MapTest {
 protected:
  // Both maps start with the same template cells, so a test can tell which of the two files was
  // written. Start() fills the state that State() dereferences, so it has to run before any
  // command does.
  void SetUp() override {
    MapTest::SetUp();
    WriteMainMap();
    WriteList({{"Default Map", "map"}, {"Cave Lair", "cave"}});
    dir.Write("data/cave.dat", Bytes(TemplateCells()));
    Start();
  }
  // Opens the main map in the cell editor, then types the keys given.
  ScriptedKeys& OpenMainMap() { return keys.Type("E").Press({key::Enter}); }
  // Escape leaves the grid for the map list, saving if a cell changed, and Q then leaves the list.
  ScriptedKeys& LeaveAndQuit() { return keys.Press({key::Escape}).Type("Q"); }
  bool RunMapEditor() { return Run(MapEditor); }

  // Whether the cross-hair stands on a cell: its columns down the grid and
  // its row across it (under the kind name, which is written over it).
  bool CrossHairOn(int column, int row) const {
    // The vertical bar: a cell is three screen columns wide from column 4 and one row high from
    // row 2. Column 23 therefore covers screen columns 73 to 75, and row 23 is screen row 25.
    for (int screenRow = 2; screenRow <= 25; ++screenRow) {
      for (int part = 0; part < 3; ++part) {
        const int screenColumn = 4 + 3 * column + part;
        // The kind name takes 11 columns in row 3 or row 24, whichever half the cross-hair is not
        // in. Both places are left out whichever one is in use, so the vertical bar is not checked
        // there.
        const bool underKindName =
            (screenRow == 3 || screenRow == 24) && screenColumn >= 63 && screenColumn <= 73;
        if (!underKindName && AttributeAt(screenColumn, screenRow) != kCrossHair) return false;
      }
    }
    // The horizontal bar needs no such exception: with the cross-hair on screen row 3 the name
    // stands in row 24, and the other way round.
    for (int screenColumn = 4; screenColumn <= 75; ++screenColumn) {
      if (AttributeAt(screenColumn, row + 2) != kCrossHair) return false;
    }
    return true;
  }
  // Reads the saved file back through LoadMap. A failed load is recorded as a test failure and
  // yields a default cell, so that the error result is not dereferenced.
  MapCell CellOnDisk(std::string_view file, int column, int row) const {
    Expected<std::vector<MapCell>> cells = LoadMap(dir.str() + "\\" + std::string(file));
    EXPECT_TRUE(cells.ok());
    return cells.ok() ? (*cells)[MapCellIndex(column, row)] : MapCell();
  }
};

TEST_F(EditMapTest, TheCrossHairStartsTopLeftAndStopsAtTheEdges) {
  OpenMainMap().Type("48");
  EXPECT_FALSE(RunMapEditor());
  EXPECT_TRUE(CrossHairOn(0, 0));
  // Screen position (7, 3) is the first character of cell (1, 1), the nearest cell that neither
  // bar touches.
  EXPECT_NE(AttributeAt(7, 3), kCrossHair);
  EXPECT_EQ(Text(63, 24, 11), "Road       ");  // cell 0 of the template is a road
  EXPECT_EQ(AttributeAt(63, 24), kWhite + 16 * kRed);
  EXPECT_EQ(screen.At(77, 25), (Cell{'C', kWhite}));
  EXPECT_FALSE(screen.CursorVisible());

  // Thirty steps are more than the 23 from edge to edge, so the surplus ones must be ignored, not
  // wrapped round or saved up.
  OpenMainMap().Type(std::string(30, '6')).Type(std::string(30, '2'));
  EXPECT_FALSE(RunMapEditor());
  EXPECT_TRUE(CrossHairOn(23, 23));
  // At (23, 23) the 6 and the 2 do nothing, then 4 and 8 take one step each, which gives (22, 22).
  // Had the surplus steps been counted, these two would not show.
  OpenMainMap().Type(std::string(30, '6')).Type(std::string(30, '2')).Type("6248");
  EXPECT_FALSE(RunMapEditor());
  EXPECT_TRUE(CrossHairOn(22, 22));
}

// The arrow keys walk as 8, 2, 4 and 6; other cursor keys do nothing.
TEST_F(EditMapTest, TheArrowKeysWalkTheCrossHairAsTheDigitsDo) {
  // Right, Right, Down reaches (2, 1); the next two pairs cancel out, and the last three keys must
  // not move it.
  OpenMainMap().Extended(scan::Right).Extended(scan::Right).Extended(scan::Down);
  keys.Extended(scan::Right).Extended(scan::Left).Extended(scan::Down).Extended(scan::Up);
  keys.Extended(scan::PageDown).Extended(scan::End).Extended(scan::Delete);
  EXPECT_FALSE(RunMapEditor());
  EXPECT_TRUE(CrossHairOn(2, 1));
}

TEST_F(EditMapTest, TheInformationBoxChangesSidesBetweenScreenRowsTwelveAndThirteen) {
  // Ten steps down is map row 10, screen row 12, with the box still at the bottom. The eleventh
  // step reaches screen row 13 and sends the box to the top, out of the way of the cross-hair.
  OpenMainMap().Type(std::string(10, '2'));
  EXPECT_FALSE(RunMapEditor());
  EXPECT_EQ(screen.At(61, 23).character, 0xDA);
  EXPECT_EQ(screen.At(75, 25).character, 0xD9);
  EXPECT_TRUE(CrossHairOn(0, 10));
  OpenMainMap().Type(std::string(11, '2'));
  EXPECT_FALSE(RunMapEditor());
  EXPECT_TRUE(CrossHairOn(0, 11));
  EXPECT_EQ(screen.At(61, 2).character, 0xDA);
  EXPECT_EQ(Text(63, 3, 11), "Mountain   ");
  EXPECT_NE(screen.At(61, 23).character, 0xDA);
}

// Walking puts back the clean copy with the cross-hair moved: no cell but
// those of the two cross-hair columns and the kind name changes.
TEST_F(EditMapTest, MovingChangesOnlyWhatTheCrossHairCovers) {
  OpenMainMap();
  EXPECT_FALSE(RunMapEditor());
  // The image is a copy, so it survives the next run drawing on the same screen.
  const ScreenImage before = screen.SaveImage();
  OpenMainMap().Type("6");
  EXPECT_FALSE(RunMapEditor());
  int crossHairCells = 0;
  for (auto [column, row] : Differences(before, screen.SaveImage())) {
    // Screen columns 4 to 6 are the bar that was left and 7 to 9 the one now covered. Row 2 is not
    // expected among the differences, as the horizontal bar covers it before and after.
    if (column >= 4 && column <= 9 && row >= 3) {
      ++crossHairCells;
    } else {
      EXPECT_EQ(row, 24) << column;  // the kind name: a road became a mountain
      EXPECT_TRUE(column >= 63 && column <= 73) << column;
    }
  }
  // Two bars, three columns wide, over the 24 grid rows less the one shared with the horizontal
  // bar: 138 positions.
  EXPECT_EQ(crossHairCells, 2 * 3 * 23);
}

// Panels and menus left without a change, then Escape: the file is not
// touched.
TEST_F(EditMapTest, LeavingWithoutAChangeWritesNothing) {
  struct Case {
    std::string_view name;
    std::function<void(ScriptedKeys&)> keys;
  };
  const Case cases[] = {
      {"nothing", [](ScriptedKeys&) {}},
      {"F2 with an empty entry", [](ScriptedKeys& k) { k.Extended(scan::F2).Press({key::Enter}); }},
      {"F3", [](ScriptedKeys& k) { k.Extended(scan::F3).Type("2").Press({key::Escape}); }},
      {"details", [](ScriptedKeys& k) { k.Press({key::Enter}).Type("x"); }},
      {"help", [](ScriptedKeys& k) { k.Extended(scan::F1).Type("q").Press({key::Escape}); }},
      {"F4 then Enter", [](ScriptedKeys& k) { k.Extended(scan::F4).Press({key::Enter}); }},
      {"F4, Backspace, Escape",
       [](ScriptedKeys& k) {
         k.Extended(scan::F4).Press({key::Backspace, key::Escape});
       }},
      {"script file abandoned", [](ScriptedKeys& k) { k.Type("e").Press({key::Escape}); }},
      {"door abandoned", [](ScriptedKeys& k) { k.Type("1").Press({key::Escape}); }},
      {"no target map", [](ScriptedKeys& k) { k.Type("n").Press({key::Escape}); }},
      {"arrow keys", [](ScriptedKeys& k) { k.Extended(scan::Right).Extended(scan::Down); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The stamp is compared as well as the bytes, since saving an unchanged map again would leave
    // equal bytes and pass the second check alone.
    const FileStamp stamp = Stamp("data/map.dat");
    c.keys(OpenMainMap());
    LeaveAndQuit();
    EXPECT_TRUE(RunMapEditor());
    EXPECT_EQ(Stamp("data/map.dat"), stamp);
    EXPECT_EQ(dir.Read("data/map.dat"), Bytes(TemplateCells()));
  }
}

// A town with its file name, and a door whose look is drawn with F1, a
// colour chosen with Alt+F2 and a typed character.
TEST_F(EditMapTest, ATownAndADrawnDoorAreWrittenOnEscape) {
  OpenMainMap().Type("6").Type("T").Type("bree\r");
  keys.Type("2").Type("1").Type("1");
  // F1 takes 0xDA from the character set in the starting colour 15. Foreground 28 is 12 plus 16
  // for blinking, and background 1 adds 16, so the colour becomes 12 + 128 + 16 = 0x9C for the F2
  // character and the typed #. The colour change leaves the first glyph as it was.
  keys.Extended(scan::F1).Extended(scan::AltF2).Type("28\r1\r").Extended(scan::F2).Type("#\r");
  LeaveAndQuit();
  EXPECT_TRUE(RunMapEditor());
  std::vector<RawCell> expected = TemplateCells();
  // Cells are stored row by row, 24 to a row: index 1 is column 1 of row 0, and index 25 is the
  // cell below it. In a raw cell, byte 4 is the kind, byte 5 starts the text and byte 71 the link
  // name, both with a length byte first.
  RawCell& town = expected[1];
  town[4] = 0;
  PutPString(&town[71], "bree");
  SetLook(town, {{{4, 0x20}, {4, 0x2A}, {4, 0x20}}});
  RawCell& door = expected[25];
  door[4] = 11;
  PutPString(&door[5], "LOCKED");
  SetLook(door, {{{15, 0xDA}, {0x9C, 0xBF}, {0x9C, '#'}}});
  EXPECT_EQ(dir.Read("data/map.dat"), Bytes(expected));
}

TEST_F(EditMapTest, TheTownQuestionStandsInItsBox) {
  // The name is not finished with Enter, so the run ends with the question and its box still on
  // the screen.
  OpenMainMap().Type("T").Type("ab");
  EXPECT_FALSE(RunMapEditor());
  EXPECT_EQ(Text(10, 17, 49), "Enter Name of the Town Record File {No Extension}");
  EXPECT_EQ(Text(10, 18, 3), "ab ");
  EXPECT_EQ(screen.At(9, 16), (Cell{0xDA, 31}));
  EXPECT_EQ(screen.At(75, 19), (Cell{0xD9, 31}));
}

TEST_F(EditMapTest, KindKeysGiveTheStandardLookAndRedraw) {
  OpenMainMap().Type("w6m6s6f");
  LeaveAndQuit();
  EXPECT_TRUE(RunMapEditor());
  struct Expected {
    int column;
    CellKind kind;
  };
  for (const Expected& e : {Expected{0, CellKind::Water}, Expected{1, CellKind::Mountain},
                            Expected{2, CellKind::StartPoint}, Expected{3, CellKind::Forest}}) {
    MapCell cell = CellOnDisk("data\\map.dat", e.column, 0);
    EXPECT_EQ(cell.Kind(), e.kind);
    const CellKindInfo* info = FindCellKind(e.kind);
    ASSERT_TRUE(info != nullptr && info->standardLook);
    EXPECT_EQ(cell.Glyphs(), *info->standardLook);
    // In row 0 the cell index equals the column, so the template text carries the column number.
    EXPECT_EQ(cell.Text(), "text " + std::to_string(e.column));  // untouched
  }
  OpenMainMap().Type("i");
  EXPECT_FALSE(RunMapEditor());
  EXPECT_EQ(screen.At(4, 2), (Cell{0xDA, kCrossHair}));  // the new look drawn, under the cross-hair
  EXPECT_EQ(Text(63, 24, 11), "Inter-BBS  ");
}

TEST_F(EditMapTest, AScriptFileTakesItsTypeItsScriptAndItsLook) {
  struct Case {
    std::string_view typed;
    std::string_view text;
  };
  for (const Case& c :
       {Case{"1", "ONCE"}, Case{"2", "AUTO"}, Case{"3A dark cave\r", "A dark cave"}}) {
    SCOPED_TRACE(c.text);
    // The E that opens a map from the list makes a script file on the grid. Then come the script
    // type, its description for type 3 alone, the script name and the look. Each case edits the
    // cell the previous one saved, so nothing may linger from it.
    OpenMainMap().Type("E").Type(c.typed).Type("quest\r").Type("xy\r");
    LeaveAndQuit();
    EXPECT_TRUE(RunMapEditor());
    MapCell cell = CellOnDisk("data\\map.dat", 0, 0);
    EXPECT_EQ(cell.Kind(), CellKind::ScriptFile);
    EXPECT_EQ(cell.Text(), c.text);
    EXPECT_EQ(cell.LinkName(), "quest");
    // Only two characters are typed for the three slots, so the third glyph does not come from the
    // keys.
    EXPECT_EQ(cell.Glyphs(), (CellLook{Glyph{15, 'x'}, Glyph{15, 'y'}, Glyph{10, 0x9D}}));
  }
  OpenMainMap().Type("E3");
  EXPECT_FALSE(RunMapEditor());
  EXPECT_EQ(Text(32, 11, 14), "(1) Once A Day");
  EXPECT_EQ(Text(32, 14, 11), "(ESC) Abort");
  EXPECT_EQ(Text(10, 17, 59), "Enter the description of the encounter to pass to the user.");
}

TEST_F(EditMapTest, AnotherMapNamesItsTargetByNumberAndFile) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> list;
    std::string linkName, text;
  };
  const Case cases[] = {
      {{{"Default Map", "map"}, {"Cave Lair", "cave"}}, "1", "CAVE.DAT Cave Lair"},
      // The number is that of the first entry with the picked FileName,
      // and the text names that entry.
      {{{"Default Map", "map"}, {"Main Again", "map"}}, "0", "MAP.DAT Default Map"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    WriteList(c.list);
    // Down moves from the first entry to the second, which is the one picked in both cases.
    OpenMainMap().Type("N").Extended(scan::Down).Press({key::Enter}).Type("abc\r");
    LeaveAndQuit();
    EXPECT_TRUE(RunMapEditor());
    MapCell cell = CellOnDisk("data\\map.dat", 0, 0);
    EXPECT_EQ(cell.Kind(), CellKind::AnotherMap);
    EXPECT_EQ(cell.LinkName(), c.linkName);
    EXPECT_EQ(cell.Text(), c.text);
    EXPECT_EQ(cell.Glyphs(), (CellLook{Glyph{15, 'a'}, Glyph{15, 'b'}, Glyph{15, 'c'}}));
  }
}

TEST_F(EditMapTest, PickingATargetMapPutsBackTheGrid) {
  OpenMainMap();
  EXPECT_FALSE(RunMapEditor());
  const ScreenImage grid = screen.SaveImage();
  OpenMainMap().Type("N");
  EXPECT_FALSE(RunMapEditor());
  EXPECT_EQ(Text(20, 10, 43), "Use \x18\x19 keys to Select  [enter] Selects File");
  EXPECT_EQ(Text(20, 3, 11), "Default Map");
  // A saved image has two bytes per position, character then attribute, and so 160 per row. Row 25
  // starts at 24 * 160, and column 4 is 3 * 2 = 6 bytes further on.
  const Cell belowTheGrid{grid[24 * 160 + 6], grid[24 * 160 + 7]};
  EXPECT_EQ(screen.At(4, 25), belowTheGrid);  // row 25 untouched
  OpenMainMap().Type("N").Press({key::Escape});
  EXPECT_FALSE(RunMapEditor());
  EXPECT_EQ(screen.SaveImage(), grid);
}

TEST_F(EditMapTest, TheDetailsNameTheKindAndItsFiles) {
  struct Case {
    std::uint8_t kind;
    std::string_view text, linkName;
    std::vector<std::string> lines;  // rows 11 to 13 from column 5
  };
  // Kind 11 is named by its text, locked or open, and kind 77, which has no name, still shows the
  // bare label.
  const Case cases[] = {
      {0, "", "bree", {"Object: Town", "Town Data File : BREE.DAT", ""}},
      {1, "ONCE", "quest", {"Object: Script File", "Script File QUEST.DAT", "Type : ONCE"}},
      {9, "CAVE.DAT Cave Lair", "1", {"Object: Another Map", "CAVE.DAT Cave Lair", ""}},
      {10, "", "", {"Object: Starting Point", "", ""}},
      {11, "LOCKED", "", {"Object: Locked DOOR", "", ""}},
      {11, "OPEN", "", {"Object: Open DOOR", "", ""}},
      {13, "", "", {"Object: Dungeon Area", "", ""}},
      {77, "", "", {"Object:", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines[0]);
    std::vector<RawCell> cells = TemplateCells();
    cells[0][4] = c.kind;
    PutPString(&cells[0][5], c.text);
    PutPString(&cells[0][71], c.linkName);
    dir.Write("data/map.dat", Bytes(cells));
    OpenMainMap().Press({key::Enter});
    EXPECT_FALSE(RunMapEditor());
    for (int line = 0; line < 3; ++line) {
      std::string text = Text(5, 11 + line, 70);
      // For a blank line find_last_not_of gives npos, and adding 1 wraps it to 0, so the result is
      // the empty string.
      text = text.substr(0, text.find_last_not_of(' ') + 1);
      EXPECT_EQ(text, c.lines[static_cast<std::size_t>(line)]);
    }
    EXPECT_EQ(screen.At(4, 10), (Cell{0xDA, 31}));
    EXPECT_EQ(screen.At(75, 14), (Cell{0xD9, 31}));
  }
}

TEST_F(EditMapTest, TheHelpPanelStaysUntilEscape) {
  OpenMainMap().Extended(scan::F1).Type("xq").Extended(scan::F2);
  EXPECT_FALSE(RunMapEditor());
  EXPECT_EQ(Text(39, 7, 6), " Help ");
  EXPECT_EQ(Text(16, 8, 7), "(A)rena");
  EXPECT_EQ(Text(16, 20, 39), "(Enter) Verbose Listing of Current Area");
  EXPECT_EQ(Text(56, 14, 10), "Cross-Hair");
  OpenMainMap().Extended(scan::F1).Press({key::Escape});
  EXPECT_FALSE(RunMapEditor());
  EXPECT_TRUE(CrossHairOn(0, 0));
  EXPECT_EQ(Text(39, 7, 6).find("Help"), std::string::npos);
}

// The colour typed looks are drawn in, shown by the CLR sample.
TEST_F(EditMapTest, ChooseColourSetsForegroundBlinkAndBackground) {
  struct Case {
    std::string_view typed;
    std::uint8_t colour;
  };
  // Foregrounds 16 to 31 are the colours 0 to 15 blinking, which sets bit 7: 31 gives 15 + 128 =
  // 143 and 16 gives 128. Each run starts again from 15, so a case does not inherit the colour of
  // the one before.
  const Case cases[] = {
      {"31\r0\r", 143},                       // blinking white on black
      {"32\r31\r\r", 143},                    // 32 is asked again; no background counts as 0
      {"4\r1\r", 4 + 16},  {"16\r9\r", 128},  // a background above 7 counts as 0
      {"\r", 15},                             // no foreground keeps the colour
      {"x\r", 15},         {"-1\r12\r7\r", 12 + 7 * 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // The final 6 reaches the grid only when the questions have taken just the keys meant for
    // them. After an empty foreground, for instance, no background may be asked for.
    OpenMainMap().Extended(scan::F2).Type(c.typed).Type("6");
    EXPECT_FALSE(RunMapEditor());
    EXPECT_EQ(AttributeAt(77, 25), c.colour);
    EXPECT_TRUE(CrossHairOn(1, 0));
  }
  OpenMainMap().Extended(scan::F2).Type("32\r");
  EXPECT_FALSE(RunMapEditor());
  EXPECT_EQ(Text(22, 17, 41), "Please Select Foreground Color (0-31):   ");
  // The prompt fills columns 22 to 59 and a blank follows, so the entry starts at 61. The refused
  // 32 has been wiped from it.
  EXPECT_EQ(screen.CursorColumn(), 61);
  EXPECT_EQ(screen.CursorRow(), 17);
  EXPECT_EQ(screen.At(64, 9), (Cell{'3', 15 + 128}));  // 31 in its colour
}

TEST_F(EditMapTest, AColourOf31DrawsBlinkingWhiteIntoTheLook) {
  OpenMainMap().Extended(scan::F2).Type("31\r0\r").Extended(scan::F4).Type("x\r");
  LeaveAndQuit();
  EXPECT_TRUE(RunMapEditor());
  const RawCell original = TemplateCell(0);
  // Only the first slot was typed. The others keep their attributes as well as their characters,
  // stored as pairs, attribute first, in bytes 67 to 70.
  EXPECT_EQ(CellOnDisk("data\\map.dat", 0, 0).Glyphs(),
            (CellLook{Glyph{143, 'x'}, Glyph{original[67], original[68]},
                      Glyph{original[69], original[70]}}));
}

TEST_F(EditMapTest, TheCharacterSetMarkWalksRoundAndF1To10TypeFromTheSet) {
  // From set 1, Up wraps to 15, the second Up gives 14 and Down returns to 15. Set n stands in row
  // n + 6, so the mark is in row 21 and its place in row 7 is blank.
  OpenMainMap().Extended(scan::F3).Extended(scan::Up).Extended(scan::Up).Extended(scan::Down);
  EXPECT_FALSE(RunMapEditor());
  EXPECT_EQ(Text(58, 21, 10), "<--Current");
  EXPECT_EQ(AttributeAt(58, 21) & 0x0F, kYellow);
  EXPECT_EQ(Text(58, 7, 10), std::string(10, ' '));
  EXPECT_EQ(screen.At(19, 7).character, 0xDA);   // set 1, F1
  EXPECT_EQ(screen.At(55, 21).character, 0x9A);  // set 15, F10
  // The digits walk the mark too: 8 wraps from set 1 to 15, then three times 2 gives 1, 2 and 3,
  // and Enter takes set 3.
  OpenMainMap().Extended(scan::F3).Type("8222").Press({key::Enter}).Extended(scan::F4);
  EXPECT_FALSE(RunMapEditor());
  EXPECT_EQ(screen.At(20, 10).character, 0xD5);  // set 3
  EXPECT_EQ(screen.At(66, 10).character, 0xD1);
  EXPECT_EQ(Text(62, 10, 4), "F10=");
  // Here 2 moves the mark to set 2 and Escape closes the panel. The set stays chosen, and F10 then
  // types from it into the look still being drawn.
  OpenMainMap().Extended(scan::F4).Extended(scan::AltF3).Type("2\x1b").Extended(scan::F10);
  EXPECT_FALSE(RunMapEditor());
  EXPECT_EQ(screen.At(38, 6), (Cell{0xCB, 15}));  // set 2, F10
  EXPECT_EQ(screen.At(53, 7), (Cell{0xCB, 15}));
  EXPECT_EQ(screen.At(20, 10).character, 0xC9);  // the key row rewritten for set 2
  EXPECT_EQ(Text(17, 4, 51), " Alt-F2 Change Colors  Alt-F3 Change Character Set ");
}

TEST_F(EditMapTest, BackspaceInALookStepsBackAndUntypedSlotsKeepTheirCharacters) {
  // Backspace takes back the b, so c fills the second slot and d the third; e and f find no free
  // slot and are dropped.
  OpenMainMap().Extended(scan::F4).Type("ab").Press({key::Backspace}).Type("cdef\r");
  LeaveAndQuit();
  EXPECT_TRUE(RunMapEditor());
  EXPECT_EQ(CellOnDisk("data\\map.dat", 0, 0).Glyphs(),
            (CellLook{Glyph{15, 'a'}, Glyph{15, 'c'}, Glyph{15, 'd'}}));
  OpenMainMap().Extended(scan::F4).Type("zq").Press({key::Backspace});
  EXPECT_FALSE(RunMapEditor());
  // The look is shown twice, downwards from (38, 6) and across from (53, 7). Taking back the q
  // must blank the second slot in both.
  EXPECT_EQ(screen.At(38, 7).character, ' ');
  EXPECT_EQ(screen.At(54, 7).character, ' ');
  EXPECT_EQ(screen.At(53, 7), (Cell{'z', 15}));
  OpenMainMap().Extended(scan::F4).Type("z\r");
  LeaveAndQuit();
  EXPECT_TRUE(RunMapEditor());
  // The c and d are those saved by the first run, as only the first slot is typed this time.
  EXPECT_EQ(CellOnDisk("data\\map.dat", 0, 0).Glyphs(),
            (CellLook{Glyph{15, 'z'}, Glyph{15, 'c'}, Glyph{15, 'd'}}));
}

TEST_F(EditMapTest, AWallTakesADrawnLookAndTheOtherMapIsEditedToo) {
  // Down picks the second list entry, the cave. Three steps right lead to cell 3, where 0 makes
  // the wall, kind 12.
  keys.Type("E").Extended(scan::Down).Press({key::Enter}).Type("6660").Type("###\r");
  LeaveAndQuit();
  EXPECT_TRUE(RunMapEditor());
  std::vector<RawCell> expected = TemplateCells();
  expected[3][4] = 12;
  SetLook(expected[3], {{{15, '#'}, {15, '#'}, {15, '#'}}});
  EXPECT_EQ(dir.Read("data/cave.dat"), Bytes(expected));
  EXPECT_EQ(dir.Read("data/map.dat"), Bytes(TemplateCells()));
}

// A failed save leaves the file as it was and lets the sysop go back to the
// map or leave without saving.
TEST_F(EditMapTest, AFailedSaveIsReportedAndTheFileKept) {
  // The map has to be changed first, as Escape would otherwise leave without trying to save.
  OpenMainMap().Type("R");
  keys.Press({key::Escape}).Type("x");     // the save fails; back to the map
  keys.Press({key::Escape, key::Escape});  // fails again; leave without saving
  keys.Type("Q");
  // The 576 cells take more than 71 bytes each, so a map cannot be written within 4096 bytes. The
  // limit applies in a child process, and what goes wrong there comes back as bits of its exit
  // code: 1 for an exception, such as a fatal stop, and 2 for keys left unread.
  int code = InChildWithFileSizeLimit(4096, [&] {
    int failures = 0;
    try {
      MapEditor(State());
    } catch (...) {
      failures |= 1;
    }
    if (keys.Remaining() != 0) failures |= 2;
    return failures;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(dir.Read("data/map.dat"), Bytes(TemplateCells()));
  std::size_t entries = 0;
  for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(dir / "data")) ++entries;
  EXPECT_EQ(entries, 4u);  // editor.dat, mapcfg.dat, map.dat, cave.dat: no temporary left
}

}  // namespace
}  // namespace kv::test
