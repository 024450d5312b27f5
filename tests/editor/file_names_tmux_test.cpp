// Typed file names on a real terminal (karnedit in a tmux pane): a map's or
// a town's file name that is no DOS name of 1 to 8 characters, or a new
// map's file that another map has already, is refused with a message, and
// no file is made, in data\ or outside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/editor/map_fixture.h"
#include "tests/editor/terminal_game.h"
#include "tests/support/tmux_session.h"

namespace kv::test {
namespace {

bool ShowsAnywhere(const Screen& rows, std::string_view text) {
  const std::u32string wide(text.begin(), text.end());
  for (int row = 1; row <= 25; ++row) {
    if (Contains(rows, row, wide)) return true;
  }
  return false;
}

// Every path under a directory, so that a file made anywhere shows (but
// for the server's socket and what every run of the editor makes).
std::set<std::string> Tree(const std::filesystem::path& top) {
  std::set<std::string> paths;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(top)) {
    const std::string name = entry.path().filename().string();
    if (name != "tmux.socket" && name != "karnveld.cfg" && name != "karnedit.lck") {
      paths.insert(entry.path().string());
    }
  }
  return paths;
}

class FileNamesOnATerminal : public KarneditOnTerminal {
 protected:
  void SetUp() override {
    KarneditOnTerminal::SetUp();
    game.MakeDir("game");  // the game directory: its parent shows what lands outside
    std::filesystem::rename(game / "data", game / "game/data");
    game.Write("game/data/map.dat", Bytes(TemplateCells()));
    game.Write("game/data/mapcfg.dat", MapList({{"Default Map", "map"}}));
  }
};

enum class Where : std::uint8_t { NewMap, TownCell };

struct NameCase {
  const char* what;
  Where where;
  std::string typed;
  std::string_view refusal;
};

TEST_F(FileNamesOnATerminal, NamesThatAreNoDataFileNamesAreRefused) {
  const NameCase cases[] = {
      {"empty", Where::NewMap, "", "Not a map file name: \"\""},
      {"up and out", Where::NewMap, "../evil", "Not a map file name: \"../evil\""},
      {"a dot", Where::NewMap, "a.b", "Not a map file name: \"a.b\""},
      {"a blank", Where::NewMap, "a b", "Not a map file name: \"a b\""},
      {"a backslash", Where::NewMap, "a\\b", "Not a map file name: \"a\\b\""},
      {"a drive", Where::NewMap, "c:evil", "Not a map file name: \"c:evil\""},
      {"the main map's file", Where::NewMap, "MAP", "Map Default Map has MAP.DAT already."},
      {"a town, empty", Where::TownCell, "", "Not a file name: \"\""},
      {"a town, up and out", Where::TownCell, "../evil", "Not a file name: \"../evil\""},
      {"a town, a dot", Where::TownCell, "x.y", "Not a file name: \"x.y\""},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::set<std::string> before = Tree(game.path());
    const std::vector<std::uint8_t> map = game.Read("game/data/map.dat");
    const std::vector<std::uint8_t> list = game.Read("game/data/mapcfg.dat");
    TempDir
        server;  // a server of its own per run: a new one on the old socket may meet the old one
    TmuxSession session(server, "cd " + (game / "game").string() + " && " + KarneditCommand());
    ASSERT_TRUE(Await(session, AtMenu));
    session.Keys({"m", "e"});
    ASSERT_TRUE(
        Await(session, [](const Screen& rows) { return Contains(rows, 3, U"Default Map"); }));
    if (c.where == Where::NewMap) {
      session.Keys({"IC", "y"});
      session.Literal("Somewhere");
      session.Keys({"Enter"});
    } else {
      session.Keys({"Enter"});
      ASSERT_TRUE(Await(session, [](const Screen& rows) { return At(rows, 77, 3, 4) == U"(F1)"; }));
      session.Keys({"t"});
    }
    if (!c.typed.empty()) session.Literal(c.typed);
    session.Keys({"Enter"});
    ASSERT_TRUE(Await(session, [&](const Screen& rows) { return ShowsAnywhere(rows, c.refusal); }));
    session.Keys({"Space"});
    // Back in the list, or on the grid with the cell unchanged; leave both.
    if (c.where == Where::TownCell) {
      ASSERT_TRUE(Await(session, [](const Screen& rows) { return At(rows, 77, 3, 4) == U"(F1)"; }));
    }
    session.Keys({"Escape"});
    ASSERT_TRUE(
        Await(session, [](const Screen& rows) { return Contains(rows, 1, U"Map Editor"); }));
    session.Keys({"q"});
    ASSERT_TRUE(Await(session, AtMenu));
    session.Keys({"q"});
    ASSERT_TRUE(Await(session, [&](const Screen&) { return game.Exists("game/exit.code"); }));
    std::filesystem::remove(game / "game/exit.code");
    EXPECT_EQ(game.Read("game/data/map.dat"), map);
    EXPECT_EQ(game.Read("game/data/mapcfg.dat"), list);
    EXPECT_EQ(Tree(game.path()), before);
  }
}

}  // namespace
}  // namespace kv::test
