// Writing FTS-0001 stored messages: the header held in memory and written
// over the work file's first bytes at the end, the body and the control
// lines of 4D addressing through the work file's window, and the numbering
// by rename.
#include "msgarea/stored_message_area.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <vector>

#include "msgarea/decimal_text.h"
#include "msgarea/packed_date_time.h"
#include "platform/file_ops.h"

namespace kv {
namespace {

using namespace stored_message;

// Builds one message at a time in a work file and gives it its number at the end. StartNewMessage
// creates and opens the file and reserves the header's place; the setters then change only header_
// in memory, while text and control lines go to the file at textPosition_. WriteMessage writes the
// header over the reserved place, closes the file and renames it. StartNewMessage returns nothing,
// so its failure waits in begun_ for WriteMessage, and text written meanwhile is dropped.
constexpr std::size_t kDirectoryLength = 110;
constexpr std::size_t kDateTextLength = 8;
constexpr std::size_t kTimeTextLength = 5;
// Passing over numbers taken meanwhile ends after this many tries.
constexpr int kRenameAttempts = 1000;
constexpr std::uint8_t kCarriageReturn = 13;

// Characters first to first + count - 1 (from 1), as far as the text has them.
std::string_view Characters(std::string_view text, std::size_t first, std::size_t count) {
  // substr throws when it starts beyond the end, so a text that is too short gives an empty part
  // instead.
  if (first > text.size()) return {};
  return text.substr(first - 1, count);
}

// A two-digit part of a date or time text; 0 when it is not a number.
int Part(std::string_view text, std::size_t first) {
  // Blanks are trimmed first, so " 3" reads as 3.
  return static_cast<int>(ReadDecimal(TrimBlanks(Characters(text, first, 2)), 99).value_or(0));
}

std::string MessageFileName(std::uint32_t number) { return std::to_string(number) + ".msg"; }

}  // namespace

StoredMessageArea::~StoredMessageArea() { DiscardWorkFile(); }

void StoredMessageArea::SetAreaPath(std::string_view path) {
  directory_ = std::string(path.substr(0, kDirectoryLength));
  // The separator lets file names be appended directly; an empty path stays empty.
  if (!directory_.empty() && directory_.back() != '\\') directory_ += '\\';
  // The count belongs to the former directory, so the next message stored lists the new one.
  numbers_.reset();
}

void StoredMessageArea::DiscardWorkFile() {
  (void)workFile_.Close();
  // WriteMessage empties the name after a successful rename, so a stored message is not touched
  // here.
  if (!workFileName_.empty()) (void)DeleteFile(workFileName_);
  workFileName_.clear();
}

void StoredMessageArea::StartNewMessage() {
  textPosition_ = kHeaderSize;
  // Zone 0 marks an address as not yet set for this message, which decides when the INTL line is
  // written.
  destination_.Zone = destination_.Point = 0;
  origin_.Zone = origin_.Point = 0;
  header_ = {};
  // A message begun but never stored is dropped here, before its file name is overwritten.
  DiscardWorkFile();

  Expected<std::string> name = CreateUniqueFile(directory_);
  if (!name) {
    begun_ = FileError{Doing::Creating, directory_, name.status()};
    return;
  }
  workFileName_ = std::move(name).value();
  if (Status opened = workFile_.Open(workFileName_); opened != Status::Ok) {
    begun_ = FileError{Doing::Opening, workFileName_, opened};
    return;
  }
  begun_ = {};
  // The header's place, filled when the message is stored; the body follows it.
  WriteAt(0, header_.Bytes());
}

void StoredMessageArea::WriteAt(std::uint32_t offset, std::span<const std::uint8_t> bytes) {
  // Every access seeks first, because header writes and read-backs move the work file's own
  // position away from the end of the body.
  workFile_.Seek(offset);
  workFile_.Write(bytes);
}

void StoredMessageArea::WriteAt(std::uint32_t offset, std::string_view text) {
  WriteAt(offset, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// Every byte read lies before what was written: a short read means the work
// file failed, which WriteMessage answers (BufferedFile::Close), and the
// caller changes nothing.
bool StoredMessageArea::ReadAt(std::uint32_t offset, std::span<std::uint8_t> bytes) {
  workFile_.Seek(offset);
  return workFile_.Read(bytes) == bytes.size();
}

void StoredMessageArea::SetFromName(std::string_view name) { header_.SetFromName(name); }

void StoredMessageArea::SetToName(std::string_view name) { header_.SetToName(name); }

void StoredMessageArea::SetSubject(std::string_view subject) { header_.SetSubject(subject); }

void StoredMessageArea::SetCost(std::uint16_t cost) { header_.SetCost(cost); }

void StoredMessageArea::SetReplyTo(std::uint32_t messageNumber) {
  // Only the lower 16 bits are kept: 70000 is passed on as 4464.
  header_.SetReplyTo(static_cast<std::uint16_t>(messageNumber));
}

void StoredMessageArea::SetNextReply(std::uint32_t messageNumber) {
  header_.SetNextReply(static_cast<std::uint16_t>(messageNumber));
}

// Rearranges the text for the header: "03-15-95" becomes "15 Mar 95" and two spaces. The original
// text is kept too, because WriteMessage packs the written date from it.
void StoredMessageArea::SetDateText(std::string_view date) {
  dateText_ = std::string(date.substr(0, kDateTextLength));
  std::string shown;
  shown += Characters(dateText_, 4, 2);
  shown += ' ';
  shown += MonthName(Part(dateText_, 1));
  shown += ' ';
  shown += Characters(dateText_, 7, 2);
  shown += "  ";
  header_.SetDatePart(shown);
}

void StoredMessageArea::SetTimeText(std::string_view time) {
  timeText_ = std::string(time.substr(0, kTimeTextLength));
  // "14:05" becomes "14:05:00" and a closing null byte; the seconds are always zero.
  header_.SetTimePart(timeText_ + ":00" + '\0');
}

void StoredMessageArea::SetAttribute(std::uint16_t bit, bool on) {
  std::uint16_t attributes = header_.Attributes();
  header_.SetAttributes(static_cast<std::uint16_t>(on ? attributes | bit : attributes & ~bit));
}

void StoredMessageArea::WriteChar(std::uint8_t c) {
  if (!workFile_.IsOpen()) return;
  const std::array<std::uint8_t, 1> byte = {c};
  WriteAt(textPosition_, byte);
  ++textPosition_;
}

void StoredMessageArea::WriteText(std::string_view text) {
  if (!workFile_.IsOpen()) return;
  WriteAt(textPosition_, text);
  textPosition_ += static_cast<std::uint32_t>(text.size());
}

// Looks back at the last body byte and adds a carriage return if the line is still open, so body
// text without a line end does not swallow the control line. At the start of the body there is
// nothing to look back at.
void StoredMessageArea::WriteControlLine(std::string_view text) {
  if (!workFile_.IsOpen()) return;
  if (textPosition_ != kHeaderSize) {
    std::array<std::uint8_t, 1> last{};
    if (!ReadAt(textPosition_ - 1, last)) return;
    if (last[0] != kCarriageReturn) WriteChar(kCarriageReturn);
  }
  std::string line(1, kControlLineStart);
  line += text;
  WriteLine(line);
}

void StoredMessageArea::WriteIntlLine() {
  WriteControlLine("INTL " + FormatAddress(destination_) + " " + FormatAddress(origin_));
}

// Needs a message under way, since the control lines go straight into the body. Whichever of the
// two address operations runs second writes the INTL line, as only then are both zones known.
// Setting an address again writes its lines again.
void StoredMessageArea::SetDestAddress(const FidoAddress& address) {
  destination_ = address;
  header_.SetDestNet(address.Net);
  header_.SetDestNode(address.Node);
  if (address.Point != 0) WriteControlLine("TOPT " + std::to_string(address.Point));
  if (origin_.Zone != 0) WriteIntlLine();
}

void StoredMessageArea::SetOrigAddress(const FidoAddress& address) {
  origin_ = address;
  header_.SetOrigNet(address.Net);
  header_.SetOrigNode(address.Node);
  if (address.Point != 0) WriteControlLine("FMPT " + std::to_string(address.Point));
  if (destination_.Zone != 0) WriteIntlLine();
}

std::uint32_t StoredMessageArea::HighestMessageNumber() {
  return MessageNumbers::Read(directory_).Highest();
}

// Tries the given number first and relies on the rename answering FileExists rather than replacing
// a file. If 13 was taken meanwhile and the set holds 2 to 5 and 12, the next try is 6. Any other
// failure ends the search at once. On success `number` holds the number actually used.
Expected<void> StoredMessageArea::RenameToFreeNumber(MessageNumbers& numbers,
                                                     std::uint32_t& number) {
  for (int attempt = 0; attempt < kRenameAttempts; ++attempt) {
    std::string target = directory_ + MessageFileName(number);
    Status status = RenameFile(workFileName_, target);
    if (status == Status::Ok) return {};
    if (status != Status::FileExists)
      return FileError{Doing::Renaming, workFileName_, status, target};
    numbers.Take(number);
    std::optional<std::uint32_t> free = numbers.LowestFree();
    if (!free) break;
    number = *free;
  }
  // Reached when no number is free or the tries are used up.
  return FileError{Doing::Renaming, workFileName_, Status::FileExists, directory_};
}

Expected<void> StoredMessageArea::WriteMessage() {
  // No open work file means that StartNewMessage failed or was not called; begun_ tells which.
  if (!workFile_.IsOpen()) return begun_;
  header_.SetDateArrived(PackedNow());
  int year = Part(dateText_, 7);
  // Two-digit years split at 80: 79 is 2079 and 80 is 1980. An unreadable year reads as 0 and so
  // gives 2000.
  DateTimeParts written{year <= 79 ? 2000 + year : 1900 + year,
                        Part(dateText_, 1),
                        Part(dateText_, 4),
                        Part(timeText_, 1),
                        Part(timeText_, 4),
                        0};
  header_.SetDateWritten(PackDateTime(written));
  // Must come before the close, since the work file drops writes once it is closed.
  WriteAt(0, header_.Bytes());

  if (!numbers_) numbers_ = MessageNumbers::Read(directory_);
  std::optional<std::uint32_t> next = numbers_->Next();
  std::uint32_t number = next.value_or(0);
  Expected<void> stored;
  // Closing reports any block that failed earlier, so an incomplete file is found out before it
  // can get a message number.
  if (Status closed = workFile_.Close(); closed != Status::Ok) {
    stored = FileError{Doing::Writing, workFileName_, closed};
  } else if (!next) {
    stored = FileError{Doing::Renaming, workFileName_, Status::FileExists, directory_};
  } else {
    stored = RenameToFreeNumber(*numbers_, number);
  }
  if (stored) {
    // Counting the new message here lets the next one be numbered without another listing.
    numbers_->Take(number);
    workFileName_.clear();
  } else {
    DiscardWorkFile();
  }
  // A second WriteMessage without a new start then fails instead of answering Ok for nothing.
  begun_ = NoMessageBegun();
  lastMessageNumber_ = number;
  return stored;
}

}  // namespace kv
