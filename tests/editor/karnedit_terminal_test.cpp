// karnedit on a real terminal: tmux runs it in an 80x25 pane on a private
// server (its socket in the test's own directory, no configuration file),
// send-keys types, capture-pane reads the screen. Every wait is a bounded
// poll, and the server is killed at the end whatever happened.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/game_settings.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmux_session.h"

namespace kv::test {
namespace {

class KarneditTerminalTest : public ::testing::Test {
 protected:
  void SetUp() override { game.MakeDir("data"); }
  // The pane's shell runs karnedit, notes its exit code and the terminal's
  // modes after it (each file whole once it is there), and stays.
  std::string Command(const std::string& program = ProgramPath("karnedit")) const {
    return "env TERM=xterm LANG=C.UTF-8 LC_ALL=C.UTF-8 " + program + NoteExitCode() +
           "; stty -a > stty.part; mv stty.part stty.txt; sleep 120";
  }
  std::string ExitCode() const {
    std::vector<std::uint8_t> bytes = game.Read("exit.code");
    return std::string(bytes.begin(), bytes.end());
  }

  TempDir game;
};

TEST_F(KarneditTerminalTest, EditsTheBbsNameAndQuitsWithTheVersionLine) {
  std::filesystem::copy_file(KARNVELD_SCREEN_LIBRARY, game / "data/editor.dat");
  TmuxSession pane(game, Command());

  ASSERT_TRUE(pane.WaitFor([](const auto& rows) {
    return At(rows, 51, 1, 4) == U"1.70" && At(rows, 34, 17, 17) == U"(I)nter-BBS Setup";
  })) << Dump(pane.Rows());
  EXPECT_TRUE(Contains(pane.Rows(), 1, U"Karnveld Data Editor"));

  pane.Keys({"s"});
  ASSERT_TRUE(pane.WaitFor([](const auto& rows) {
    return Contains(rows, 1, U"Karnveld Game Settings");
  })) << Dump(pane.Rows());
  pane.Keys({"a"});
  pane.Literal("Tmux Test BBS");
  pane.Keys({"Enter"});
  ASSERT_TRUE(pane.WaitFor([](const auto& rows) { return rows[3].substr(15) == U"Tmux Test BBS"; }))
      << Dump(pane.Rows());
  pane.Keys({"q"});
  ASSERT_TRUE(pane.WaitFor([](const auto& rows) { return At(rows, 51, 1, 4) == U"1.70"; }))
      << Dump(pane.Rows());
  pane.Keys({"q"});
  ASSERT_TRUE(pane.WaitFor([&](const auto&) { return game.Exists("stty.txt"); }))
      << Dump(pane.Rows());

  Screen rows = pane.Rows();
  EXPECT_EQ(rows[0], U"Karnveld Editor Version 1.70") << Dump(rows);
  for (std::size_t row = 1; row < rows.size(); ++row) EXPECT_EQ(rows[row], U"") << Dump(rows);
  EXPECT_EQ(ExitCode(), "0\n");
  auto settings = ReadGameSettings((game / "karnveld.cfg").string());
  ASSERT_TRUE(settings.ok());
  EXPECT_EQ(settings->BbsName(), "Tmux Test BBS");
}

TEST_F(KarneditTerminalTest, NoScreenLibraryAnywhereEndsWithItsLinesAndTheTerminalRestored) {
  // A copy of the editor with no share/karnveld/editor.dat beside its bin/.
  game.MakeDir("bin");
  std::filesystem::copy_file(ProgramPath("karnedit"), game / "bin/karnedit");
  TmuxSession pane(game, Command((game / "bin/karnedit").string()));
  ASSERT_TRUE(pane.WaitFor([&](const auto&) { return game.Exists("stty.txt"); }))
      << Dump(pane.Rows());
  Screen rows = pane.Rows();
  std::string shown = Dump(rows);
  EXPECT_NE(
      shown.find(
          "File Not Found <editor.dat>\nFile Should be located in the Karnveld\\Data Directory!"),
      std::string::npos)
      << shown;
  EXPECT_NE(shown.find("Looked for " + game.str() + "/data/editor.dat: file not found\nand for " +
                       game.str() + "/share/karnveld/editor.dat: path not found"),
            std::string::npos)
      << shown;
  EXPECT_EQ(ExitCode(), "1\n");
  std::vector<std::uint8_t> stty = game.Read("stty.txt");
  std::string modes(stty.begin(), stty.end());
  EXPECT_NE(modes.find(" icanon"), std::string::npos) << modes;
  EXPECT_NE(modes.find(" echo "), std::string::npos) << modes;
}

TEST(Karnedit, WithoutATerminalEndsWithOneMessageLine) {
  TempDir game;
  RunOptions options;
  options.directory = game.str();
  ProgramRun run = RunProgram(ProgramPath("karnedit"), {}, options);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.errors, "karnedit: Standard input is not a terminal.\n");
  EXPECT_EQ(run.output, "");
  EXPECT_FALSE(game.Exists("karnveld.cfg"));
}

}  // namespace
}  // namespace kv::test
