// karnedit with a bad screen library, on a real terminal (tmux runs it in
// an 80x25 pane on a private server, every wait bounded): an empty library
// and one that lacks the main menu's screen (though it holds one of that
// name in other letter case) each end the editor with the message line that
// names the screen and exit code 0, the library left as it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "editor/console/screen_library.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmux_session.h"

namespace kv::test {
namespace {

struct LibraryCase {
  const char* name;
  std::vector<std::string> screens;  // the library's records, in order
};

class BadScreenLibrary : public ::testing::TestWithParam<LibraryCase> {};

TEST_P(BadScreenLibrary, EndsTheEditorWithTheScreensName) {
  TempDir game;
  game.MakeDir("data");
  std::vector<std::uint8_t> library;
  for (const std::string& name : GetParam().screens) {
    ScreenRecord record;
    record.SetName(name);
    library.insert(library.end(), record.Bytes().begin(), record.Bytes().end());
  }
  game.Write("data/editor.dat", library);

  TmuxSession session(game, KarneditCommand());
  auto exitCode = [&] {
    std::vector<std::uint8_t> code = game.Read("exit.code");
    return std::string(code.begin(), code.end());
  };
  ASSERT_TRUE(session.WaitFor([&](const Screen&) { return exitCode().ends_with('\n'); }))
      << Dump(session.Rows());
  const std::string screen = Dump(session.Rows());
  EXPECT_EQ(exitCode(), "0\n") << screen;
  EXPECT_NE(screen.find("Error : EDIT Screen Not Found"), std::string::npos) << screen;
  EXPECT_EQ(game.Read("data/editor.dat"), library);
}

INSTANTIATE_TEST_SUITE_P(Libraries, BadScreenLibrary,
                         ::testing::Values(LibraryCase{"Empty", {}},
                                           LibraryCase{"WithoutTheMainMenu",
                                                       {"CONFIG", "MAP", "edit", "EDIT2"}}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace kv::test
