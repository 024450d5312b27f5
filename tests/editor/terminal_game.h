// What the tests that run karnedit on a real terminal share: a temporary
// game directory holding the built screen library, waiting for a screen,
// the main menu, and quitting from it with exit code 0.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"
#include "tests/support/tmux_session.h"

namespace kv::test {

class KarneditOnTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    game.MakeDir("data");
    std::filesystem::copy_file(KARNVELD_SCREEN_LIBRARY, game / "data/editor.dat");
  }

  // Waits for the screen; a failure shows it as it stood last.
  static ::testing::AssertionResult Await(TmuxSession& session,
                                          const std::function<bool(const Screen&)>& ready) {
    if (session.WaitFor(ready)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the screen never came; it shows\n"
                                         << Dump(session.Rows());
  }
  static bool AtMenu(const Screen& rows) { return At(rows, 51, 1, 4) == U"1.70"; }

  // Quits karnedit from its menu and waits until it has ended with 0.
  void QuitFromMenu(TmuxSession& session) {
    session.Keys({"q"});
    ASSERT_TRUE(Await(session, [&](const Screen&) { return game.Exists("exit.code"); }));
    std::vector<std::uint8_t> code = game.Read("exit.code");
    EXPECT_EQ(std::string(code.begin(), code.end()), "0\n");
  }

  TempDir game;
};

}  // namespace kv::test
