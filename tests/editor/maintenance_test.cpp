// Clear, reset and lockdown: the whole game at once.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "common/character_record.h"
#include "common/game_settings.h"
#include "editor/commands.h"
#include "editor/settings/settings_store.h"
#include "platform/host_path.h"
#include "tests/editor/editor_fixture.h"

namespace kv::test {
namespace {

// Runs the clear, reset and lockdown commands against a started editor. A test writes the player
// file and the lock flags, passes a command and its keys to Run, then compares the player file,
// the settings on disk and in memory, and the screen. The editor is started in SetUp because
// SetLock and Run work on its state.
class MaintenanceTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    Start();
  }
  // Players by their Karnveld status, each with a name to tell them apart.
  void WritePlayers(std::initializer_list<bool> karnvelds) const {
    // Records are written back to back with no header, replacing the whole file. Aliases count
    // from 1 in list order, so {false, true, false} gives PLAYER1 to PLAYER3 with PLAYER2 the
    // Karnveld.
    std::vector<std::uint8_t> bytes;
    int n = 0;
    for (bool karnveld : karnvelds) {
      CharacterRecord record;
      record.SetAlias("PLAYER" + std::to_string(++n));
      record.SetKarnveldStatus(karnveld);
      bytes.insert(bytes.end(), record.Bytes().begin(), record.Bytes().end());
    }
    dir.Write("data/prec.dat", bytes);
  }
  std::vector<CharacterRecord> Players() const {
    std::vector<std::uint8_t> bytes = dir.Read("data/prec.dat");
    std::vector<CharacterRecord> records;
    // The bound takes whole records only, so an empty file gives an empty vector.
    for (std::size_t at = 0; at + CharacterRecord::kSize <= bytes.size();
         at += CharacterRecord::kSize) {
      records.emplace_back(std::span<const std::uint8_t, CharacterRecord::kSize>(
          bytes.data() + at, CharacterRecord::kSize));
    }
    return records;
  }
  void SetLock(bool locked, bool autoMode) {
    // The flags go into memory and then to disk, so that both agree before a command runs. Tests
    // check both afterwards, as a command could change one and not the other.
    State().settings.SetLockedDown(locked);
    State().settings.SetAutoMode(autoMode);
    ASSERT_TRUE(RewriteSettings(State()));
  }
  // Reads the file afresh instead of asking State(), so it shows what was really saved.
  bool LockedOnDisk() const { return ReadGameSettings("karnveld.cfg")->LockedDown(); }
  void Run(void (*command)(EditorState&), std::string_view typed) {
    // The keys must match the command's prompts exactly. One too few ends the script with
    // ProgramEnded, one too many is caught by the count below.
    keys.Type(typed);
    command(State());
    EXPECT_EQ(keys.Remaining(), 0u);
  }
  std::vector<std::string> Lines(int first, int last) const {
    std::vector<std::string> lines;
    for (int row = first; row <= last; ++row) lines.push_back(Line(row));
    return lines;
  }
};

TEST_F(MaintenanceTest, ClearMarksTheKarnveldsDeletedAndOpensTheGame) {
  WritePlayers({false, true, false});
  SetLock(true, true);
  // 1 chooses the clear, y confirms it and Enter answers the last prompt.
  Run(ClearOrResetGame, "1y\r");
  std::vector<CharacterRecord> players = Players();
  // A clear marks records and does not remove them: all three are still there, and the marked one
  // keeps its alias.
  ASSERT_EQ(players.size(), 3u);
  EXPECT_FALSE(players[0].Deleted());
  EXPECT_TRUE(players[1].Deleted());
  EXPECT_FALSE(players[2].Deleted());
  EXPECT_EQ(players[1].Alias(), "PLAYER2");
  EXPECT_FALSE(LockedOnDisk());
  EXPECT_FALSE(State().settings.LockedDown());
  // Whole rows are compared, down to the empty one below the last prompt. Keys typed in lower case
  // are echoed as capitals, so y shows as Y.
  EXPECT_EQ(Lines(1, 17),
            (std::vector<std::string>{
                "(1)  :  Clear current Auto Locked Game!",
                "        {This will delete all Karnvelds with out deleting other players.}",
                "(2)  :  Total Reset!",
                "        {Deletes all Players}",
                "(Q)uit",
                "",
                "Sysop What do you want to do ? > 1",
                "Clearing game!",
                "Clear in Progress..",
                "This deletes every player with the Karnveld status from",
                DisplayPath(State().Path("data\\prec.dat")),
                "Clear the game {y,n} ? > Y",
                "Karnveld Config File Updated",
                "Player Config File Reset",
                "The game is Cleared!",
                "Press (enter) >",
                "",
            }));
  EXPECT_EQ(AttributeAt(1, 1), kLightGrey);
}

