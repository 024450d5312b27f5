// A program run in a tmux pane, for tests that drive a full-screen program
// on a real terminal: a private tmux server (its own socket name, no
// configuration file) with one pane of the given size, UTF-8 locale and
// TERM set explicitly; send-keys types, capture-pane reads the screen. Every
// wait is a bounded poll, and the server is killed when the session ends,
// whatever happened.
//
//   TmuxSession tmux(game.str(), ProgramPath("karnedit") + "; sleep 120");
//   tmux.Keys({"m"});
//   ASSERT_TRUE(tmux.WaitFor([](const TmuxScreen& s) { return s.Holds(1, U"Map Editor"); }));
#pragma once

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tests/support/run_program.h"

namespace kv::test {

// The rows of a captured pane, each as code points without trailing blanks.
struct TmuxScreen {
  std::vector<std::u32string> rows;

  // The text from a column (from 1) of a row (from 1), at most `length` long.
  std::u32string At(int column, int row, std::size_t length) const {
    const std::u32string& text = rows[static_cast<std::size_t>(row - 1)];
    const auto from = static_cast<std::size_t>(column - 1);
    return from < text.size() ? text.substr(from, length) : std::u32string();
  }
  bool Holds(int row, std::u32string_view text) const {
    return rows[static_cast<std::size_t>(row - 1)].find(text) != std::u32string::npos;
  }
  bool HoldsAnywhere(std::u32string_view text) const {
    for (const std::u32string& row : rows) {
      if (row.find(text) != std::u32string::npos) return true;
    }
    return false;
  }
  // The screen for a failure message, characters beyond ASCII as '#'.
  std::string Dump() const {
    std::string text;
    for (const std::u32string& row : rows) {
      for (char32_t c : row) text.push_back(c < 0x80 ? static_cast<char>(c) : '#');
      text.push_back('\n');
    }
    return text;
  }
};

class TmuxSession {
 public:
  static constexpr std::chrono::seconds kDeadline{30};

  // The tmux program on PATH, or empty when there is none.
  static std::string Find() {
    const char* path = std::getenv("PATH");
    const std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
    for (std::size_t start = 0; start <= dirs.size();) {
      std::size_t end = dirs.find(':', start);
      if (end == std::string::npos) end = dirs.size();
      const std::filesystem::path candidate =
          std::filesystem::path(dirs.substr(start, end - start)) / "tmux";
      if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
      start = end + 1;
    }
    return {};
  }

  // Starts `command` (a shell command line) in `directory` in a new pane.
  TmuxSession(std::string tmux, const std::string& directory, const std::string& command,
              int columns = 80, int rows = 25)
      : tmux_(std::move(tmux)), socketName_(UniqueSocketName()) {
    started_ = Tmux({"new-session", "-d", "-x", std::to_string(columns), "-y", std::to_string(rows),
                     "-c", directory, "env TERM=xterm LANG=C.UTF-8 LC_ALL=C.UTF-8 " + command})
                   .exitCode == 0;
    rows_ = rows;
  }
  ~TmuxSession() { Tmux({"kill-server"}); }
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  bool Started() const { return started_; }

  // Keys by tmux's names ("Enter", "Escape", "F1", "M-F2", "Down") or as
  // text, one argument each.
  void Keys(const std::vector<std::string>& keys) {
    std::vector<std::string> args = {"send-keys", "-t", "0"};
    args.insert(args.end(), keys.begin(), keys.end());
    Tmux(args);
  }
  // Text typed as it stands, no key names.
  void Literal(const std::string& text) { Tmux({"send-keys", "-t", "0", "-l", text}); }

  TmuxScreen Capture() {
    const std::string shown = Tmux({"capture-pane", "-p", "-t", "0"}).output;
    TmuxScreen screen;
    std::size_t start = 0;
    while (static_cast<int>(screen.rows.size()) < rows_) {
      const std::size_t end = shown.find('\n', start);
      screen.rows.push_back(
          Decode(shown.substr(start, end == std::string::npos ? std::string::npos : end - start)));
      if (end == std::string::npos) break;
      start = end + 1;
    }
    screen.rows.resize(static_cast<std::size_t>(rows_));
    return screen;
  }

  // Polls the pane until `ready` holds, at most until the deadline.
  bool WaitFor(const std::function<bool(const TmuxScreen&)>& ready,
               std::chrono::milliseconds deadline = kDeadline) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (std::chrono::steady_clock::now() < end) {
      if (ready(Capture())) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

 private:
  static std::string UniqueSocketName() {
    static std::atomic<int> counter{0};
    return "kvtest-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
  }

  // A UTF-8 line as its code points, so that columns count characters.
  static std::u32string Decode(const std::string& line) {
    std::u32string text;
    for (std::size_t i = 0; i < line.size();) {
      const auto byte = static_cast<unsigned char>(line[i]);
      const int length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
      auto code = static_cast<char32_t>(length == 1 ? byte : byte & (0x7F >> length));
      for (int k = 1; k < length && i + static_cast<std::size_t>(k) < line.size(); ++k) {
        const auto next = static_cast<unsigned char>(line[i + static_cast<std::size_t>(k)]);
        code = (code << 6) | static_cast<char32_t>(next & 0x3F);
      }
      text.push_back(code);
      i += static_cast<std::size_t>(length);
    }
    return text;
  }

  ProgramRun Tmux(std::vector<std::string> args) {
    args.insert(args.begin(), {"-u", "TMUX", "LANG=C.UTF-8", "LC_ALL=C.UTF-8", "TERM=xterm", tmux_,
                               "-L", socketName_, "-f", "/dev/null"});
    return RunProgram("/usr/bin/env", args);
  }

  std::string tmux_;
  std::string socketName_;
  int rows_ = 25;
  bool started_ = false;
};

}  // namespace kv::test
