#include "platform/plain_console.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace kv {
namespace {

// Enough to keep a long run of progress updates from costing a system call
// each, small enough that a terminal still sees them move.
constexpr std::size_t kFlushThreshold = 4096;

void WriteToStandardOutput(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t put = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
}

}  // namespace

PlainConsole::PlainConsole(Sink sink, ConsoleMode mode) : sink_(std::move(sink)), mode_(mode) {}

PlainConsole PlainConsole::ForStandardOutput() {
  return PlainConsole(WriteToStandardOutput,
                      isatty(STDOUT_FILENO) ? ConsoleMode::Terminal : ConsoleMode::Transcript);
}

PlainConsole::~PlainConsole() {
  if (mode_ == ConsoleMode::Transcript && !row_.empty()) EndTranscriptRow();
  Flush();
}

void PlainConsole::Write(std::string_view text) {
  if (mode_ == ConsoleMode::Terminal) {
    Send(text);
    return;
  }
  auto at = static_cast<std::size_t>(column_ - 1);
  if (row_.size() < at) row_.resize(at, ' ');
  row_.replace(at, std::min(text.size(), row_.size() - at), text);
  column_ += static_cast<int>(text.size());
}

void PlainConsole::WriteLine(std::string_view text) {
  Write(text);
  if (mode_ == ConsoleMode::Terminal) {
    Send("\n");
    Flush();
  } else {
    EndTranscriptRow();
  }
}

void PlainConsole::GotoXY(int column, int row) {
  column = std::max(column, 1);
  row = std::max(row, 1);
  if (mode_ == ConsoleMode::Terminal) {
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
  if (mode_ == ConsoleMode::Terminal) {
    Send("\x1b[K");
    return;
  }
  auto at = static_cast<std::size_t>(column_ - 1);
  if (row_.size() > at) row_.resize(at);
}

void PlainConsole::ClearScreen() {
  if (mode_ == ConsoleMode::Terminal) {
    Send("\x1b[H\x1b[2J");
    return;
  }
  if (!row_.empty()) EndTranscriptRow();
  rowNumber_ = 1;
  column_ = 1;
}

void PlainConsole::Flush() {
  if (buffer_.empty()) return;
  if (sink_) sink_(buffer_);
  buffer_.clear();
}

void PlainConsole::Send(std::string_view bytes) {
  buffer_ += bytes;
  if (buffer_.size() >= kFlushThreshold) Flush();
}

// Sends the row as it stands, without its trailing blanks, and moves the
// cursor to the start of the next row.
void PlainConsole::EndTranscriptRow() {
  std::size_t end = row_.find_last_not_of(' ');
  row_.resize(end == std::string::npos ? 0 : end + 1);
  row_ += '\n';
  Send(row_);
  Flush();
  row_.clear();
  column_ = 1;
  ++rowNumber_;
}

}  // namespace kv
