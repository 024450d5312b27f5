// The real terminal, owned by a full-screen program for its whole run.
//
// Shows a TextScreen on the terminal's main screen (no alternate screen, so
// the last screen stays visible after the program ends) and reads keys as
// DOS key codes. Raw mode and auto-wrap off hold while it runs; the terminal
// is handed back as it was on every way out: the object's end, EndProgram
// (an exit hook), and SIGINT, SIGTERM and SIGHUP, which end the program
// afterwards. A resized terminal (SIGWINCH) is drawn afresh; while it is
// smaller than 80x25 it shows a request to enlarge it instead, and keys
// typed meanwhile are dropped.
#pragma once

#include <termios.h>

#include <chrono>
#include <memory>
#include <string>

#include "platform/cp437.h"
#include "platform/key_decoder.h"
#include "platform/keys.h"
#include "platform/screen_renderer.h"
#include "platform/text_screen.h"

namespace kv {

class Terminal;

struct TerminalOpening {
  std::unique_ptr<Terminal> terminal;  // set when the terminal was taken over
  std::string problem;                 // otherwise one message line for the user
};

class Terminal final : public KeySource {
 public:
  // Exit code when the terminal goes away under the program (hang-up, end
  // of input) while it waits for a key.
  static constexpr int kTerminalLost = 1;

  // Takes over the terminal on standard input and output to show `screen`.
  // Fails, leaving the terminal untouched, when either is not a terminal,
  // when TERM says the terminal is dumb (it would show the escape codes), or
  // when the terminal is smaller than 80x25 (a terminal that reports no size
  // is taken to be large enough).
  static TerminalOpening Open(TextScreen& screen);

  ~Terminal() override;
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  // Sends what changed on the screen since the last call.
  void Present();
  // Presents the screen, then waits for and returns the next key code.
  int ReadKey() override;
  // Presents the last screen and hands the terminal back; also done on
  // destruction, by EndProgram and on the ending signals.
  void Restore();

 private:
  Terminal(TextScreen& screen, const termios& original);
  bool Start();  // false, with errno set, when raw mode cannot be set
  void CheckResize();
  void WaitForInput();
  void EndOnPendingSignal();
  void Send(const std::string& bytes);
  void KeepRestoreSequence();

  TextScreen& screen_;
  termios original_;
  GlyphEncoding encoding_;
  KeyDecoder decoder_;
  ShownScreen shown_;
  std::chrono::steady_clock::time_point lastInput_{};
  bool started_ = false;
  bool tooSmall_ = false;
  int exitHookId_ = 0;
};

}  // namespace kv
