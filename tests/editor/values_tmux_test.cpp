// Values a sysop types on a real terminal (karnedit in tmux): Enter alone
// keeps a field's value, a number the field cannot hold takes the nearest
// value it can and then the field's own limit, a node outside node.cfg is
// asked again, and an inter-BBS identifier of other than two characters is
// refused. Each table row is one entry and the byte it leaves in the file.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/interbbs_settings.h"
#include "tests/editor/terminal_game.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmux_session.h"

namespace kv::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kCharacterSize = 708;

// A player with a name and the hit points given, every other byte 0.
Bytes Player(std::string_view name, std::uint8_t hitPoints) {
  Bytes record(kCharacterSize, 0);
  record[4] = static_cast<std::uint8_t>(name.size());
  std::copy(name.begin(), name.end(), record.begin() + 5);
  record[85] = hitPoints;  // HitPoints, 16 bits
  return record;
}

class ValuesOnATerminalTest : public KarneditOnTerminal {
 protected:
  // Starts karnedit in `directory`, types the keys from the main menu on
  // ("=text" is typed literally, anything else is a tmux key name), waits
  // for the menu and quits. A table gives each row a game directory of its
  // own, so that each row has a tmux server of its own too.
  void Type(TempDir& directory, const std::vector<std::string>& keys) {
    if (!directory.Exists("data/editor.dat")) {
      directory.MakeDir("data");
      std::filesystem::copy_file(KARNVELD_SCREEN_LIBRARY, directory / "data/editor.dat");
    }
    TmuxSession session(directory, KarneditCommand());
    ASSERT_TRUE(Await(session, AtMenu));
    for (const std::string& key : keys) {
      if (key.starts_with('=')) {
        session.Literal(key.substr(1));
      } else {
        session.Keys({key});
      }
    }
    session.Keys({"q"});
    ASSERT_TRUE(Await(session, [&](const Screen&) { return directory.Exists("exit.code"); }));
  }
};

TEST_F(ValuesOnATerminalTest, NumbersTakeTheNearestValueTheirFieldHoldsThenTheFieldsLimit) {
  struct Row {
    std::string_view what;
    std::vector<std::string> keys;  // in the player editor, on the first player
    std::size_t offset;
    Bytes stored;  // little-endian
  };
  const Row rows[] = {
      {"300 in a byte is 255", {"f", "=300", "Enter"}, 265, {255}},
      {"-1 in a byte is 0", {"h", "=-1", "Enter"}, 263, {0}},
      {"70000 in 16 bits is 32767", {"i", "=70000", "Enter"}, 85, {0xFF, 0x7F}},
      {"300 as Strength is 100", {"p", "1", "=300", "Enter", "q"}, 73, {100}},
      {"150 as a spell skill is 0", {"l", "3", "=150", "Enter", "q"}, 91, {0}},
      {"150 as Pick Pockets is 100", {"k", "1", "=150", "Enter", "q"}, 112, {100}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    TempDir rowGame;
    rowGame.MakeDir("data");
    rowGame.Write("data/prec.dat", Player("Tmux Player", 9));
    std::vector<std::string> keys = {"p"};
    keys.insert(keys.end(), row.keys.begin(), row.keys.end());
    keys.push_back("q");
    Type(rowGame, keys);
    const Bytes saved = rowGame.Read("data/prec.dat");
    ASSERT_EQ(saved.size(), kCharacterSize);
    EXPECT_EQ(Bytes(saved.begin() + static_cast<std::ptrdiff_t>(row.offset),
                    saved.begin() + static_cast<std::ptrdiff_t>(row.offset + row.stored.size())),
              row.stored);
  }
}

// G 3 Enter ] I Enter once gave the next player 3 hit points.
TEST_F(ValuesOnATerminalTest, EnterAloneKeepsTheFieldNotThePreviousEntry) {
  Bytes first = Player("First", 9);
  Bytes second = Player("Second", 7);
  Bytes both = first;
  both.insert(both.end(), second.begin(), second.end());
  game.Write("data/prec.dat", both);
  Type(game, {"p", "g", "=3", "Enter", "]", "i", "Enter", "q"});
  const Bytes saved = game.Read("data/prec.dat");
  ASSERT_EQ(saved.size(), 2 * kCharacterSize);
  EXPECT_EQ(saved[123], 3);                  // the first player's ValueG
  EXPECT_EQ(saved[kCharacterSize + 85], 7);  // the second keeps its hit points
  EXPECT_EQ(saved[kCharacterSize + 86], 0);
}

TEST_F(ValuesOnATerminalTest, WeaponNumbersTakeTheNearestSignedByte) {
  struct Row {
    std::string_view typed;
    std::uint8_t stored;
  };
  const Row rows[] = {{"200", 127}, {"999", 127}, {"-99", 0x9D}};  // three characters at most
  for (const Row& row : rows) {
    SCOPED_TRACE(row.typed);
    Bytes weapon(64, 0);
    weapon[0] = 4;
    std::copy_n("Mace", 4, weapon.begin() + 1);
    weapon[52] = 9;
    TempDir rowGame;
    rowGame.MakeDir("data");
    rowGame.Write("data/weapon.dat", weapon);
    std::string typed = "=";
    typed += row.typed;
    Type(rowGame, {"w", "3", typed, "Enter", "q"});
    EXPECT_EQ(rowGame.Read("data/weapon.dat")[52], row.stored);
  }
}

TEST_F(ValuesOnATerminalTest, ANodeOutsideNodeCfgIsAskedAgain) {
  TmuxSession session(game, KarneditCommand());
  ASSERT_TRUE(Await(session, AtMenu));
  session.Keys({"c"});
  for (std::string_view typed : {"257", "0", "-1", "x"}) {
    SCOPED_TRACE(typed);
    session.Literal(std::string(typed));
    session.Keys({"Enter"});
    const std::u32string refusal =
        U"There is no node " + std::u32string(typed.begin(), typed.end());
    ASSERT_TRUE(Await(session, [&](const Screen& rows) {
      return Contains(rows, 1, refusal) && Contains(rows, 3, U"Edit Which Node ? >");
    }));
  }
  session.Keys({"Escape"});
  ASSERT_TRUE(Await(session, AtMenu));
  QuitFromMenu(session);
}

TEST_F(ValuesOnATerminalTest, AnInterBbsIdentifierOfOtherThanTwoCharactersIsRefused) {
  InterBbsSettings settings;
  settings.SetLeagueId("KV");
  settings.SetNodeId("01");
  ASSERT_EQ(SaveInterBbsSettings((game / "interbbs.cfg").string(), settings), Status::Ok);
  TmuxSession session(game, KarneditCommand());
  ASSERT_TRUE(Await(session, AtMenu));
  session.Keys({"i", "4"});
  session.Literal("7");
  session.Keys({"Enter"});
  ASSERT_TRUE(Await(session, [](const Screen& rows) {
    return Contains(rows, 21, U"Node ID not changed: it must be 2 characters, it stays 01.") &&
           Contains(rows, 10, U"(4) Node   ID    : 01");
  }));
  session.Keys({"3"});
  session.Literal("abc");
  session.Keys({"Enter", "q"});
  ASSERT_TRUE(Await(session, AtMenu));
  QuitFromMenu(session);
  auto saved = LoadInterBbsSettings((game / "interbbs.cfg").string());
  ASSERT_TRUE(saved.ok());
  EXPECT_EQ(saved->LeagueId(), "AB");  // at most two characters are typed
  EXPECT_EQ(saved->NodeId(), "01");
}

}  // namespace
}  // namespace kv::test
