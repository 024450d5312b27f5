// The Terminal on a real terminal: the demo program runs inside tmux at
// 80x25 on a private server; capture-pane shows what it drew, send-keys
// types at it, and a wrapper shell records how it ended and the terminal
// modes it left behind. Every wait is bounded.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmux_session.h"

namespace kv {
namespace {

using namespace std::chrono_literals;

constexpr auto kDeadline = 20s;  // generous: sanitizer builds start slowly

std::string ReadFile(const std::filesystem::path& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  std::string content = test::ReadAll(fd);
  ::close(fd);
  return content;
}

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

template <class Predicate>
bool WaitUntil(Predicate done) {
  auto deadline = std::chrono::steady_clock::now() + kDeadline;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(10ms);
  }
  return true;
}

// One cell of a pane as capture-pane -e shows it: colours as ANSI numbers
// (0-15), -1 for the terminal's default.
struct PaneCell {
  char32_t glyph = U' ';
  int foreground = -1;
  int background = -1;
  bool blink = false;
};

// The expected look of a DOS attribute: DOS colour n is ANSI kAnsi[n].
PaneCell Looks(char32_t glyph, int attribute) {
  constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return {glyph, kAnsi[attribute & 7] + (attribute & 8), kAnsi[(attribute >> 4) & 7],
          (attribute & 0x80) != 0};
}

bool operator==(const PaneCell& a, const PaneCell& b) {
  return a.glyph == b.glyph && a.foreground == b.foreground && a.background == b.background &&
         a.blink == b.blink;
}

std::ostream& operator<<(std::ostream& out, const PaneCell& cell) {
  return out << "U+" << std::hex << static_cast<std::uint32_t>(cell.glyph) << std::dec << " fg "
             << cell.foreground << " bg " << cell.background << (cell.blink ? " blink" : "");
}

void ApplySgr(const std::string& parameters, PaneCell& pen) {
  std::vector<int> values;
  std::stringstream list(parameters);
  for (std::string value; std::getline(list, value, ';');) {
    values.push_back(value.empty() ? 0 : std::stoi(value));
  }
  if (values.empty()) values.push_back(0);
  for (std::size_t i = 0; i < values.size(); ++i) {
    int v = values[i];
    if (v == 0) pen = PaneCell{};
    if (v == 5) pen.blink = true;
    if (v == 25) pen.blink = false;
    if (v >= 30 && v <= 37) pen.foreground = v - 30;
    if (v == 39) pen.foreground = -1;
    if (v >= 40 && v <= 47) pen.background = v - 40;
    if (v == 49) pen.background = -1;
    if (v >= 90 && v <= 97) pen.foreground = v - 90 + 8;
    if (v >= 100 && v <= 107) pen.background = v - 100 + 8;
    if ((v == 38 || v == 48) && i + 2 < values.size() && values[i + 1] == 5) {
      (v == 38 ? pen.foreground : pen.background) = values[i + 2];
      i += 2;
    }
  }
}

// The cells of capture-pane -e -p output; the colours in effect carry over
// from one line to the next, as tmux writes them.
class Pane {
 public:
  explicit Pane(const std::string& capture) {
    PaneCell pen;
    rows_.emplace_back();
    for (std::size_t i = 0; i < capture.size();) {
      auto byte = static_cast<unsigned char>(capture[i]);
      if (byte == '\n') {
        rows_.emplace_back();
        ++i;
      } else if (byte == 0x1B && i + 1 < capture.size() && capture[i + 1] == '[') {
        std::size_t end = capture.find_first_of("ABCDEFGHJKSTfmsu", i + 2);
        if (end == std::string::npos) break;
        if (capture[end] == 'm') ApplySgr(capture.substr(i + 2, end - i - 2), pen);
        i = end + 1;
      } else {
        std::size_t length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
        char32_t glyph = length == 1 ? byte : byte & (0x7Fu >> length);
        for (std::size_t k = 1; k < length && i + k < capture.size(); ++k) {
          glyph = (glyph << 6) | (static_cast<unsigned char>(capture[i + k]) & 0x3Fu);
        }
        PaneCell cell = pen;
        cell.glyph = glyph;
        rows_.back().push_back(cell);
        i += length;
      }
    }
  }

