// A game directory for one editor test: a temporary directory made the
// current one (the editor takes its prefix from it) holding the built
// screen library, the editor started in it on a TextScreen with scripted
// keys, and fatal stops turned into a ProgramEnded exception.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "editor/main_menu.h"
#include "platform/keys.h"
#include "platform/program.h"
#include "platform/random.h"
#include "platform/text_screen.h"
#include "tests/support/temp_dir.h"

namespace kv::test {

// What a fatal stop of the editor throws in tests.
struct ProgramEnded {
  int exitCode;
};

// The exit code of the fatal stop that ends `command`; nullopt when it
// returns.
inline std::optional<int> EndCodeOf(const std::function<void()>& command) {
  try {
    command();
  } catch (const ProgramEnded& end) {
    return end.exitCode;
  }
  return std::nullopt;
}

class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    dir.MakeDir("data");
    std::filesystem::copy_file(KARNVELD_SCREEN_LIBRARY, dir / "data/editor.dat");
    std::filesystem::current_path(dir.path());
    SetEndHandler([](int code) { throw ProgramEnded{code}; });
  }
  void TearDown() override {
    SetEndHandler(nullptr);
    std::filesystem::current_path(previous_);
  }

  // Starts the editor in the directory (creating karnveld.cfg if missing).
  EditorState& Start() {
    state_ = std::make_unique<EditorState>(StartEditor(screen, keys, random));
    return *state_;
  }
  EditorState& State() { return *state_; }

  // The characters of a row from a column on, `length` of them.
  std::string Text(int column, int row, int length) const {
    return screen.RowText(row).substr(static_cast<std::size_t>(column - 1),
                                      static_cast<std::size_t>(length));
  }
  // A row without its trailing blanks.
  std::string Line(int row) const {
    std::string text = screen.RowText(row);
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
  std::uint8_t AttributeAt(int column, int row) const { return screen.At(column, row).attribute; }

  TempDir dir;
  TextScreen screen;
  ScriptedKeys keys;
  Random random{1};

 private:
  std::filesystem::path previous_;
  std::unique_ptr<EditorState> state_;
};

// A test of one command of the main menu, the editor started before each
// case.
template <void (*Command)(EditorState&)>
class CommandTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    Start();
  }
  // Types `typed` and runs the command, which must read every key of it.
  void RunCommand(std::string_view typed) {
    keys.Type(typed);
    Command(State());
    EXPECT_EQ(keys.Remaining(), 0u);
  }
};

}  // namespace kv::test
