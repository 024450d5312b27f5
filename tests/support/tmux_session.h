// A program on a real terminal for process-level tests: tmux runs a shell
// command in one 80x25 pane on a private server (its socket inside the
// test's own directory, no configuration file read), send-keys types as a
// sysop would (named keys such as "Up", "IC", "DC", "NPage", "F1", or
// literal text) and capture-pane reads the screen back as rows of code
// points. Every wait is a bounded poll with a deadline, and the server is
// killed when the session ends, whatever happened.
//
//   TmuxSession session(game, KarneditCommand());
//   ASSERT_TRUE(session.WaitFor([](const Screen& rows) { return Contains(rows, 1, U"1.70"); }))
//       << Dump(session.Rows());
//   session.Keys({"p"});
//
// A missing tmux fails every test that asks for a terminal (none skips):
// RequiredTmux() below is the one place that says so.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace kv::test {

// The screen as captured: 25 rows of code points without trailing blanks.
using Screen = std::vector<std::u32string>;

// The full path of an executable found on PATH, or an empty text.
inline std::string FindOnPath(const std::string& name) {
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

// tmux, for a test on a real terminal. Without it the test fails, naming
// the script that installs what the tests need; it never skips, so that a
// machine without tmux cannot pass the suite untested.
inline std::string RequiredTmux() {
  std::string tmux = FindOnPath("tmux");
  if (tmux.empty()) ADD_FAILURE() << "tmux is not installed: run scripts/install-deps";
  return tmux;
}

// A UTF-8 line as its code points, so that columns count characters.
inline std::u32string DecodeUtf8(std::string_view line) {
  std::u32string text;
  for (std::size_t i = 0; i < line.size();) {
    auto lead = static_cast<unsigned char>(line[i]);
    std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t code = length == 1 ? lead : lead & (0x7Fu >> length);
    for (std::size_t k = 1; k < length && i + k < line.size(); ++k) {
      code = (code << 6) | (static_cast<unsigned char>(line[i + k]) & 0x3Fu);
    }
    text.push_back(code);
    i += length;
  }
  return text;
}

// `length` characters of a row (counted from 1) from a column on.
inline std::u32string At(const Screen& rows, int column, int row, std::size_t length) {
  const std::u32string& text = rows[static_cast<std::size_t>(row - 1)];
  auto from = static_cast<std::size_t>(column - 1);
  return from < text.size() ? text.substr(from, length) : std::u32string();
}

inline bool Contains(const Screen& rows, int row, std::u32string_view text) {
  return rows[static_cast<std::size_t>(row - 1)].find(text) != std::u32string::npos;
}

// The screen as ASCII for a failure message; other characters show as '#'.
inline std::string Dump(const Screen& rows) {
  std::string text;
  for (const std::u32string& row : rows) {
    for (char32_t c : row) text.push_back(c < 0x80 ? static_cast<char>(c) : '#');
    text.push_back('\n');
  }
  return text;
}

// The shell words that note the exit code of the command before them in the
// file `name`: written beside it and renamed, so that a test that sees the
// file never reads it half written.
inline std::string NoteExitCode(const std::string& name = "exit.code") {
  return "; echo $? > " + name + ".part; mv " + name + ".part " + name;
}

// The pane command that runs karnedit with the terminal type and a UTF-8
// locale set explicitly, then notes its exit code in `exit.code` and keeps
// the pane (and what the editor wrote last) until the server is killed.
inline std::string KarneditCommand() {
  return "env TERM=xterm LANG=C.UTF-8 LC_ALL=C.UTF-8 " + ProgramPath("karnedit") + NoteExitCode() +
         "; sleep 120";
}

class TmuxSession {
 public:
  static constexpr std::chrono::seconds kDeadline{30};

  // Starts the command in `directory`, which also holds the server's socket.
  TmuxSession(const TempDir& directory, const std::string& command)
      : tmux_(RequiredTmux()), socket_((directory / "tmux.socket").string()) {
    ::setenv("LANG", "C.UTF-8", 1);
    ::setenv("LC_ALL", "C.UTF-8", 1);
    ::setenv("TERM", "xterm", 1);
    Run({"new-session", "-d", "-x", "80", "-y", "25", "-c", directory.str(), command});
  }
  ~TmuxSession() { Run({"kill-server"}); }
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // Named keys and single characters, as tmux send-keys takes them.
  void Keys(const std::vector<std::string>& keys) {
    std::vector<std::string> args = {"send-keys", "-t", "0"};
    args.insert(args.end(), keys.begin(), keys.end());
    Run(args);
  }
  // Text typed character by character ("--" ends the options, so a text
  // such as "-3" is typed, not taken for one).
  void Literal(const std::string& text) { Run({"send-keys", "-t", "0", "-l", "--", text}); }

  Screen Rows() {
    std::string shown = Run({"capture-pane", "-p", "-t", "0"}).output;
    Screen rows;
    std::size_t start = 0;
    while (rows.size() < 25) {
      std::size_t end = shown.find('\n', start);
      rows.push_back(DecodeUtf8(std::string_view(shown).substr(
          start, end == std::string::npos ? std::string::npos : end - start)));
      if (end == std::string::npos) break;
      start = end + 1;
    }
    rows.resize(25);
    return rows;
  }

  // Polls the pane until `ready` holds, for at most the deadline; at once
  // false without tmux.
  bool WaitFor(const std::function<bool(const Screen&)>& ready) {
    if (tmux_.empty()) return false;
    auto deadline = std::chrono::steady_clock::now() + kDeadline;
    while (std::chrono::steady_clock::now() < deadline) {
      if (ready(Rows())) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

 private:
  ProgramRun Run(std::vector<std::string> args) {
    if (tmux_.empty()) return {};
    args.insert(args.begin(), {"-S", socket_, "-f", "/dev/null"});
    return RunProgram(tmux_, args);
  }
  std::string tmux_;
  std::string socket_;
};

}  // namespace kv::test