  // Columns and rows from 1; a cell past the end of its line is blank.
  PaneCell At(int column, int row) const {
    if (row < 1 || static_cast<std::size_t>(row) > rows_.size()) return {};
    const auto& line = rows_[static_cast<std::size_t>(row - 1)];
    if (column < 1 || static_cast<std::size_t>(column) > line.size()) return {};
    return line[static_cast<std::size_t>(column - 1)];
  }

 private:
  std::vector<std::vector<PaneCell>> rows_;
};

// A tmux server of its own on a private socket, with one session running
// `command` under sh in a UTF-8 locale with TERM=tmux-256color.
class TmuxSession {
 public:
  TmuxSession(const std::filesystem::path& socket, int columns, int rows,
              const std::string& command)
      : socket_(socket.string()) {
    ok_ = !tmux_.empty();
    if (!ok_) return;
    // Options first, in the same command chain, so that the session's one
    // pane starts with them.
    // clang-format off
    std::vector<std::string> start = {
        "start-server", ";",
        "set", "-g", "default-terminal", "tmux-256color", ";",
        "set", "-g", "default-shell", "/bin/sh", ";",
        "new-session", "-d", "-x", std::to_string(columns), "-y", std::to_string(rows),
        "-e", "LC_ALL=C.UTF-8", "-e", "LANG=C.UTF-8", command};
    // clang-format on
    test::ProgramRun started = Tmux(start);
    ok_ = started.exitCode == 0;
    startError_ = started.errors;
  }
  ~TmuxSession() {
    if (!tmux_.empty()) Tmux({"kill-server"});
  }
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  bool ok() const { return ok_; }
  const std::string& startError() const { return startError_; }

  test::ProgramRun Tmux(const std::vector<std::string>& args) const {
    // Through env: outside any tmux the test itself may run in, in a UTF-8 locale.
    std::vector<std::string> all = {"-u", "TMUX", "LC_ALL=C.UTF-8"};
    all.insert(all.end(), {tmux_, "-u", "-S", socket_, "-f", "/dev/null"});
    all.insert(all.end(), args.begin(), args.end());
    return test::RunProgram("/usr/bin/env", all);
  }
  std::string Capture() const { return Tmux({"capture-pane", "-e", "-p"}).output; }
  std::string Text() const { return Tmux({"capture-pane", "-p"}).output; }
  std::string Display(const std::string& format) const {
    std::string shown = Tmux({"display-message", "-p", format}).output;
    while (!shown.empty() && shown.back() == '\n') shown.pop_back();
    return shown;
  }
  void SendKeys(const std::string& keys) const { Tmux({"send-keys", keys}); }
  void Resize(int columns, int rows) const {
    Tmux({"resize-window", "-x", std::to_string(columns), "-y", std::to_string(rows)});
  }

 private:
  std::string tmux_ = test::RequiredTmux();
  std::string socket_;
  bool ok_ = false;
  std::string startError_;
};

// The demo in a wrapper shell that reports its exit status and the terminal
// modes it left, then shows a prompt as a shell would.
class DemoRun {
 public:
  explicit DemoRun(int columns = 80, int rows = 25)
      : log_(dir_ / "keys.log"),
        session_(dir_ / "tmux.socket", columns, rows,
                 Quoted(test::ProgramPath("terminal_demo")) + " " + Quoted(log_.string()) +
                     "; echo \"status $?\"; stty -a > " + Quoted(log_.string() + ".stty") +
                     "; printf 'PROMPT>'; exec sleep 120") {}

  const TmuxSession& tmux() const { return session_; }
  std::string Log() const { return ReadFile(log_); }
  std::string Modes() const { return ReadFile(log_.string() + ".stty"); }

