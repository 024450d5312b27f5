// The monster, weapon and armour editors of karnedit on a real terminal:
// tmux runs karnedit in an 80x25 pane on a private server (its own socket
// name, no configuration file) in a temporary game directory, send-keys
// presses the keys a sysop would press, capture-pane reads the screen, and
// the files left behind are compared byte for byte with records built
// here. Every wait is a bounded poll; the server is killed at the end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace kv::test::items_terminal {
namespace {

using Rows = std::vector<std::u32string>;
using Bytes = std::vector<std::uint8_t>;

constexpr auto kDeadline = std::chrono::seconds(30);  // sanitizer builds start slowly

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

// A UTF-8 line as code points, so that columns count cells.
std::u32string Decode(const std::string& line) {
  std::u32string text;
  for (std::size_t i = 0; i < line.size();) {
    auto byte = static_cast<unsigned char>(line[i]);
    std::size_t length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
    char32_t code = length == 1 ? byte : byte & (0x7Fu >> length);
    for (std::size_t k = 1; k < length && i + k < line.size(); ++k) {
      code = (code << 6) | (static_cast<unsigned char>(line[i + k]) & 0x3Fu);
    }
    text.push_back(code);
    i += length;
  }
  return text;
}

std::u32string Wide(std::string_view text) { return std::u32string(text.begin(), text.end()); }

// The text at column, row (from 1), `length` cells of it.
std::u32string At(const Rows& rows, int column, int row, std::size_t length) {
  const std::u32string& line = rows[static_cast<std::size_t>(row - 1)];
  auto from = static_cast<std::size_t>(column - 1);
  return from < line.size() ? line.substr(from, length) : std::u32string();
}

bool Shows(const Rows& rows, int column, int row, std::string_view text) {
  return At(rows, column, row, text.size()) == Wide(text);
}

std::string Dump(const Rows& rows) {
  std::string text;
  for (const std::u32string& row : rows) {
    for (char32_t c : row) text.push_back(c < 0x80 ? static_cast<char>(c) : '#');
    text.push_back('\n');
  }
  return text;
}

// One tmux server of its own with one 80x25 pane running `command`.
class TmuxSession {
 public:
  TmuxSession(std::string tmux, const TempDir& directory, const std::string& command)
      : tmux_(std::move(tmux)),
        socket_("kvitems-" + std::to_string(::getpid()) + "-" + std::to_string(++sessions_)) {
    Run({"new-session", "-d", "-x", "80", "-y", "25", "-c", directory.str(), command});
    std::string path = Run({"display-message", "-p", "#{socket_path}"}).output;
    socketPath_ = path.substr(0, path.find('\n'));
  }
  // The server does not remove its socket when it is killed.
  ~TmuxSession() {
    Run({"kill-server"});
    std::error_code ignored;
    if (!socketPath_.empty()) std::filesystem::remove(socketPath_, ignored);
  }
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // Keys by tmux's names ("Enter", "DC", "F1") or single characters.
  void Press(const std::vector<std::string>& keys) {
    std::vector<std::string> args = {"send-keys", "-t", "0"};
    args.insert(args.end(), keys.begin(), keys.end());
    Run(args);
  }
  void Type(const std::string& text) { Run({"send-keys", "-t", "0", "-l", "--", text}); }

  Rows Screen() {
    std::string shown = Run({"capture-pane", "-p", "-t", "0"}).output;
    Rows rows;
    std::size_t start = 0;
    while (rows.size() < 25 && start <= shown.size()) {
      std::size_t end = shown.find('\n', start);
      if (end == std::string::npos) end = shown.size();
      rows.push_back(Decode(shown.substr(start, end - start)));
      start = end + 1;
    }
    rows.resize(25);
    return rows;
  }

