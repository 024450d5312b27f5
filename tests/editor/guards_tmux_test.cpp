// karnedit on a real terminal (tmux, tests/support/tmux_session.h) where a
// key could lose data or a second run could: every deleting command asks
// first and Y, N and Escape answer it; a second editor in the same game
// directory is turned away; failures of the host end with exit code 1.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/character_record.h"
#include "common/game_settings.h"
#include "common/monster_record.h"
#include "tests/editor/terminal_game.h"
#include "tests/support/record_bytes.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmux_session.h"

namespace kv::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::u32string Wide(std::string_view text) { return {text.begin(), text.end()}; }

bool ShowsAnywhere(const Screen& rows, std::string_view text) {
  for (int row = 1; row <= 25; ++row) {
    if (Contains(rows, row, Wide(text))) return true;
  }
  return false;
}

std::string Text(const Bytes& bytes) { return {bytes.begin(), bytes.end()}; }

class GuardsOnATerminal : public KarneditOnTerminal {
 protected:
  // Two players, the second with the Karnveld status, in a locked game;
  // two monsters.
  void WriteGame() {
    CharacterRecord plain, karnveld;
    plain.SetAlias("PLAIN");
    karnveld.SetAlias("KARNVELD");
    karnveld.SetKarnveldStatus(true);
    game.Write("data/prec.dat", Text(JoinedBytes<CharacterRecord>({plain, karnveld})));
    GameSettings settings = DefaultGameSettings();
    settings.SetLockedDown(true);
    game.Write("karnveld.cfg", Text(JoinedBytes<GameSettings>({settings})));
    MonsterRecord imp = DefaultMonster(), ghoul = DefaultMonster();
    imp.SetMonsterName("Imp");
    ghoul.SetMonsterName("Ghoul");
    game.Write("data/mrec.dat", Text(JoinedBytes<MonsterRecord>({imp, ghoul})));
  }
  // The files a guard keeps.
  Bytes Players() const {
    return game.Exists("data/prec.dat") ? game.Read("data/prec.dat") : Bytes{};
  }
  Bytes Monsters() const { return game.Read("data/mrec.dat"); }
  Bytes Settings() const { return game.Read("karnveld.cfg"); }
};

struct GuardCase {
  const char* what;
  std::vector<std::string> reach;  // the keys from the main menu to the question
  std::string_view question;       // shown before anything changes (trailing blank aside)
  std::string answer;              // the key that answers it
  bool changes;                    // whether the files change
};

TEST_F(GuardsOnATerminal, EveryDeletionAsksFirstAndOnlyYesGoesOn) {
  const GuardCase cases[] = {
      {"clear, yes", {"*", "1"}, "Clear the game {y,n} ? >", "y", true},
      {"clear, no", {"*", "1"}, "Clear the game {y,n} ? >", "n", false},
      {"clear, Escape", {"*", "1"}, "Clear the game {y,n} ? >", "Escape", false},
      {"reset, yes", {"*", "2"}, "Reset the game {y,n} ? >", "Y", true},
      {"reset, no", {"*", "2"}, "Reset the game {y,n} ? >", "N", false},
      {"reset, Escape", {"*", "2"}, "Reset the game {y,n} ? >", "Escape", false},
      {"monster, yes", {"e", "DC"}, "Delete monster Imp (record 1) {y,n} ? >", "y", true},
      {"monster, no", {"e", "DC"}, "Delete monster Imp (record 1) {y,n} ? >", "n", false},
      {"monster, Escape", {"e", "DC"}, "Delete monster Imp (record 1) {y,n} ? >", "Escape", false},
  };
  for (const GuardCase& c : cases) {
    SCOPED_TRACE(c.what);
    WriteGame();
    const Bytes players = Players(), monsters = Monsters(), settings = Settings();
    TempDir
        server;  // a server of its own per run: a new one on the old socket may meet the old one
    TmuxSession session(server, "cd " + game.str() + " && " + KarneditCommand());
    ASSERT_TRUE(Await(session, AtMenu));
    for (const std::string& key : c.reach) session.Keys({key});
    ASSERT_TRUE(
        Await(session, [&](const Screen& rows) { return ShowsAnywhere(rows, c.question); }));
    // Nothing has changed while the question waits.
    EXPECT_EQ(Players(), players);
    EXPECT_EQ(Monsters(), monsters);
    EXPECT_EQ(Settings(), settings);
    session.Keys({c.answer});
    const bool monster = c.reach.front() == "e";
    if (monster) {
      ASSERT_TRUE(Await(session, [&](const Screen& rows) {
        return !ShowsAnywhere(rows, c.question) &&
               ShowsAnywhere(rows, c.changes ? "Total Records : 1" : "Total Records : 2");
      }));
      session.Keys({"Escape"});
    } else if (c.changes) {
      ASSERT_TRUE(Await(session, [](const Screen& rows) {
        return ShowsAnywhere(rows, "The game is Cleared!") ||
               ShowsAnywhere(rows, "The game is Reset!");
      }));
      session.Keys({"Enter"});
    }
    ASSERT_TRUE(Await(session, AtMenu));
    QuitFromMenu(session);
    EXPECT_EQ(Players() != players || Monsters() != monsters, c.changes);
    // Clear and reset open the game again, and only then.
    EXPECT_EQ(Settings() != settings, c.changes && !monster);
    std::filesystem::remove(game / "exit.code");
  }
}