TEST_F(MaintenanceTest, ClearWithoutKarnveldsChangesNoPlayerButStillOpensTheGame) {
  WritePlayers({false, false});
  // The bytes are kept to show that no record changes when there is no Karnveld to mark, while the
  // lock is lifted all the same.
  std::vector<std::uint8_t> before = dir.Read("data/prec.dat");
  SetLock(true, false);
  Run(ClearOrResetGame, "1y\r");
  EXPECT_EQ(dir.Read("data/prec.dat"), before);
  EXPECT_FALSE(LockedOnDisk());
}

TEST_F(MaintenanceTest, ResetDeletesThePlayerFile) {
  WritePlayers({true, false});
  SetLock(true, true);
  Run(ClearOrResetGame, "2y\r");
  EXPECT_FALSE(dir.Exists("data/prec.dat"));
  EXPECT_FALSE(LockedOnDisk());
  EXPECT_EQ(Lines(8, 15),
            (std::vector<std::string>{
                "Reset in Progress..", "This deletes the player file with every player in it:",
                DisplayPath(State().Path("data\\prec.dat")), "Reset the game {y,n} ? > Y",
                "Karnveld Config File Updated", "Player Config File Reset", "The game is Reset!",
                "Press (enter) >"}));
  // The second reset starts with the file already gone and must end with the same message, not an
  // error.
  Run(ClearOrResetGame, "2y\r");  // without a player file there is nothing to delete
  EXPECT_EQ(Line(14), "The game is Reset!");
}

// A player file marked read-only cannot be deleted: the reset says so and
// does not claim that the game is reset while every player is still there.
TEST_F(MaintenanceTest, AResetThatCannotDeleteThePlayerFileSaysSo) {
  WritePlayers({false});
  // On POSIX systems removing a file depends on the directory's permissions, not the file's own,
  // so a plain unlink would succeed here. The test holds the editor to honouring the read-only
  // mark itself.
  ASSERT_EQ(::chmod((dir / "data/prec.dat").c_str(), 0444), 0);
  Run(ClearOrResetGame, "2y\r");
  EXPECT_TRUE(dir.Exists("data/prec.dat"));
  // The settings are saved before the player file is deleted, so this line appears although the
  // next step fails.
  EXPECT_EQ(Line(12), "Karnveld Config File Updated");
  // rfind with position 0 tests for a prefix; the rest of the row holds the path.
  EXPECT_EQ(Line(13).rfind("Error deleting ", 0), 0u) << Line(13);
  EXPECT_NE(Line(13).find("prec.dat"), std::string::npos) << Line(13);
  EXPECT_EQ(Line(14), "Press (enter) >");
  for (int row = 1; row <= 25; ++row) EXPECT_NE(Line(row), "The game is Reset!") << row;
}

TEST_F(MaintenanceTest, ClearAndResetChangeNothingWhilePlayersAreOnline) {
  WritePlayers({true});
  std::vector<std::uint8_t> before = dir.Read("data/prec.dat");
  SetLock(true, true);
  // This file in the game directory is the one sign of an online player the test gives.
  dir.Write("ONLINE3.DAT", "node 3");
  // There is no y among the keys: the abort comes before the question, and Enter only answers the
  // closing prompt. A command that still asked would run out of keys.
  for (std::string_view choice : {"1\r", "2\r"}) {
    Run(ClearOrResetGame, choice);
    EXPECT_EQ(dir.Read("data/prec.dat"), before);
    EXPECT_TRUE(LockedOnDisk());
    EXPECT_TRUE(State().settings.LockedDown());
  }
  // These rows are from the last pass, the reset.
  EXPECT_EQ(Line(8), "Reset in Progress..");
  EXPECT_EQ(Line(9), "Aborted Players Online!");
  EXPECT_EQ(Line(10), "Press (enter) >");
}

TEST_F(MaintenanceTest, ClearWithoutAPlayerFileEndsTheProgramAfterOpeningTheGame) {
  SetLock(true, true);
  // Run is not used because the command does not return: after Enter it throws ProgramEnded, with
  // exit code 0.
  keys.Type("1y\r");
  try {
    ClearOrResetGame(State());
    FAIL() << "the editor went on";
  } catch (const ProgramEnded& ended) {
    EXPECT_EQ(ended.exitCode, 0);
  }
  EXPECT_EQ(Line(14), "Error reading PREC.DAT!");
  EXPECT_EQ(Line(15), "Press (enter) >");
  // The lock is already lifted on disk when the missing player file is noticed.
  EXPECT_FALSE(LockedOnDisk());
}