  // Polls the screen until `ready` holds, for at most the deadline; a
  // failure shows the screen as it stood last.
  ::testing::AssertionResult WaitFor(const std::function<bool(const Rows&)>& ready) {
    auto deadline = std::chrono::steady_clock::now() + kDeadline;
    while (std::chrono::steady_clock::now() < deadline) {
      if (ready(Screen())) return ::testing::AssertionSuccess();
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return ::testing::AssertionFailure() << "the screen never came; it shows\n" << Dump(Screen());
  }

 private:
  ProgramRun Run(std::vector<std::string> args) {
    args.insert(args.begin(), {"-L", socket_, "-f", "/dev/null"});
    return RunProgram(tmux_, args);
  }
  std::string tmux_;
  std::string socket_;
  std::string socketPath_;
  static inline int sessions_ = 0;
};

void PutText(Bytes& bytes, std::size_t at, std::string_view text) {
  bytes[at] = static_cast<std::uint8_t>(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    bytes[at + 1 + i] = static_cast<std::uint8_t>(text[i]);
  }
}

// Records built from their layouts: the default monster (204 bytes) under
// a name, a weapon (64 bytes) and an armour (63 bytes).
Bytes Monster(std::string_view name, std::uint8_t hitPercentage = 40) {
  Bytes bytes(204, 0);
  PutText(bytes, 0, name);
  PutText(bytes, 21, "hits for");
  PutText(bytes, 102, "swings and misses");
  const std::array<std::uint8_t, 9> numbers = {hitPercentage, 0, 1, 0, 1, 8, 1, 5, 0};
  std::copy(numbers.begin(), numbers.end(), bytes.begin() + 183);
  return bytes;
}

Bytes Weapon(std::string_view name, std::string_view second, int damage, int skill) {
  Bytes bytes(64, 0);
  PutText(bytes, 0, name);
  PutText(bytes, 26, second);
  bytes[52] = static_cast<std::uint8_t>(damage);
  bytes[54] = static_cast<std::uint8_t>(skill);
  return bytes;
}

Bytes Armor(std::string_view name, std::string_view second, int absorption, int bonus) {
  Bytes bytes(63, 0);
  PutText(bytes, 0, second);
  PutText(bytes, 26, name);
  bytes[52] = static_cast<std::uint8_t>(absorption);
  bytes[53] = static_cast<std::uint8_t>(bonus);
  return bytes;
}

Bytes Joined(const std::vector<Bytes>& records) {
  Bytes bytes;
  for (const Bytes& record : records) bytes.insert(bytes.end(), record.begin(), record.end());
  return bytes;
}

class ItemsOnATerminalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tmux_ = FindOnPath("tmux");
    if (tmux_.empty()) GTEST_SKIP() << "tmux is not installed (scripts/install-deps installs it)";
    ::setenv("LANG", "C.UTF-8", 1);
    ::setenv("LC_ALL", "C.UTF-8", 1);
    ::setenv("TERM", "xterm", 1);
    game.MakeDir("data");
    std::filesystem::copy_file(KARNVELD_SCREEN_LIBRARY, game / "data/editor.dat");
  }

  // Starts karnedit in the pane and waits for the main menu; the pane's
  // shell then notes the exit code and stays.
  std::unique_ptr<TmuxSession> StartKarnedit() {
    auto session = std::make_unique<TmuxSession>(tmux_, game,
                                                 "env TERM=xterm LANG=C.UTF-8 LC_ALL=C.UTF-8 " +
                                                     ProgramPath("karnedit") +
                                                     "; echo $? > exit.code; sleep 120");
    EXPECT_TRUE(AtMainMenu(*session));
    return session;
  }
  static ::testing::AssertionResult AtMainMenu(TmuxSession& session) {
    return session.WaitFor([](const Rows& rows) { return Shows(rows, 51, 1, "1.70"); });
  }
  // Q on the main menu, and the program's end.
  void Quit(TmuxSession& session) {
    session.Press({"q"});
    ASSERT_TRUE(session.WaitFor([this](const Rows&) { return game.Exists("exit.code"); }));
    Bytes code = game.Read("exit.code");
    EXPECT_EQ(std::string(code.begin(), code.end()), "0\n");
  }

  std::string tmux_;
  TempDir game;
};

