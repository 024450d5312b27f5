// The F kind of message area: a directory of stored netmail messages, one
// FTS-0001 file per message, named by its number ("12.msg" on this host;
// reading the directory matches "*.MSG" without regard to case).
//
// A message is built in a work file with a name of the host's making that
// never ends in ".MSG", so that mail programs listing the directory see the
// message only once WriteMessage has renamed it to its number. Disposing of
// the area deletes a work file that is left over.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "msgarea/buffered_file.h"
#include "msgarea/message_area.h"
#include "msgarea/message_numbers.h"
#include "msgarea/stored_message_header.h"

namespace kv {

class StoredMessageArea : public MessageArea {
 public:
  StoredMessageArea() = default;
  StoredMessageArea(const StoredMessageArea&) = delete;
  StoredMessageArea& operator=(const StoredMessageArea&) = delete;
  ~StoredMessageArea() override;

  void SetAreaPath(std::string_view path) override;
  Expected<void> OpenArea() override { return {}; }
  Expected<void> CloseArea() override { return {}; }

  void SetDestAddress(const FidoAddress& address) override;
  void SetOrigAddress(const FidoAddress& address) override;
  void SetFromName(std::string_view name) override;
  void SetToName(std::string_view name) override;
  void SetSubject(std::string_view subject) override;
  void SetCost(std::uint16_t cost) override;
  void SetReplyTo(std::uint32_t messageNumber) override;
  void SetNextReply(std::uint32_t messageNumber) override;
  void SetDateText(std::string_view date) override;
  void SetTimeText(std::string_view time) override;

  void SetLocal(bool on) override { SetAttribute(stored_message::kLocal, on); }
  void SetReceived(bool on) override { SetAttribute(stored_message::kReceived, on); }
  void SetPrivate(bool on) override { SetAttribute(stored_message::kPrivate, on); }
  void SetCrash(bool on) override { SetAttribute(stored_message::kCrash, on); }
  void SetKillSent(bool on) override { SetAttribute(stored_message::kKillSent, on); }
  void SetSent(bool on) override { SetAttribute(stored_message::kSent, on); }
  void SetFileAttached(bool on) override { SetAttribute(stored_message::kFileAttached, on); }
  void SetReturnReceiptRequest(bool on) override {
    SetAttribute(stored_message::kReturnReceiptRequest, on);
  }
  void SetAuditRequest(bool on) override { SetAttribute(stored_message::kAuditRequest, on); }
  void SetIsReturnReceipt(bool on) override { SetAttribute(stored_message::kIsReturnReceipt, on); }
  void SetFileRequest(bool on) override { SetAttribute(stored_message::kFileRequest, on); }

  void WriteText(std::string_view text) override;
  void WriteChar(std::uint8_t c) override;
  // Stores the message under the number after the highest, or the lowest
  // free one when that cannot be had (message_numbers.h). The area lists
  // its directory once, at its first message, and then keeps its own count,
  // so that writing many messages into a large directory does not list it
  // again for each. A number that another program takes meanwhile is passed
  // over for the lowest free one, so no message ever replaces another.
  // Fails creating the work file in the directory or opening it when the
  // message was not begun (or none was), writing the work file or renaming
  // it to its number otherwise; on any failure the message is not stored
  // and its work file is gone.
  Expected<void> WriteMessage() override;
  void StartNewMessage() override;
  // The largest number of a "*.MSG" file in the directory, at least 1, as
  // the directory lists now.
  std::uint32_t HighestMessageNumber() override;

  const std::string& MessageDirectory() const { return directory_; }
  // The number of the message last written (or last tried).
  std::uint32_t LastMessageNumber() const { return lastMessageNumber_; }

 private:
  void WriteAt(std::uint32_t offset, std::span<const std::uint8_t> bytes);
  void WriteAt(std::uint32_t offset, std::string_view text);
  bool ReadAt(std::uint32_t offset, std::span<std::uint8_t> bytes);
  void SetAttribute(std::uint16_t bit, bool on);
  // A control line, begun on a fresh line of the body.
  void WriteControlLine(std::string_view text);
  void WriteIntlLine();
  Expected<void> RenameToFreeNumber(MessageNumbers& numbers, std::uint32_t& number);
  // No StartNewMessage since the last WriteMessage.
  FileError NoMessageBegun() const { return {Doing::Creating, directory_, Status::BadArgument}; }
  // Closes the work file if it is open and deletes it if it still exists.
  void DiscardWorkFile();

  std::string directory_;
  BufferedFile workFile_;
  std::string workFileName_;  // empty once the message is stored
  // Written over the work file's first bytes when the message is stored.
  StoredMessageHeader header_;
  std::uint32_t textPosition_ = stored_message::kHeaderSize;
  FidoAddress destination_;
  FidoAddress origin_;
  std::string dateText_;
  std::string timeText_;
  std::optional<MessageNumbers> numbers_;  // listed at the first message
  std::uint32_t lastMessageNumber_ = 0;
  // Ok while a message is under way in the work file, else why none is.
  Expected<void> begun_ = NoMessageBegun();
};

}  // namespace kv