TEST_F(MaintenanceTest, QuitAndNoLeaveAtOnce) {
  WritePlayers({true});
  SetLock(true, false);
  // Both commands leave on this single key with no closing prompt, so no Enter follows.
  Run(ClearOrResetGame, "q");
  EXPECT_EQ(Line(7), "Sysop What do you want to do ? > Q");
  Run(LockdownGame, "n");
  EXPECT_EQ(Line(13), "Sysop What do you do {Y,N} ? > N");
  EXPECT_TRUE(LockedOnDisk());
  EXPECT_TRUE(Players()[0].KarnveldStatus());
}

TEST_F(MaintenanceTest, LockdownInTournamentPlayMakesEveryPlayerAKarnveld) {
  WritePlayers({false, true, false});
  SetLock(false, false);
  // y confirms, and the space answers "Press a Key", which takes a key other than Enter too.
  Run(LockdownGame, "y ");
  // Auto mode is off, so the tournament rule applies: players 1 and 3 gain the status and player 2
  // keeps it.
  for (const CharacterRecord& player : Players()) EXPECT_TRUE(player.KarnveldStatus());
  EXPECT_TRUE(LockedOnDisk());
  EXPECT_TRUE(State().settings.LockedDown());
  EXPECT_EQ(Lines(1, 18),
            (std::vector<std::string>{
                "*** WARNING ***",
                "",
                "1. If the game is in Auto Mode then all players with the status of Karnveld",
                "   will be thrown into Final Combat Stage! New Players will be allowed in",
                "   and existing non-Karnvelds can continue to play, but quest or disabled",
                "   until the Final Combat Stage is Over! When there is only ONE!",
                "",
                "2. If the game is tournament mode then No Players will be Allowed in!",
                "   All Players will be give the status of Karnveld, And this will continue",
                "   until... There is only ONE!",
                "",
                "Continue  Yes or No!",
                "Sysop What do you do {Y,N} ? > Y",
                "                           Karnveld is Now Locked",
                "",
                "",
                "                                 Press a Key",
                "",
            }));
}

TEST_F(MaintenanceTest, LockdownInAutoModeLeavesThePlayersAndOnAnEmptyFileOnlyLocks) {
  WritePlayers({false, true});
  std::vector<std::uint8_t> before = dir.Read("data/prec.dat");
  SetLock(false, true);
  Run(LockdownGame, "Y\r");
  EXPECT_EQ(dir.Read("data/prec.dat"), before);
  EXPECT_TRUE(LockedOnDisk());

  // An empty file is not a missing one: it opens, holds nobody to change, and the lock is set.
  // Without the file the lockdown is refused.
  dir.Write("data/prec.dat", "");
  SetLock(false, false);
  Run(LockdownGame, "Y\r");
  EXPECT_EQ(dir.Read("data/prec.dat").size(), 0u);
  EXPECT_TRUE(LockedOnDisk());
}

TEST_F(MaintenanceTest, LockdownOfALockedGameChangesNothing) {
  WritePlayers({false});
  std::vector<std::uint8_t> before = dir.Read("data/prec.dat");
  // Tournament mode with a player who is not a Karnveld: were the command to go on, the player
  // file would change.
  SetLock(true, false);
  Run(LockdownGame, "Y\r");
  EXPECT_EQ(dir.Read("data/prec.dat"), before);
  EXPECT_EQ(Line(14), "                         Karnveld is Already Locked Down!");
  EXPECT_EQ(Line(18), "                                  Press a Key");
}

TEST_F(MaintenanceTest, LockdownWithoutAPlayerFileChangesNothing) {
  SetLock(false, false);
  Run(LockdownGame, "Y\r");
  EXPECT_EQ(Line(14), "Error Opening Player Record File \"PREC.DAT\"");
  EXPECT_EQ(Line(15), "Press any key to continue");
  // The player file is opened before the lock is saved, so a failure leaves the game open. The
  // failed open must not create the file either.
  EXPECT_FALSE(LockedOnDisk());
  EXPECT_FALSE(dir.Exists("data/prec.dat"));
}

TEST_F(MaintenanceTest, AfterAClearTheGameCanBeLockedAgainInTheSameRun) {
  WritePlayers({true, false});
  SetLock(true, false);
  Run(ClearOrResetGame, "1y\r");
  // Both commands share one state. If the clear had lifted the lock only on disk, this would
  // report that the game is already locked.
  Run(LockdownGame, "Y\r");
  EXPECT_EQ(Line(14), "                           Karnveld is Now Locked");
  EXPECT_TRUE(LockedOnDisk());
  std::vector<CharacterRecord> players = Players();
  EXPECT_TRUE(players[0].Deleted());  // kept in the file until the character editor saves it
  EXPECT_TRUE(players[1].KarnveldStatus());
}

}  // namespace
}  // namespace kv::test
