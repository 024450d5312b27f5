// The plain console of the command-line programs: text lines, and cursor
// positioning and clearing for the progress row of the script compiler.
//
// On a terminal, positioning and clearing go out as ANSI control sequences.
// Any other output (a file, a pipe, a log) receives a transcript instead:
// each row as it finally stands when the cursor leaves it, trailing blanks
// removed, with no control sequences, so that a log shows what the screen
// showed. Output is buffered and sent whenever a row ends, so a program that
// stops from deep inside (EndProgram) has lost none of its whole lines.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace kv {

enum class ConsoleMode : std::uint8_t {
  Terminal,    // control sequences position the cursor and clear
  Transcript,  // each row as it finally stands, no control sequences
};

class PlainConsole {
 public:
  // Receives the bytes of the console, in order. A sink has no way to report
  // a failure: output that cannot be delivered is lost, the program goes on.
  using Sink = std::function<void(std::string_view bytes)>;

  PlainConsole(Sink sink, ConsoleMode mode);
  // Standard output, in terminal mode when it is a terminal.
  static PlainConsole ForStandardOutput();
  PlainConsole(const PlainConsole&) = delete;
  PlainConsole& operator=(const PlainConsole&) = delete;
  // Sends what is buffered; in a transcript, a row that still holds text is
  // sent as a last line first.
  ~PlainConsole();

  ConsoleMode Mode() const { return mode_; }

  // Writes text at the cursor, over what the row holds there, and moves the
  // cursor past it. The text holds no line ends.
  void Write(std::string_view text);
  // Write, then end the row: the cursor moves to column 1 of the next row.
  void WriteLine(std::string_view text = {});
  // Columns and rows count from 1. In a transcript, leaving a row sends it;
  // moving down past rows sends them as empty lines, moving up starts a
  // fresh row (a transcript cannot take back what it sent).
  void GotoXY(int column, int row);
  // Blanks the row from the cursor to its end; the cursor stays.
  void ClearToEndOfLine();
  // Blanks the screen and moves the cursor to column 1 of row 1. In a
  // transcript, a row under the cursor that holds text is sent first.
  void ClearScreen();
  // Sends what is buffered.
  void Flush();

 private:
  void Send(std::string_view bytes);
  void EndTranscriptRow();

  Sink sink_;
  ConsoleMode mode_;
  std::string buffer_;
  // The transcript's row under the cursor, the cursor's column and row.
  std::string row_;
  int column_ = 1;
  int rowNumber_ = 1;
};

}  // namespace kv
