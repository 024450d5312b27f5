// Where karnsample may make the sample: a new directory or an empty one.
// When the screen library it copies cannot be read, the sysop gets the
// reason and the directory is left as it was, so that the same command
// with the right library works.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace kv::test {
namespace {

TEST(SampleAudit, AMissingScreenLibraryLeavesNothingBehindAndTheRetryWorks) {
  TempDir dir;
  const std::string game = (dir / "game").string();
  ProgramRun failed =
      RunProgram(ProgramPath("karnsample"), {game, (dir / "nowhere/editor.dat").string()});
  EXPECT_EQ(failed.exitCode, 1);
  EXPECT_NE(failed.errors.find("editor.dat"), std::string::npos) << failed.errors;
  EXPECT_TRUE(!std::filesystem::exists(dir / "game") || std::filesystem::is_empty(dir / "game"));

  ProgramRun retried = RunProgram(ProgramPath("karnsample"), {game, KARNVELD_SCREEN_LIBRARY});
  EXPECT_EQ(retried.exitCode, 0) << retried.errors;
  EXPECT_TRUE(std::filesystem::exists(dir / "game/data/editor.dat"));
}

TEST(SampleAudit, AnExistingEmptyDirectoryTakesTheSample) {
  TempDir dir;
  std::filesystem::create_directory(dir / "game");
  ProgramRun run =
      RunProgram(ProgramPath("karnsample"), {(dir / "game").string(), KARNVELD_SCREEN_LIBRARY});
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_TRUE(std::filesystem::exists(dir / "game/karnveld.cfg"));
}

TEST(SampleAudit, MissingParentDirectoriesAreMade) {
  TempDir dir;
  RunOptions options;
  options.directory = dir.str();
  ProgramRun run = RunProgram(ProgramPath("karnsample"), {"a/b", KARNVELD_SCREEN_LIBRARY}, options);
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_TRUE(std::filesystem::exists(dir / "a/b/data/editor.dat"));
}

}  // namespace
}  // namespace kv::test
