// The messages that wait for a key: where their lines land (never past the
// bottom row, so no form scrolls), how a failed file is named, and the
// notice of bytes kept after a file's last whole record, once per file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "common/default_items.h"
#include "editor/commands.h"
#include "editor/file_failure.h"
#include "editor/message_lines.h"
#include "platform/host_path.h"
#include "tests/editor/map_fixture.h"
#include "tests/support/as_other_user.h"

namespace kv::test {
namespace {

TEST(MessageLines, LandBelowTheCursorOrOnTheBottomRowsAndNeverScroll) {
  const std::string longPath = "/srv/" + std::string(45, 'g') + "/data/prec.dat: disk full";
  struct Case {
    std::string_view name;
    int cursorRow;
    std::vector<std::string> lines;
    std::vector<std::pair<int, std::string>> rows;  // row, its text
    int endColumn, endRow;
  };
  const std::vector<Case> cases = {
      {"below the cursor",
       1,
       {"Error", "Press a Key > "},
       {{2, "Error"}, {3, "Press a Key >"}},
       15,
       3},
      {"on the bottom rows",
       25,
       {"Error", "Press a Key > "},
       {{24, "Error"}, {25, "Press a Key >"}},
       15,
       25},
      {"just fitting",
       23,
       {"Error", "Press a Key > "},
       {{24, "Error"}, {25, "Press a Key >"}},
       15,
       25},
      {"broken at a blank",
       25,
       {"Error writing " + longPath, "Press a Key > "},
       {{23, "Error writing /srv/" + std::string(45, 'g') + "/data/prec.dat:"},
        {24, "disk full"},
        {25, "Press a Key >"}},
       15,
       25},
      {"cut without a blank",
       25,
       {std::string(85, 'x')},
       {{24, std::string(80, 'x')}, {25, std::string(5, 'x')}},
       6,
       25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextScreen screen;
    for (int row = 1; row <= kScreenRows; ++row) {
      screen.GotoXY(1, row);
      screen.Write(std::string(kScreenColumns - 1, static_cast<char>('A' + row - 1)));
    }
    const std::string firstRow = screen.RowText(1);
    screen.SetWindow(10, 5, 40, 8);  // a window left over from a panel is no matter
    screen.ResetWindow();
    screen.GotoXY(7, c.cursorRow);
    screen.SetAttribute(kLightGrey);
    WriteMessageLines(screen, c.lines);
    for (const auto& [row, text] : c.rows) {
      EXPECT_EQ(screen.RowText(row), text + std::string(80 - text.size(), ' ')) << "row " << row;
    }
    if (c.rows.front().first > 1) {
      EXPECT_EQ(screen.RowText(1), firstRow) << "scrolled";
    }
    EXPECT_EQ(screen.CursorColumn(), c.endColumn);
    EXPECT_EQ(screen.CursorRow(), c.endRow);
  }
}

class MessagesTest : public MapTest {
 protected:
  // Runs a command until it waits for a key the script does not hold.
  void RunUntilKeysRunOut(const std::function<void(EditorState&)>& command) {
    EXPECT_FALSE(Run(command)) << "the command returned";
  }
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (int row = 1; row <= kScreenRows; ++row) rows.push_back(screen.RowText(row));
    return rows;
  }
};

// A save that fails in a form whose cursor waits on the bottom row: the
// message takes the two bottom rows, and the rest of the form stays put.
TEST_F(MessagesTest, AFailedSaveInAFormAtTheBottomRowsDoesNotScrollIt) {
  struct Case {
    std::string_view name;
    std::function<void(EditorState&)> command;
    std::string_view keysToTheSave;  // the keys up to the one that saves
    std::string_view saveKey;
    std::string_view file;
  };
  const std::vector<Case> cases = {
      {"settings", SettingsEditor, "E5\r", "Q", "karnveld.cfg"},
      {"node", NodeSetup, "1\rA", "Q", "node.cfg"},
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    keys = ScriptedKeys();
    keys.Type(c.keysToTheSave);
    RunUntilKeysRunOut(c.command);
    const std::vector<std::string> form = Rows();
    chmod((dir / c.file).c_str(), 0444);
    keys = ScriptedKeys();
    keys.Type(c.keysToTheSave).Type(c.saveKey);
    RunUntilKeysRunOut(c.command);
    chmod((dir / c.file).c_str(), 0644);
    for (int row = 1; row <= 23; ++row) {
      EXPECT_EQ(screen.RowText(row), form[static_cast<std::size_t>(row - 1)]) << "row " << row;
    }
    EXPECT_EQ(Line(24), "Error writing " + DisplayPath(State().Path(c.file)) + ": access denied");
    EXPECT_EQ(Line(25), "Press a Key >");
  }
}

TEST_F(MessagesTest, AMissingFileIsNotFoundEvenWhenItsDirectoryRefusedIt) {
  Start();
  const std::string missing = State().Path("data\\npcrec.dat");
  dir.Write("data/prec.dat", "players");
  EXPECT_EQ(FileFailureLine("Error writing", missing, Status::AccessDenied),
            "Error writing " + DisplayPath(missing) +
                ": file not found, and no file may be made in " +
                DisplayPath(State().Path("data\\")) + " (access denied)");
  EXPECT_EQ(FileFailureLine("Error writing", State().Path("data\\prec.dat"), Status::AccessDenied),
            "Error writing " + DisplayPath(State().Path("data\\prec.dat")) + ": access denied");

  // For real: the non-player editor finds no file and may not make one.
  chmod(dir.str().c_str(), 0755);
  chmod((dir / "data").c_str(), 0555);
  int failure = InChildAsOtherUser([&] {
    keys = ScriptedKeys();
    keys.Type(" ");
    if (!Run([](EditorState& state) { CharacterEditor(state, CharacterMode::NonPlayers); }))
      return 1;
    const std::string expected = "Error writing " + DisplayPath(missing) + ": file not found,";
    for (int row = 1; row <= kScreenRows; ++row) {
      if (Line(row).starts_with(expected)) return 0;
    }
    return 2;
  });
  chmod((dir / "data").c_str(), 0755);
  EXPECT_EQ(failure, 0) << "1: the editor went on, 2: no line saying the file was not found";
  EXPECT_FALSE(dir.Exists("data/npcrec.dat"));
}

// The rows as one text, each without its trailing blanks, joined by a
// blank as a line broken over rows reads.
bool Holds(const std::vector<std::string>& rows, std::string_view text) {
  std::string joined;
  for (const std::string& row : rows) joined += row.substr(0, row.find_last_not_of(' ') + 1) + " ";
  return joined.find(text) != std::string::npos;
}

// A catalogue with a tail: the notice at the first start of its editor
// only, the tail written back after an edit, and another file told of on
// its own.
TEST_F(MessagesTest, BytesAfterTheLastRecordAreToldOncePerFileAndKept) {
  const std::vector<std::uint8_t> tail = {1, 2, 3};
  const WeaponRecord flail = DefaultWeapons()[9];
  std::vector<std::uint8_t> weapons(flail.Bytes().begin(), flail.Bytes().end());
  weapons.insert(weapons.end(), tail.begin(), tail.end());
  dir.Write("data/weapon.dat", weapons);
  dir.Write("data/armor.dat", std::vector<std::uint8_t>(63 + 7, 0));
  Start();

  RunUntilKeysRunOut(WeaponEditor);
  EXPECT_TRUE(Holds(Rows(), DisplayPath(State().Path("\\data\\weapon.dat")) +
                                " ends in 3 byte(s), less than a record of 64 bytes."));
  EXPECT_TRUE(Holds(Rows(), "They are kept: every save writes them back after the last record."));
  EXPECT_TRUE(Holds(Rows(), "Press a Key >"));

  keys = ScriptedKeys();
  keys.Type("1Mace\rQ");  // no notice this time: every key reaches the editor
  EXPECT_TRUE(Run(WeaponEditor));
  WeaponRecord mace = flail;
  mace.SetName("Mace");
  std::vector<std::uint8_t> expected(mace.Bytes().begin(), mace.Bytes().end());
  expected.insert(expected.end(), tail.begin(), tail.end());
  EXPECT_EQ(dir.Read("data/weapon.dat"), expected);

  keys = ScriptedKeys();
  RunUntilKeysRunOut(ArmorEditor);
  EXPECT_TRUE(Holds(Rows(), "ends in 7 byte(s), less than a record of 63 bytes."));
}

// A non-player file of a tail alone is not emptied at the start: the new
// character goes before the tail.
TEST_F(MessagesTest, ANonPlayerFileOfATailAloneKeepsIt) {
  const std::vector<std::uint8_t> tail = {5, 4, 3, 2, 1};
  dir.Write("data/npcrec.dat", tail);
  Start();
  keys.Type(" Q");
  EXPECT_TRUE(Run([](EditorState& state) { CharacterEditor(state, CharacterMode::NonPlayers); }));
  const std::vector<std::uint8_t> saved = dir.Read("data/npcrec.dat");
  ASSERT_EQ(saved.size(), 708u + tail.size());
  EXPECT_TRUE(std::equal(tail.begin(), tail.end(), saved.end() - 5));
}

// The notice over a form puts the screen back as it was: the town editor
// shows its town the same with and without a tail, and its save keeps it.
TEST_F(MessagesTest, TheNoticeLeavesTheScreenAsItWas) {
  std::vector<RawCell> cells = TemplateCells();
  cells[30][4] = 0;  // a town
  PutPString(&cells[30][71], "bree");
  dir.Write("data/map.dat", Bytes(cells));
  std::vector<std::uint8_t> town(106, 0);
  PutPString(&town[0], "Bree");
  std::vector<std::uint8_t> tailed = town;
  tailed.insert(tailed.end(), {9, 8, 7, 6});

  dir.Write("data/bree.dat", town);
  Start();
  keys.Type("AQ");
  EXPECT_TRUE(Run(TownEditor));
  const std::vector<std::string> plain = Rows();
  const std::vector<std::uint8_t> saved = dir.Read("data/bree.dat");

  dir.Write("data/bree.dat", tailed);
  Start();
  keys = ScriptedKeys();
  keys.Type(" AQ");
  EXPECT_TRUE(Run(TownEditor));
  EXPECT_EQ(Rows(), plain);
  std::vector<std::uint8_t> expected = saved;
  expected.insert(expected.end(), {9, 8, 7, 6});
  EXPECT_EQ(dir.Read("data/bree.dat"), expected);
}

}  // namespace
}  // namespace kv::test
