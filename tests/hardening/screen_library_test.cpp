// karnedit with a bad screen library, on a real terminal (tmux runs it in
// an 80x25 pane on a private server, every wait bounded): an empty library
// and one that lacks the main menu's screen (though it holds one of that
// name in other letter case) each end the editor with the message line that
// names the screen and exit code 0, the library left as it was.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "editor/console/screen_library.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace kv::test {
namespace {

std::string Tmux() {
  for (const char* candidate : {"/usr/bin/tmux", "/usr/local/bin/tmux", "/bin/tmux"}) {
    if (::access(candidate, X_OK) == 0) return candidate;
  }
  return {};
}

// Runs karnedit in a pane of a tmux server of its own until it ends (at most
// 20 s), and answers its exit code and what the pane shows then.
struct PaneRun {
  std::string exitCode;
  std::string screen;
};

PaneRun RunKarneditInTmux(const std::string& tmux, const TempDir& game) {
  const std::string socket = (game / "tmux.socket").string();
  auto tmuxRun = [&](std::vector<std::string> args) {
    args.insert(args.begin(), {"-S", socket, "-f", "/dev/null"});
    RunOptions options;
    options.directory = game.str();
    return RunProgram(tmux, args, options);
  };
  const std::string command = "env TERM=xterm LANG=C.UTF-8 LC_ALL=C.UTF-8 " +
                              ProgramPath("karnedit") + "; echo $? > exit.code; sleep 60";
  tmuxRun({"new-session", "-d", "-x", "80", "-y", "25", "-c", game.str(), command});
  PaneRun run;
  for (int tries = 0; tries < 200 && !game.Exists("exit.code"); ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  std::vector<std::uint8_t> code = game.Read("exit.code");
  run.exitCode = std::string(code.begin(), code.end());
  run.screen = tmuxRun({"capture-pane", "-p"}).output;
  tmuxRun({"kill-server"});
  return run;
}

struct LibraryCase {
  const char* name;
  std::vector<std::string> screens;  // the library's records, in order
};

class BadScreenLibrary : public ::testing::TestWithParam<LibraryCase> {};

TEST_P(BadScreenLibrary, EndsTheEditorWithTheScreensName) {
  const std::string tmux = Tmux();
  if (tmux.empty()) GTEST_SKIP() << "tmux is not installed (scripts/install-deps installs it)";
  TempDir game;
  game.MakeDir("data");
  std::vector<std::uint8_t> library;
  for (const std::string& name : GetParam().screens) {
    ScreenRecord record;
    record.SetName(name);
    library.insert(library.end(), record.Bytes().begin(), record.Bytes().end());
  }
  game.Write("data/editor.dat", library);

  PaneRun run = RunKarneditInTmux(tmux, game);
  EXPECT_EQ(run.exitCode, "0\n") << run.screen;
  EXPECT_NE(run.screen.find("Error : EDIT Screen Not Found"), std::string::npos) << run.screen;
  EXPECT_EQ(game.Read("data/editor.dat"), library);
}

INSTANTIATE_TEST_SUITE_P(Libraries, BadScreenLibrary,
                         ::testing::Values(LibraryCase{"Empty", {}},
                                           LibraryCase{"WithoutTheMainMenu",
                                                       {"CONFIG", "MAP", "edit", "EDIT2"}}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace kv::test
