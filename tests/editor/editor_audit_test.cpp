// The editor's own commands where they meet a file they cannot change.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "common/character_record.h"
#include "common/game_settings.h"
#include "editor/commands.h"
#include "tests/editor/editor_fixture.h"

namespace kv::test {
namespace {

using EditorAuditTest = EditorTest;

// A player file marked read-only cannot be deleted: the reset says so and
// does not claim that the game is reset while every player is still there.
TEST_F(EditorAuditTest, AResetThatCannotDeleteThePlayerFileSaysSo) {
  Start();
  CharacterRecord player;
  player.SetAlias("STILL HERE");
  dir.Write("data/prec.dat",
            std::vector<std::uint8_t>(player.Bytes().begin(), player.Bytes().end()));
  ASSERT_EQ(::chmod((dir / "data/prec.dat").c_str(), 0444), 0);
  keys.Type("2y\r");
  ClearOrResetGame(State());
  EXPECT_EQ(keys.Remaining(), 0u);
  EXPECT_TRUE(dir.Exists("data/prec.dat"));
  EXPECT_EQ(Line(12), "Karnveld Config File Updated");
  EXPECT_EQ(Line(13).rfind("Error deleting ", 0), 0u) << Line(13);
  EXPECT_NE(Line(13).find("prec.dat"), std::string::npos) << Line(13);
  EXPECT_EQ(Line(14), "Press (enter) >");
  for (int row = 1; row <= 25; ++row) EXPECT_NE(Line(row), "The game is Reset!") << row;
}

}  // namespace
}  // namespace kv::test
