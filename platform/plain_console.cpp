#include "platform/plain_console.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <utility>

namespace kv {
namespace {

// Enough to keep a long run of progress updates from costing a system call
// each, small enough that a terminal still sees them move.
constexpr std::size_t kFlushThreshold = 4096;

Status WriteToStandardOutput(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t put = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return errno == ENOSPC || errno == EFBIG ? Status::DiskFull : Status::IoError;
    if (put == 0) return Status::IoError;
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
  return Status::Ok;
}

}  // namespace

PlainConsole::PlainConsole(Sink sink, ConsoleMode mode) : sink_(std::move(sink)), mode_(mode) {}

PlainConsole PlainConsole::ForStandardOutput() {
  return PlainConsole(WriteToStandardOutput,
                      isatty(STDOUT_FILENO) ? ConsoleMode::Terminal : ConsoleMode::Transcript);
}

PlainConsole PlainConsole::LinesOnStandardOutput() {
  return PlainConsole(WriteToStandardOutput, ConsoleMode::Lines);
}

// A failure here has no one left to tell: a program that reports it has
// called Finish before.
PlainConsole::~PlainConsole() { (void)Finish(); }

Status PlainConsole::Finish() {
  if (mode_ == ConsoleMode::Transcript && !row_.empty()) EndTranscriptRow();
  return Flush();
}

Status PlainConsole::Write(std::string_view text) {
  if (mode_ == ConsoleMode::Lines) {
    Send(text);
    return Flush();
  }
  if (mode_ == ConsoleMode::Terminal) {
    Send(text);
    return error_;
  }
  auto at = static_cast<std::size_t>(column_ - 1);
  if (row_.size() < at) row_.resize(at, ' ');
  row_.replace(at, std::min(text.size(), row_.size() - at), text);
  column_ += static_cast<int>(text.size());
  return error_;
}

Status PlainConsole::WriteLine(std::string_view text) {
  if (mode_ == ConsoleMode::Transcript) {
    (void)Write(text);  // a transcript sends nothing before the row ends
    EndTranscriptRow();
    return error_;
  }
  Send(text);
  Send("\n");
  return Flush();
}

void PlainConsole::GotoXY(int column, int row) {
  column = std::max(column, 1);
  row = std::max(row, 1);
  if (mode_ != ConsoleMode::Transcript) {
    Send("\x1b[" + std::to_string(row) + ';' + std::to_string(column) + 'H');
    return;
  }
  if (row != rowNumber_) {
    EndTranscriptRow();
    while (rowNumber_ < row) EndTranscriptRow();
    rowNumber_ = row;
  }
  column_ = column;
}

void PlainConsole::ClearToEndOfLine() {
  if (mode_ != ConsoleMode::Transcript) {
    Send("\x1b[K");
    return;
  }
  auto at = static_cast<std::size_t>(column_ - 1);
  if (row_.size() > at) row_.resize(at);
}

void PlainConsole::ClearScreen() {
  if (mode_ != ConsoleMode::Transcript) {
    Send("\x1b[H\x1b[2J");
    return;
  }
  if (!row_.empty()) EndTranscriptRow();
  rowNumber_ = 1;
  column_ = 1;
}

Status PlainConsole::Flush() {
  if (buffer_.empty() || error_ != Status::Ok) {
    buffer_.clear();
    return error_;
  }
  if (sink_) error_ = sink_(buffer_);
  buffer_.clear();
  return error_;
}

void PlainConsole::Send(std::string_view bytes) {
  buffer_ += bytes;
  if (buffer_.size() >= kFlushThreshold) (void)Flush();  // kept in error_
}

// Sends the row as it stands, without its trailing blanks, and moves the
// cursor to the start of the next row.
void PlainConsole::EndTranscriptRow() {
  std::size_t end = row_.find_last_not_of(' ');
  row_.resize(end == std::string::npos ? 0 : end + 1);
  row_ += '\n';
  Send(row_);
  (void)Flush();  // the failure stays in error_, for the caller to answer
  row_.clear();
  column_ = 1;
  ++rowNumber_;
}

// The answer stays in the console's Error().
void Show(PlainConsole& console, std::string_view text) { (void)console.Write(text); }
void ShowLine(PlainConsole& console, std::string_view text) { (void)console.WriteLine(text); }

bool ReportFailedConsole(PlainConsole& console, std::string_view program) {
  Status status = console.Finish();
  if (status == Status::Ok) return false;
  std::string_view reason = StatusText(status);
  std::fprintf(stderr, "%.*s: could not write to the console: %.*s\n",
               static_cast<int>(program.size()), program.data(), static_cast<int>(reason.size()),
               reason.data());
  return true;
}

}  // namespace kv