TEST_F(ItemsOnATerminalTest, MonsterEditorDeletesAddsAndEditsWithTheKeysOfTheForm) {
  game.Write("data/mrec.dat", Joined({Monster("Imp"), Monster("Ghoul")}));
  auto session = StartKarnedit();
  session->Press({"e"});
  ASSERT_TRUE(session->WaitFor([](const Rows& rows) {
    return Shows(rows, 3, 24, "Total Records : 2") && Shows(rows, 39, 3, "Imp ");
  }));
  session->Press({"DC"});
  ASSERT_TRUE(session->WaitFor([](const Rows& rows) {
    return Shows(rows, 3, 24, "Total Records : 1") && Shows(rows, 39, 3, "Ghoul");
  }));
  session->Press({"IC"});
  ASSERT_TRUE(session->WaitFor([](const Rows& rows) {
    return Shows(rows, 58, 24, "Current Record : 2") && Shows(rows, 39, 3, "Enemy");
  }));
  // Edit mode: Enter edits the name, Tab twice leads to the hit percentage.
  session->Press({"e", "Enter"});
  session->Type("Troll");
  session->Press({"Enter"});
  ASSERT_TRUE(session->WaitFor(
      [](const Rows& rows) { return Shows(rows, 3, 7, "** The Troll hits for"); }));
  session->Press({"Tab", "Tab", "Enter"});
  session->Type("75");
  session->Press({"Enter"});
  ASSERT_TRUE(session->WaitFor([](const Rows& rows) { return Shows(rows, 31, 14, "75"); }));
  // F1 leaves edit mode; [ writes the record back and shows the one before.
  session->Press({"F1"});
  session->Press({"["});
  ASSERT_TRUE(session->WaitFor([](const Rows& rows) {
    return Shows(rows, 58, 24, "Current Record : 1") && Shows(rows, 39, 3, "Ghoul");
  }));
  session->Press({"Escape"});
  ASSERT_TRUE(AtMainMenu(*session));
  Quit(*session);
  EXPECT_EQ(game.Read("data/mrec.dat"), Joined({Monster("Ghoul"), Monster("Troll", 75)}));
}

TEST_F(ItemsOnATerminalTest, WeaponEditorAppendsAndNamesARecordAndDropsADeletedOne) {
  game.Write("data/weapon.dat", Weapon("Mace", "Mace", 8, 0));
  auto session = StartKarnedit();
  session->Press({"w"});
  ASSERT_TRUE(session->WaitFor([](const Rows& rows) { return Shows(rows, 46, 4, "Mace"); }));
  session->Press({"*"});
  ASSERT_TRUE(session->WaitFor(
      [](const Rows& rows) { return Shows(rows, 46, 4, "None") && Shows(rows, 46, 8, "None"); }));
  session->Press({"1"});
  session->Type("Long Bow");
  session->Press({"Enter", "3"});
  session->Type("200");
  session->Press({"Enter", "5"});
  ASSERT_TRUE(session->WaitFor([](const Rows& rows) {
    return Shows(rows, 46, 4, "Long Bow") && Shows(rows, 46, 6, "-56") &&
           Shows(rows, 46, 8, "Bludgeoning");
  }));
  session->Press({"[", "6"});
  ASSERT_TRUE(session->WaitFor(
      [](const Rows& rows) { return Shows(rows, 46, 4, "Mace") && Shows(rows, 46, 9, "Yes"); }));
  session->Press({"q"});
  ASSERT_TRUE(AtMainMenu(*session));
  Quit(*session);
  EXPECT_EQ(game.Read("data/weapon.dat"), Weapon("Long Bow", "None", -56, 0));
}

TEST_F(ItemsOnATerminalTest, ArmourEditorChangesTheSecondRecordInPlace) {
  game.Write("data/armor.dat",
             Joined({Armor("Leather", "Leather", 1, 0), Armor("Chain Mail", "Chain Mail", 5, 0)}));
  auto session = StartKarnedit();
  session->Press({"a"});
  ASSERT_TRUE(session->WaitFor([](const Rows& rows) { return Shows(rows, 47, 4, "Leather"); }));
  session->Press({"]"});
  ASSERT_TRUE(session->WaitFor([](const Rows& rows) { return Shows(rows, 47, 4, "Chain Mail"); }));
  session->Press({"4"});
  session->Type("-3");
  session->Press({"Enter", "2"});
  session->Type("Chain Hauberk");
  session->Press({"Enter"});
  ASSERT_TRUE(session->WaitFor([](const Rows& rows) {
    return Shows(rows, 47, 5, "Chain Hauberk") && Shows(rows, 47, 7, "-3");
  }));
  session->Press({"q"});
  ASSERT_TRUE(AtMainMenu(*session));
  Quit(*session);
  EXPECT_EQ(game.Read("data/armor.dat"), Joined({Armor("Leather", "Leather", 1, 0),
                                                 Armor("Chain Mail", "Chain Hauberk", 5, -3)}));
}

}  // namespace
}  // namespace kv::test::items_terminal
