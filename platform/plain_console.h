// The plain console of the command-line programs (karntool, the upgrade
// utilities, lorecomp): text lines, and cursor positioning and clearing for
// the progress row of the script compiler. Its writes can fail and say so.
//
// In line mode every piece goes out at once, so that a sysop or a scheduler's
// log sees a step's text as the step starts.
// On a terminal, positioning and clearing go out as ANSI control sequences.
// Any other output (a file, a pipe, a log) receives a transcript instead:
// each row as it finally stands when the cursor leaves it, trailing blanks
// removed, with no control sequences, so that a log shows what the screen
// showed. Output is buffered and sent whenever a row ends, so a program that
// stops from deep inside (EndProgram) has lost none of its whole lines.
//
// Once the output has failed, the console sends nothing more (what follows
// would stand out of order) and every later write answers that failure.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/status.h"

namespace kv {

enum class ConsoleMode : std::uint8_t {
  Lines,       // plain text, each piece sent as it is written
  Terminal,    // control sequences position the cursor and clear
  Transcript,  // each row as it finally stands, no control sequences
};

class PlainConsole {
 public:
  // Receives the bytes of the console, in order, and answers whether they
  // were delivered.
  using Sink = std::function<Status(std::string_view bytes)>;

  PlainConsole(Sink sink, ConsoleMode mode);
  // Standard output, in terminal mode when it is a terminal (the script
  // compiler).
  static PlainConsole ForStandardOutput();
  // Standard output in line mode (karntool, the upgrade utilities).
  static PlainConsole LinesOnStandardOutput();
  PlainConsole(const PlainConsole&) = delete;
  PlainConsole& operator=(const PlainConsole&) = delete;
  // Sends what is buffered; in a transcript, a row that still holds text is
  // sent as a last line first. A program that reports a failed console calls
  // Finish before.
  ~PlainConsole();

  ConsoleMode Mode() const { return mode_; }

  // Writes text at the cursor, over what the row holds there, and moves the
  // cursor past it. The text holds no line ends. Answers Ok, or the failure
  // of the output, this time or before.
  Status Write(std::string_view text);
  // Write, then end the row: the cursor moves to column 1 of the next row.
  Status WriteLine(std::string_view text = {});
  // Columns and rows count from 1. In a transcript, leaving a row sends it;
  // moving down past rows sends them as empty lines, moving up starts a
  // fresh row (a transcript cannot take back what it sent). The cursor
  // operations answer nothing: a failure while they send shows in the next
  // write, Flush or Finish.
  void GotoXY(int column, int row);
  // Blanks the row from the cursor to its end; the cursor stays.
  void ClearToEndOfLine();
  // Blanks the screen and moves the cursor to column 1 of row 1. In a
  // transcript, a row under the cursor that holds text is sent first.
  void ClearScreen();
  // Sends what is buffered.
  Status Flush();
  // Sends what is buffered and the open row of a transcript: what Finish
  // answers is the whole run's answer.
  Status Finish();
  // The first failure of the output, Ok while there is none.
  Status Error() const { return error_; }

 private:
  void Send(std::string_view bytes);
  void EndTranscriptRow();

  Sink sink_;
  ConsoleMode mode_;
  Status error_ = Status::Ok;
  std::string buffer_;
  // The transcript's row under the cursor, the cursor's column and row.
  std::string row_;
  int column_ = 1;
  int rowNumber_ = 1;
};

// For a program that goes on whatever its console answers: writes the text
// (and a line end), the answer kept in Error() for ReportFailedConsole.
void Show(PlainConsole& console, std::string_view text);
void ShowLine(PlainConsole& console, std::string_view text = {});

// Sends what is left and, when the console failed, tells standard error
// "<program>: could not write to the console: <reason>". True when it did.
bool ReportFailedConsole(PlainConsole& console, std::string_view program);

}  // namespace kv
