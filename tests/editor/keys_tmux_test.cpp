// The keys a sysop presses on a modern terminal, through tmux, the key
// decoder and the editor: cursor and function keys are never read as the
// letters of their scan codes, Escape leaves what Q leaves, the editing keys
// work inside a text field, characters of code page 437 typed in UTF-8 are
// stored as their bytes, and numbers a field cannot hold take the nearest
// value it can. Each table row is one key or one value.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/game_settings.h"
#include "tests/editor/terminal_game.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmux_session.h"

namespace kv::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

bool InSettings(const Screen& rows) { return Contains(rows, 1, U"Karnveld Game Settings"); }
bool InLockdown(const Screen& rows) { return Contains(rows, 1, U"*** WARNING ***"); }

// Every cursor and function key of the editor's keyboard that the main
// menu and the settings form do not bind, by its tmux name. Each one's scan
// code is the code of a key these screens do bind: Page Down 81 is Q, Down
// 80 P, Right 77 M, Delete 83 S, Left 75 K, Up 72 H, End 79 O, Insert 82 R,
// Shift+F6 89 Y.
constexpr std::array<std::string_view, 14> kUnboundKeys = {
    "NPage", "PPage", "Up", "Down", "Left", "Right", "Home",
    "End",   "IC",    "DC", "F1",   "F6",   "S-F6",  "M-F2",
};

class KeysOnATerminalTest : public KarneditOnTerminal {
 protected:
  // Types into the BBS name of the settings form, pieces as they are given
  // ("=text" literally, "#xx" as one raw byte), and answers the name stored.
  std::string TypedBbsName(const std::string& command, const std::vector<std::string>& typing) {
    TmuxSession session(game, command);
    EXPECT_TRUE(Await(session, AtMenu));
    session.Keys({"s"});
    EXPECT_TRUE(Await(session, InSettings));
    session.Keys({"a"});
    for (const std::string& piece : typing) {
      if (piece.starts_with('#')) {
        session.Keys({"-H", piece.substr(1)});
      } else {
        session.Literal(piece.substr(1));
      }
    }
    session.Keys({"Enter", "q"});
    EXPECT_TRUE(Await(session, AtMenu));
    QuitFromMenu(session);
    auto settings = ReadGameSettings((game / "karnveld.cfg").string());
    return settings.ok() ? settings->BbsName() : "(no settings)";
  }
};

TEST_F(KeysOnATerminalTest, CursorAndFunctionKeysDoNothingAtTheMainMenuAndEscapeQuits) {
  TmuxSession session(game, KarneditCommand());
  ASSERT_TRUE(Await(session, AtMenu));
  for (std::string_view name : kUnboundKeys) {
    SCOPED_TRACE(name);
    // L (76, the scan code of no key) opens the lockdown warning only from
    // the menu itself: a key that had quit, or opened a command, leaves it
    // elsewhere.
    session.Keys({std::string(name), "l"});
    ASSERT_TRUE(Await(session, InLockdown));
    session.Keys({"n"});
    ASSERT_TRUE(Await(session, AtMenu));
  }
  EXPECT_FALSE(game.Exists("exit.code"));
  session.Keys({"Escape"});
  ASSERT_TRUE(Await(session, [&](const Screen&) { return game.Exists("exit.code"); }));
  EXPECT_EQ(game.Read("exit.code"), (Bytes{'0', '\n'}));
}

TEST_F(KeysOnATerminalTest, CursorAndFunctionKeysDoNothingInAFormAndEscapeLeavesItAsQDoes) {
  TmuxSession session(game, KarneditCommand());
  ASSERT_TRUE(Await(session, AtMenu));
  session.Keys({"s"});
  ASSERT_TRUE(Await(session, InSettings));
  for (std::string_view name : kUnboundKeys) {
    SCOPED_TRACE(name);
    // A typed name reaches the BBS name only when no key before it opened
    // an entry or left the form.
    const std::string typed = "Name " + std::string(name);
    session.Keys({std::string(name), "a"});
    session.Literal(typed);
    session.Keys({"Enter"});
    const std::u32string shown(typed.begin(), typed.end());
    ASSERT_TRUE(Await(session, [&](const Screen& rows) {
      return InSettings(rows) && rows[3].substr(15) == shown;
    }));
  }
  session.Keys({"Escape"});
  ASSERT_TRUE(Await(session, AtMenu));
  QuitFromMenu(session);
  auto settings = ReadGameSettings((game / "karnveld.cfg").string());
  ASSERT_TRUE(settings.ok());
  EXPECT_EQ(settings->BbsName(), "Name M-F2");  // saved on leaving, as Q saves
  EXPECT_EQ(settings->AutoMode(),
            DefaultGameSettings().AutoMode());  // Alt+F2 is 105, the code of i
}

TEST_F(KeysOnATerminalTest, EditingKeysWorkInsideATextFieldAndOtherKeysAreDropped) {
  struct Row {
    std::string_view what;
    std::vector<std::string> keys;  // tmux key names; "=text" is typed literally
    std::u32string_view shown;
  };
  const Row rows[] = {
      {"Left, then a character is inserted", {"=Cae", "Left", "=f"}, U"Cafe"},
      {"Home, then Delete", {"=xCafe", "Home", "DC"}, U"Cafe"},
      {"Backspace inside the line", {"=Caxfe", "Left", "Left", "BSpace"}, U"Cafe"},
      {"End after Home appends", {"=Caf", "Home", "End", "=e"}, U"Cafe"},
      {"Right moves back to the end",
       {"=Cfe", "Home", "Right", "=a", "Right", "Right", "=s"},
       U"Cafes"},
      {"other cursor and function keys are dropped",
       {"=Ca", "Up", "Down", "PPage", "NPage", "IC", "F1", "S-F6", "M-F3", "Tab", "=fe"},
       U"Cafe"},
  };
  TmuxSession session(game, KarneditCommand());
  ASSERT_TRUE(Await(session, AtMenu));
  session.Keys({"s"});
  ASSERT_TRUE(Await(session, InSettings));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    session.Keys({"a"});
    for (const std::string& key : row.keys) {
      if (key.starts_with('=')) {
        session.Literal(key.substr(1));
      } else {
        session.Keys({key});
      }
    }
    session.Keys({"Enter"});
    ASSERT_TRUE(Await(session, [&](const Screen& screen) {
      return InSettings(screen) && screen[3].substr(15) == row.shown;
    }));
  }
  session.Keys({"q"});
  ASSERT_TRUE(Await(session, AtMenu));
  QuitFromMenu(session);
}

// In a UTF-8 terminal a character code page 437 holds is stored as its
// byte and one it does not hold is dropped.
TEST_F(KeysOnATerminalTest, CodePage437CharactersTypedInUtf8AreStoredAsTheirBytes) {
  EXPECT_EQ(TypedBbsName(KarneditCommand(), {"=Caf\u00e9 \u00dc\u00bd\u20ac!"}),
            "Caf\x82 \x9A\xAB!");
}

// A code page 437 terminal (no UTF-8 locale) sends the bytes themselves.
TEST_F(KeysOnATerminalTest, ACodePage437TerminalPassesItsBytesAsTheyAre) {
  const std::string plainLocale =
      "env TERM=xterm LANG=C LC_ALL=C " + ProgramPath("karnedit") + NoteExitCode() + "; sleep 120";
  EXPECT_EQ(TypedBbsName(plainLocale, {"=Caf", "#82", "= ", "#9A", "#AB"}), "Caf\x82 \x9A\xAB");
}

}  // namespace
}  // namespace kv::test
