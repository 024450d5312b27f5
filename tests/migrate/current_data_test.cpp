// The upgrades run on a game directory of this release, the sample game that
// karnsample makes: in either order, each says which file is already
// current, ends with exit code 1 and leaves every file as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "tests/migrate/upgrade_fixture.h"
#include "tests/support/dir_snapshot.h"

namespace kv::test {
namespace {

TEST(Upgrades, LeaveTheSampleGameOfThisReleaseAlone) {
  TempDir dir;
  const std::filesystem::path game = dir / "game";
  ProgramRun made = RunProgram(ProgramPath("karnsample"), {game.string()});
  ASSERT_EQ(made.exitCode, 0) << made.errors;
  const Snapshot before = TakeSnapshot(game, SnapshotOf::FilesAndDirectories);
  ASSERT_TRUE(before.contains("data/mapcfg.dat"));

  const std::pair<std::string, std::string> said[] = {
      {"cfgmigrate",
       "Updating Karnveld Config\n\nkarnveld.cfg is already current (the settings of release "
       "1.5 or later): nothing changed\n"},
      {"datamigrate", std::filesystem::canonical(game).string() +
                          "/data/mapcfg.dat is already current (the map list of release 1.70): "
                          "nothing changed\n"},
  };
  for (bool cfgmigrateFirst : {true, false}) {
    for (std::size_t i = 0; i < 2; ++i) {
      const auto& [program, output] = said[cfgmigrateFirst ? i : 1 - i];
      SCOPED_TRACE(program);
      RunOptions options;
      options.directory = game.string();
      ProgramRun run = RunProgram(ProgramPath(program), {}, options);
      EXPECT_EQ(run.exitCode, 1);
      EXPECT_EQ(run.output, output);
      EXPECT_EQ(run.errors, "");
      EXPECT_EQ(TakeSnapshot(game, SnapshotOf::FilesAndDirectories), before);
    }
  }
}

}  // namespace
}  // namespace kv::test
