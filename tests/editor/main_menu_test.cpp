// Start-up, the main menu and quitting.
#include <gtest/gtest.h>

#include "common/game_settings.h"
#include "tests/editor/editor_fixture.h"

namespace kv::test {
namespace {

using MainMenuTest = EditorTest;

// With the game's copy removed and an installed path that does not exist, both lookups fail and
// StartEditor throws ProgramEnded instead of returning. The reasons must differ: file not found
// for the game's path, path not found for the installed one.
TEST_F(MainMenuTest, WithoutAnyScreenLibraryTheEditorSaysWhereItLookedAndEndsWithOne) {
  std::filesystem::remove(dir / "data/editor.dat");
  const std::string installed = (dir / "share/karnveld/editor.dat").string();
  try {
    StartEditor(screen, keys, random, installed);
    FAIL() << "the editor started";
  } catch (const ProgramEnded& ended) {
    EXPECT_EQ(ended.exitCode, 1);
  }
  EXPECT_EQ(Line(1), "File Not Found <editor.dat>");
  EXPECT_EQ(Line(2), "File Should be located in the Karnveld\\Data Directory!");
  EXPECT_EQ(Line(3), "Looked for " + dir.str() + "/data/editor.dat: file not found");
  EXPECT_EQ(Line(4), "and for " + installed + ": path not found");
  EXPECT_FALSE(dir.Exists("karnveld.cfg"));  // nothing is written
}

TEST_F(MainMenuTest, WithoutTheGamesScreenLibraryTheInstalledOneIsUsed) {
  std::filesystem::remove(dir / "data/editor.dat");
  // The installed path is the fallback once the game's own library is gone. Loading and drawing a
  // screen from it shows that the library was really opened, not just accepted by name.
  EditorState state = StartEditor(screen, keys, random, KARNVELD_SCREEN_LIBRARY);
  LoadScreen(state, "EDIT");
  DrawScreen(state);
  EXPECT_NE(Line(1).find("Karnveld Data Editor"), std::string::npos) << Line(1);
}

TEST_F(MainMenuTest, StartingCreatesTheSettingsAndTakesTheNameCopies) {
  EditorState& state = Start();
  ASSERT_TRUE(dir.Exists("karnveld.cfg"));
  EXPECT_EQ(dir.Read("karnveld.cfg").size(), GameSettings::kSize);
  // The prefix is the process's working directory plus one DOS separator: /tmp/g gives "/tmp/g\".
  // Start() therefore has to run with the game directory as current directory.
  EXPECT_EQ(state.gameDirPrefix, std::filesystem::current_path().string() + "\\");
  EXPECT_EQ(state.bbsName.Text(), state.settings.BbsName());
  EXPECT_EQ(state.sysopFirstName.Text(), state.settings.SysopFirstName());
  EXPECT_FALSE(state.upperCaseInput);
  EXPECT_EQ(Line(1), "");  // a cleared screen
}

// Runs the menu until the scripted keys run out, where the editor waits.
void RunUntilKeysRunOut(EditorState& state) {
  // The scripted keyboard ends the program with its own exit code when a key is read and none is
  // left. The screen stays as it was at that wait, so callers can check it afterwards. A menu that
  // returns has taken a quit key.
  try {
    RunMainMenu(state);
    FAIL() << "the menu returned";
  } catch (const ProgramEnded& ended) {
    EXPECT_EQ(ended.exitCode, ScriptedKeys::kScriptExhausted);
  }
}

void ExpectMainMenu(const TextScreen& screen) {
  // Columns count from 1 but the string from 0, so offset 50 is column 51.
  EXPECT_EQ(screen.RowText(1).substr(50, 5), "1.70 ");
  // The mask keeps the foreground colour; the background is the stored screen's affair.
  for (int column = 51; column <= 54; ++column)
    EXPECT_EQ(screen.At(column, 1).attribute & 0x0F, kYellow);
  EXPECT_EQ(screen.RowText(17).substr(33, 17), "(I)nter-BBS Setup");
  EXPECT_EQ(screen.At(34, 17).attribute, kGreen);
  EXPECT_EQ(screen.At(35, 17).attribute, kLightMagenta);
  EXPECT_EQ(screen.At(36, 17).attribute, kGreen);
  // The menu waits with the cursor here.
  EXPECT_EQ(screen.CursorColumn(), 57);
  EXPECT_EQ(screen.CursorRow(), 18);
}

TEST_F(MainMenuTest, DrawsTheEditScreenWithTheVersionAndTheInterBbsEntry) {
  EditorState& state = Start();
  RunUntilKeysRunOut(state);
  ExpectMainMenu(screen);
  // Everything else is the library's "EDIT" screen as stored.
  LoadScreen(state, "EDIT");
  ScreenImage stored = state.library.Current().Image();
  ScreenImage shown = screen.SaveImage();
  // Row 1 holds the version and row 17 the Inter-BBS entry, both drawn over the stored screen, so
  // they are left out. A row is 80 cells of two bytes: row 2 starts at byte 160 and row 25 ends at
  // byte 3999.
  for (int row = 2; row <= 25; ++row) {
    if (row == 17) continue;
    for (int i = 0; i < 160; ++i) {
      std::size_t at = static_cast<std::size_t>((row - 1) * 160 + i);
      ASSERT_EQ(shown[at], stored[at]) << "row " << row;
    }
  }
}

// Cursor and function keys are dropped whole: their scan codes are the
// codes of Q, P, M and S.
TEST_F(MainMenuTest, IgnoresOtherKeysAndTakesLowerCaseLetters) {
  EditorState& state = Start();
  keys.Type("1x?\r").Extended(scan::F1).Extended(scan::PageDown).Extended(scan::Down);
  // The last key must still find the menu waiting. Had Page Down been read as Q, RunMainMenu would
  // have returned and the helper would have failed.
  keys.Extended(scan::Right).Extended(scan::Delete).Extended(scan::F6).Type("s");
  RunUntilKeysRunOut(state);
  EXPECT_NE(Line(1).find("Karnveld Game Settings"), std::string::npos) << Line(1);
}

TEST_F(MainMenuTest, EachKeyStartsItsCommandAndTheMenuIsDrawnAgainAfterIt) {
  struct Case {
    std::string_view keys;
    int row;
    std::string_view shows;
  };
  const Case cases[] = {
      {"S", 1, "Karnveld Game Settings"}, {"c", 1, "Edit Which Node ? >"},
      {"i", 1, "Inter-BBS Options"},      {"*", 1, "(1)  :  Clear current Auto Locked Game!"},
      {"l", 1, "*** WARNING ***"},        {"sq", 17, "(I)nter-BBS Setup"},
      {"iq", 17, "(I)nter-BBS Setup"},    {"*q", 17, "(I)nter-BBS Setup"},
      {"ln", 17, "(I)nter-BBS Setup"},
  };
  // A one-key case stops inside its command. A two-key case leaves the command again, and row 17
  // shows that the menu was redrawn. The keys are queued before Start(), and each run uses them
  // up, so none reach the next case.
  for (const Case& c : cases) {
    keys.Type(c.keys);
    RunUntilKeysRunOut(Start());
    EXPECT_NE(Line(c.row).find(c.shows), std::string::npos) << c.keys << ": " << Line(c.row);
    if (c.row == 17) ExpectMainMenu(screen);
  }
}

TEST_F(MainMenuTest, QuittingLeavesOnlyTheVersionLineInLightGrey) {
  EditorState& state = Start();
  // A colour other than light grey is set first, so that the checks below fail if quitting does
  // not reset it.
  screen.SetAttribute(0x1E);
  // The first Escape leaves the settings form, the second quits the menu, so RunMainMenu returns
  // normally here.
  keys.Type("s").Press({key::Escape, key::Escape});  // Escape leaves as Q does
  RunMainMenu(state);
  EXPECT_EQ(Line(1), "Karnveld Editor Version 1.70");
  for (int row = 2; row <= 25; ++row) EXPECT_EQ(Line(row), "") << row;
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) ASSERT_EQ(AttributeAt(column, row), kLightGrey);
  }
  EXPECT_EQ(screen.Attribute(), kLightGrey);
  EXPECT_EQ(keys.Remaining(), 0u);
}

}  // namespace
}  // namespace kv::test
