// karnedit on a real terminal: tmux runs it in an 80x25 pane on a private
// server (its socket in the test's own directory, no configuration file),
// send-keys types, capture-pane reads the screen. Every wait is a bounded
// poll, and the server is killed at the end whatever happened.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "common/game_settings.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace kv::test {
namespace {

std::string FindOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
  for (std::size_t start = 0; start <= dirs.size();) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::filesystem::path candidate = std::filesystem::path(dirs.substr(start, end - start)) / name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    start = end + 1;
  }
  return {};
}

// A UTF-8 line as its code points, so that columns count characters.
std::u32string Decode(const std::string& line) {
  std::u32string text;
  for (std::size_t i = 0; i < line.size();) {
    auto byte = static_cast<unsigned char>(line[i]);
    int length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
    auto code = static_cast<char32_t>(length == 1 ? byte : byte & (0x7F >> length));
    for (int k = 1; k < length && i + static_cast<std::size_t>(k) < line.size(); ++k) {
      auto next = static_cast<unsigned char>(line[i + static_cast<std::size_t>(k)]);
      code = (code << 6) | static_cast<char32_t>(next & 0x3F);
    }
    text.push_back(code);
    i += static_cast<std::size_t>(length);
  }
  return text;
}

class TmuxPane {
 public:
  TmuxPane(std::string tmux, const TempDir& directory, const std::string& command)
      : tmux_(std::move(tmux)), socket_((directory / "tmux.socket").string()) {
    Run({"new-session", "-d", "-x", "80", "-y", "25", "-c", directory.str(), command});
  }
  ~TmuxPane() { Run({"kill-server"}); }

  void Keys(const std::vector<std::string>& keys) {
    std::vector<std::string> args = {"send-keys", "-t", "0"};
    args.insert(args.end(), keys.begin(), keys.end());
    Run(args);
  }
  void Literal(const std::string& text) { Run({"send-keys", "-t", "0", "-l", text}); }

  // The 25 rows of the pane, each as code points without trailing blanks.
  std::vector<std::u32string> Rows() {
    std::string shown = Run({"capture-pane", "-p", "-t", "0"}).output;
    std::vector<std::u32string> rows;
    std::size_t start = 0;
    while (rows.size() < 25) {
      std::size_t end = shown.find('\n', start);
      rows.push_back(
          Decode(shown.substr(start, end == std::string::npos ? std::string::npos : end - start)));
      if (end == std::string::npos) break;
      start = end + 1;
    }
    rows.resize(25);
    return rows;
  }

  // Polls the pane until `ready` holds, for at most the deadline.
  bool WaitFor(const std::function<bool(const std::vector<std::u32string>&)>& ready) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
      if (ready(Rows())) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

 private:
  ProgramRun Run(std::vector<std::string> args) {
    args.insert(args.begin(), {"-S", socket_, "-f", "/dev/null"});
    return RunProgram(tmux_, args);
  }
  std::string tmux_;
  std::string socket_;
};

std::u32string At(const std::vector<std::u32string>& rows, int column, int row,
                  std::size_t length) {
  const std::u32string& text = rows[static_cast<std::size_t>(row - 1)];
  auto from = static_cast<std::size_t>(column - 1);
  return from < text.size() ? text.substr(from, length) : std::u32string();
}

bool Contains(const std::vector<std::u32string>& rows, int row, std::u32string_view text) {
  return rows[static_cast<std::size_t>(row - 1)].find(text) != std::u32string::npos;
}

std::string Dump(const std::vector<std::u32string>& rows) {
  std::string text;
  for (const std::u32string& row : rows) {
    for (char32_t c : row) text.push_back(c < 0x80 ? static_cast<char>(c) : '#');
    text.push_back('\n');
  }
  return text;
}

class KarneditTerminalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tmux_ = FindOnPath("tmux");
    if (tmux_.empty()) GTEST_SKIP() << "tmux is not installed (scripts/install-deps installs it)";
    ::setenv("LANG", "C.UTF-8", 1);
    ::setenv("LC_ALL", "C.UTF-8", 1);
    ::setenv("TERM", "xterm", 1);
    game.MakeDir("data");
  }
  // The pane's shell runs karnedit, then notes its exit code and stays.
  std::string Command() const {
    return "env TERM=xterm LANG=C.UTF-8 LC_ALL=C.UTF-8 " + ProgramPath("karnedit") +
           "; echo $? > exit.code; stty -a > stty.txt; sleep 120";
  }
  std::string ExitCode() const {
    std::vector<std::uint8_t> bytes = game.Read("exit.code");
    return std::string(bytes.begin(), bytes.end());
  }

  std::string tmux_;
  TempDir game;
};

TEST_F(KarneditTerminalTest, EditsTheBbsNameAndQuitsWithTheVersionLine) {
  std::filesystem::copy_file(KARNVELD_SCREEN_LIBRARY, game / "data/editor.dat");
  TmuxPane pane(tmux_, game, Command());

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

  std::vector<std::u32string> rows = pane.Rows();
  EXPECT_EQ(rows[0], U"Karnveld Editor Version 1.70") << Dump(rows);
  for (std::size_t row = 1; row < rows.size(); ++row) EXPECT_EQ(rows[row], U"") << Dump(rows);
  EXPECT_EQ(ExitCode(), "0\n");
  auto settings = ReadGameSettings((game / "karnveld.cfg").string());
  ASSERT_TRUE(settings.ok());
  EXPECT_EQ(settings->BbsName(), "Tmux Test BBS");
}

TEST_F(KarneditTerminalTest, AMissingScreenLibraryEndsWithItsTwoLinesAndTheTerminalRestored) {
  TmuxPane pane(tmux_, game, Command());
  ASSERT_TRUE(pane.WaitFor([&](const auto&) { return game.Exists("stty.txt"); }))
      << Dump(pane.Rows());
  std::vector<std::u32string> rows = pane.Rows();
  std::string shown = Dump(rows);
  EXPECT_NE(
      shown.find(
          "File Not Found <editor.dat>\nFile Should be located in the Karnveld\\Data Directory!"),
      std::string::npos)
      << shown;
  EXPECT_EQ(ExitCode(), "0\n");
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
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.errors, "karnedit: Standard input is not a terminal.\n");
  EXPECT_EQ(run.output, "");
  EXPECT_FALSE(game.Exists("karnveld.cfg"));
}

}  // namespace
}  // namespace kv::test
