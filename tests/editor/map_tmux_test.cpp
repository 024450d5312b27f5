// The map cell editor and the town editor on a real terminal: karnedit in
// a tmux pane of 80x25 in a temporary game directory. The cursor walks with
// the digit keys, a town and a door with a drawn look are set, Escape writes
// the map; then the town editor shows that town and creates its file.
#include <gtest/gtest.h>

#include "tests/editor/map_fixture.h"
#include "tests/support/run_program.h"
#include "tests/support/tmux_session.h"

namespace kv::test {
namespace {

class MapTmuxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (FindOnPath("tmux").empty())
      GTEST_SKIP() << "tmux is not installed (scripts/install-deps installs it)";
    game.MakeDir("data");
    std::filesystem::copy_file(KARNVELD_SCREEN_LIBRARY, game / "data/editor.dat");
    game.Write("data/map.dat", Bytes(TemplateCells()));
    game.Write("data/mapcfg.dat", MapList({{"Default Map", "map"}}));
  }
  TempDir game;
};

// The kind name of the cell under the cross-hair, in the information box
// (at the bottom while the cursor is in the upper half).
bool KindShown(const Screen& rows, std::u32string_view name) {
  return At(rows, 63, 24, name.size()) == name;
}

bool HoldsAnywhere(const Screen& rows, std::u32string_view text) {
  for (int row = 1; row <= 25; ++row) {
    if (Contains(rows, row, text)) return true;
  }
  return false;
}

TEST_F(MapTmuxTest, SetsATownAndADoorThenTheTownEditorCreatesTheTown) {
  TmuxSession tmux(game, KarneditCommand());
  auto waitFor = [&tmux](const std::function<bool(const Screen&)>& ready) {
    const bool met = tmux.WaitFor(ready);
    if (!met) ADD_FAILURE() << Dump(tmux.Rows());
    return met;
  };
  ASSERT_TRUE(waitFor([](const Screen& s) { return At(s, 51, 1, 4) == U"1.70"; }));
  tmux.Keys({"m"});
  ASSERT_TRUE(waitFor([](const Screen& s) { return Contains(s, 1, U"Map Editor"); }));
  tmux.Keys({"e"});
  ASSERT_TRUE(waitFor([](const Screen& s) { return Contains(s, 3, U"Default Map"); }));
  tmux.Keys({"Enter"});
  ASSERT_TRUE(
      waitFor([](const Screen& s) { return At(s, 77, 3, 4) == U"(F1)" && KindShown(s, U"Road"); }));

  // Walk to column 9, row 0 (a road; column 1 on the way is a mountain).
  tmux.Keys({"6"});
  ASSERT_TRUE(waitFor([](const Screen& s) { return KindShown(s, U"Mountain"); }));
  tmux.Literal("66666666");
  ASSERT_TRUE(waitFor([](const Screen& s) { return KindShown(s, U"Road"); }));
  tmux.Keys({"t"});
  ASSERT_TRUE(waitFor([](const Screen& s) {
    return Contains(s, 17, U"Enter Name of the Town Record File {No Extension}");
  }));
  tmux.Literal("bree");
  tmux.Keys({"Enter"});
  ASSERT_TRUE(waitFor([](const Screen& s) { return KindShown(s, U"Town"); }));
  EXPECT_EQ(At(tmux.Rows(), 31, 2, 3), U" * ");  // the town's look on the grid

  // One row down: a locked door, drawn with F1, a colour taken with Alt+F2,
  // then F2 and F10 of the first set.
  tmux.Keys({"2"});
  ASSERT_TRUE(waitFor([](const Screen& s) { return KindShown(s, U"Mountain"); }));
  tmux.Keys({"1"});
  ASSERT_TRUE(waitFor([](const Screen& s) { return Contains(s, 12, U"(2) Open"); }));
  tmux.Keys({"1"});
  ASSERT_TRUE(waitFor([](const Screen& s) { return Contains(s, 4, U"Alt-F2 Change Colors"); }));
  tmux.Keys({"F1", "M-F2"});
  ASSERT_TRUE(
      waitFor([](const Screen& s) { return Contains(s, 17, U"Please Select Foreground"); }));
  tmux.Literal("12");
  tmux.Keys({"Enter"});
  tmux.Literal("1");
  tmux.Keys({"Enter"});
  ASSERT_TRUE(waitFor([](const Screen& s) {
    return !HoldsAnywhere(s, U"Please Select") && Contains(s, 4, U"Alt-F2 Change Colors");
  }));
  tmux.Keys({"F2", "F10"});
  ASSERT_TRUE(waitFor([](const Screen& s) { return At(s, 53, 7, 3) == U"┌┐┬"; }));
  tmux.Keys({"Enter"});
  ASSERT_TRUE(waitFor([](const Screen& s) { return KindShown(s, U"Door"); }));
  EXPECT_EQ(At(tmux.Rows(), 31, 3, 3), U"┌┐┬");
  tmux.Keys({"Escape"});
  ASSERT_TRUE(waitFor([](const Screen& s) { return Contains(s, 1, U"Map Editor"); }));

  std::vector<RawCell> expected = TemplateCells();
  RawCell& town = expected[9];
  town[4] = 0;
  PutPString(&town[71], "bree");
  SetLook(town, {{{4, 0x20}, {4, 0x2A}, {4, 0x20}}});
  RawCell& door = expected[33];
  door[4] = 11;
  PutPString(&door[5], "LOCKED");
  SetLook(door, {{{15, 0xDA}, {12 + 16, 0xBF}, {12 + 16, 0xC2}}});
  EXPECT_EQ(game.Read("data/map.dat"), Bytes(expected));

  // The town editor finds the new town and creates its file.
  tmux.Keys({"q"});
  ASSERT_TRUE(waitFor([](const Screen& s) { return At(s, 51, 1, 4) == U"1.70"; }));
  tmux.Keys({"t"});
  ASSERT_TRUE(waitFor([](const Screen& s) {
    return Contains(s, 1, U"The record file for this town <bree.dat> was not found!");
  }));
  tmux.Keys({"y"});
  ASSERT_TRUE(waitFor([](const Screen& s) {
    return At(s, 19, 4, 7) == U"DEFAULT" && Contains(s, 5, U"X : 9  Y : 0");
  }));
  EXPECT_EQ(game.Read("data/bree.dat").size(), 106u);
  tmux.Keys({"q"});
  ASSERT_TRUE(waitFor([](const Screen& s) { return At(s, 51, 1, 4) == U"1.70"; }));
  tmux.Keys({"q"});
  ASSERT_TRUE(waitFor([&](const Screen&) { return game.Exists("exit.code"); }));
  const std::vector<std::uint8_t> code = game.Read("exit.code");
  EXPECT_EQ(std::string(code.begin(), code.end()), "0\n");
}

}  // namespace
}  // namespace kv::test