TEST_F(GuardsOnATerminal, ASecondEditorInTheGameDirectoryIsTurnedAwayAndChangesNothing) {
  TmuxSession first(game, KarneditCommand());
  ASSERT_TRUE(Await(first, AtMenu));
  const std::string holder = Text(game.Read("karnedit.lck"));
  std::filesystem::remove(game / "karnveld.cfg");

  TempDir elsewhere;  // the second server's socket; the editor still runs in the game directory
  TmuxSession second(elsewhere, "cd " + game.str() + " && env TERM=xterm " +
                                    ProgramPath("karnedit") + NoteExitCode("second.code") +
                                    "; sleep 120");
  ASSERT_TRUE(Await(second, [&](const Screen&) { return game.Exists("second.code"); }));
  EXPECT_EQ(Text(game.Read("second.code")), "1\n");
  const Screen rows = second.Rows();
  EXPECT_TRUE(ShowsAnywhere(rows, "The game directory " + game.str() + "/ is being edited:"))
      << Dump(rows);
  EXPECT_TRUE(ShowsAnywhere(
      rows, "karnedit runs there already as process " + holder.substr(0, holder.find('\n')) + "."))
      << Dump(rows);
  EXPECT_FALSE(game.Exists("karnveld.cfg"));  // the second one made nothing

  // The first editor works on and ends as usual; then the next one may start.
  QuitFromMenu(first);
  std::filesystem::remove(game / "exit.code");
  TempDir later;
  TmuxSession third(later, "cd " + game.str() + " && " + KarneditCommand());
  ASSERT_TRUE(Await(third, AtMenu));
  QuitFromMenu(third);
}

struct HostFailure {
  const char* what;
  std::string before;  // shell commands before the editor in its pane
  std::string term;
  std::string_view message;
  std::string exitCode;
};

TEST_F(GuardsOnATerminal, FailuresOfTheHostEndWithOneAndTheGamesOwnStopsKeepTheirCode) {
  const HostFailure cases[] = {
      {"a terminal too small", "stty rows 20 cols 60; ", "xterm",
       "karnedit: The terminal is 60x20; it must be at least 80x25.", "1\n"},
      {"a dumb terminal", "", "dumb", "karnedit: The terminal type is dumb (TERM=dumb)", "1\n"},
      {"no monster file made: the editor's own stop", "", "xterm", "", "0\n"},
  };
  for (const HostFailure& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir server;
    TmuxSession session(server, "cd " + game.str() + " && " + c.before + "env TERM=" + c.term +
                                    " " + ProgramPath("karnedit") + NoteExitCode() + "; sleep 120");
    if (c.message.empty()) {
      ASSERT_TRUE(Await(session, AtMenu));
      session.Keys({"e"});
      ASSERT_TRUE(Await(session, [](const Screen& rows) {
        return ShowsAnywhere(rows, "The Data File Does NOT Exist.");
      }));
      session.Keys({"n"});
    }
    ASSERT_TRUE(Await(session, [&](const Screen&) { return game.Exists("exit.code"); }));
    EXPECT_EQ(Text(game.Read("exit.code")), c.exitCode);
    if (!c.message.empty()) {
      EXPECT_TRUE(ShowsAnywhere(session.Rows(), c.message)) << Dump(session.Rows());
      // The terminal was never taken over: the pane shows no drawn screen.
      EXPECT_FALSE(AtMenu(session.Rows()));
    }
    std::filesystem::remove(game / "exit.code");
  }
}

}  // namespace
}  // namespace kv::test