  // The process id of the demo once its screen is up, or nothing.
  std::optional<pid_t> WaitReady() const {
    if (!WaitUntil([&] { return Log().find('\n') != std::string::npos; })) return std::nullopt;
    std::string log = Log();
    if (log.rfind("ready ", 0) != 0) return std::nullopt;
    return static_cast<pid_t>(std::stol(log.substr(6)));
  }
  // The key codes logged so far.
  std::string Codes() const {
    std::string log = Log();
    std::size_t start = log.find('\n');
    std::string codes;
    for (char c : log.substr(start == std::string::npos ? log.size() : start + 1)) {
      codes += c == '\n' ? ' ' : c;
    }
    return codes;
  }
  bool WaitForPrompt() const {
    return WaitUntil([&] { return session_.Text().find("PROMPT>") != std::string::npos; });
  }

 private:
  test::TempDir dir_;
  std::filesystem::path log_;
  TmuxSession session_;
};

#define ASSERT_SESSION(run) \
  ASSERT_TRUE((run).tmux().ok()) << "tmux did not start: " << (run).tmux().startError()

TEST(RealTerminal, ShowsTheScreenAndReadsKeys) {
  DemoRun run;
  ASSERT_SESSION(run);
  ASSERT_TRUE(run.WaitReady()) << run.tmux().Text();
  ASSERT_TRUE(WaitUntil([&] { return run.tmux().Text().find("Karnveld") != std::string::npos; }));

  Pane pane(run.tmux().Capture());
  struct Expected {
    int column, row;
    PaneCell cell;
  } cells[] = {
      {1, 1, Looks(U'T', 0x0F)},   {13, 1, Looks(U'o', 0x0F)}, {5, 3, Looks(U'╔', 0x1F)},
      {6, 3, Looks(U'═', 0x1F)},   {20, 3, Looks(U'╗', 0x1F)}, {5, 4, Looks(U'║', 0x1F)},
      {7, 4, Looks(U'K', 0x1E)},   {5, 6, Looks(U'╚', 0x1F)},  {20, 6, Looks(U'╝', 0x1F)},
      {1, 9, Looks(U'B', 0x8C)},   {2, 9, Looks(U'n', 0x0C)},  {1, 10, Looks(U'☺', 7)},
      {2, 10, Looks(U'♥', 7)},     {3, 10, Looks(U'⌂', 7)},    {4, 10, Looks(U'░', 7)},
      {7, 10, Looks(U'■', 7)},     {8, 10, Looks(U'α', 7)},    {9, 10, Looks(U'£', 7)},
      {80, 25, Looks(U'*', 0x4F)},  // the bottom-right cell, without scrolling the screen
  };
  for (const Expected& e : cells) {
    EXPECT_EQ(pane.At(e.column, e.row), e.cell) << "column " << e.column << ", row " << e.row;
  }
  for (int color = 0; color < 16; ++color) {
    EXPECT_EQ(pane.At(1 + color, 8), Looks(U'█', color)) << "colour " << color;
  }
  EXPECT_EQ(run.tmux().Display("#{cursor_x},#{cursor_y},#{cursor_flag},#{alternate_on}"),
            "0,19,1,0");

  struct Key {
    const char* name;  // as send-keys names it
    const char* codes;
  } keys[] = {
      {"F1", "0 59"},    {"M-F2", "0 105"}, {"M-F3", "0 106"}, {"IC", "0 82"},   {"DC", "0 83"},
      {"Up", "0 72"},    {"Left", "0 75"},  {"Home", "0 71"},  {"End", "0 79"},  {"PPage", "0 73"},
      {"NPage", "0 81"}, {"F5", "0 63"},    {"F10", "0 68"},   {"Escape", "27"}, {"BSpace", "8"},
      {"Tab", "9"},      {"Enter", "13"},   {"x", "120"},
  };
  std::string expected;
  for (const Key& key : keys) {
    run.tmux().SendKeys(key.name);
    expected += std::string(key.codes) + " ";
    // One key at a time: a key sent within the Escape timeout of a lone
    // Escape would be read as one sequence with it.
    EXPECT_TRUE(WaitUntil([&] { return run.Codes().size() >= expected.size(); })) << key.name;
    EXPECT_EQ(run.Codes(), expected) << key.name;
    expected = run.Codes();
  }

  // Smaller than 80x25: a request to enlarge; large enough again: all redrawn.
  run.tmux().Resize(70, 20);
  EXPECT_TRUE(WaitUntil([&] {
    return run.tmux().Text().find("Make the terminal at least 80x25 (it is 70x20).") !=
           std::string::npos;
  })) << run.tmux().Text();
  run.tmux().Resize(80, 25);
  EXPECT_TRUE(WaitUntil([&] { return Pane(run.tmux().Capture()).At(5, 3) == Looks(U'╔', 0x1F); }))
      << run.tmux().Text();
  EXPECT_EQ(run.tmux().Text().find("Make the terminal"), std::string::npos);
}

TEST(RealTerminal, HandsTheTerminalBackOnEveryWayOut) {
  struct Ending {
    const char* how;
    const char* key;  // typed first, if any
    int signal;       // then sent, if any
    const char* status;
    const char* lastText;  // still on the screen afterwards
  } endings[] = {
      {"normal end", "q", 0, "status 0", "Demo ended"},
      {"fatal stop", "f", 0, "status 3", "Fatal stop"},
      {"SIGTERM", nullptr, SIGTERM, "status 143", "Karnveld"},
      {"SIGHUP", nullptr, SIGHUP, "status 129", "Karnveld"},
      {"SIGINT", nullptr, SIGINT, "status 130", "Karnveld"},
      {"SIGTERM while busy", "b", SIGTERM, "status 143", "Karnveld"},
  };
  for (const Ending& ending : endings) {
    DemoRun run;
    ASSERT_SESSION(run);
    std::optional<pid_t> pid = run.WaitReady();
    ASSERT_TRUE(pid) << ending.how;
    if (ending.key != nullptr) {
      run.tmux().SendKeys(ending.key);
      ASSERT_TRUE(WaitUntil([&] { return !run.Codes().empty(); })) << ending.how;
    }
    if (ending.signal != 0) ::kill(*pid, ending.signal);
    ASSERT_TRUE(run.WaitForPrompt()) << ending.how << "\n" << run.tmux().Text();
    std::string text = run.tmux().Text();
    EXPECT_NE(text.find(ending.status), std::string::npos) << ending.how << "\n" << text;
    // The last screen stays, and the shell writes below its last text.
    std::size_t last = text.find(ending.lastText);
    EXPECT_NE(last, std::string::npos) << ending.how << "\n" << text;
    EXPECT_LT(last, text.find(ending.status)) << ending.how << "\n" << text;
    // Modes as they were: line editing and echo back on, cursor shown, auto-wrap on.
    std::string modes = run.Modes();
    EXPECT_NE(modes.find(" icanon"), std::string::npos) << ending.how << "\n" << modes;
    EXPECT_NE(modes.find(" echo "), std::string::npos) << ending.how << "\n" << modes;
    EXPECT_NE(modes.find(" icrnl"), std::string::npos) << ending.how << "\n" << modes;
    EXPECT_EQ(run.tmux().Display("#{cursor_flag},#{wrap_flag}"), "1,1") << ending.how;
  }
}

TEST(RealTerminal, RefusesATerminalSmallerThan80x25) {
  DemoRun run(79, 30);
  ASSERT_SESSION(run);
  ASSERT_TRUE(run.WaitForPrompt()) << run.tmux().Text();
  std::string text = run.tmux().Text();
  EXPECT_EQ(text.rfind("The terminal is 79x30; it must be at least 80x25.\nstatus 2\n", 0), 0u)
      << text;
  EXPECT_EQ(run.Log(), "");
}

TEST(RealTerminal, RefusesInputThatIsNotATerminal) {
  test::TempDir dir;
  test::ProgramRun run =
      test::RunProgram(test::ProgramPath("terminal_demo"), {(dir / "keys.log").string()});
  EXPECT_EQ(run.output, "Standard input is not a terminal.\n");
  EXPECT_EQ(run.exitCode, 2);
}

}  // namespace
}  // namespace kv
