// The message-area interface: one sequence of operations that writes a
// netmail message into any kind of message store.
//
// An area id names the store: its first letter, in either case, selects the
// kind, and the rest (at most 128 characters) is the kind's path. Letter F
// is the directory of stored messages (stored_message_area.h). For one
// message the caller runs StartNewMessage, sets the header fields and
// attributes in any order, calls the address operations after whatever
// must precede their control lines in the body, appends the body, and
// ends with WriteMessage.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "msgarea/fido_address.h"
#include "platform/file_error.h"

namespace kv {

class MessageArea {
 public:
  virtual ~MessageArea() = default;  // disposing of the area

  virtual void SetAreaPath(std::string_view path) = 0;
  virtual Expected<void> OpenArea() = 0;
  virtual Expected<void> CloseArea() = 0;

  virtual void SetDestAddress(const FidoAddress& address) = 0;
  virtual void SetOrigAddress(const FidoAddress& address) = 0;
  virtual void SetFromName(std::string_view name) = 0;
  virtual void SetToName(std::string_view name) = 0;
  virtual void SetSubject(std::string_view subject) = 0;
  virtual void SetCost(std::uint16_t cost) = 0;
  virtual void SetReplyTo(std::uint32_t messageNumber) = 0;
  virtual void SetNextReply(std::uint32_t messageNumber) = 0;
  // Month-day-year as MM-DD-YY.
  virtual void SetDateText(std::string_view date) = 0;
  // Beginning with HH:MM.
  virtual void SetTimeText(std::string_view time) = 0;

  virtual void SetLocal(bool on) = 0;
  virtual void SetReceived(bool on) = 0;
  virtual void SetPrivate(bool on) = 0;
  virtual void SetCrash(bool on) = 0;
  virtual void SetKillSent(bool on) = 0;
  virtual void SetSent(bool on) = 0;
  virtual void SetFileAttached(bool on) = 0;
  virtual void SetReturnReceiptRequest(bool on) = 0;
  virtual void SetAuditRequest(bool on) = 0;
  virtual void SetIsReturnReceipt(bool on) = 0;
  virtual void SetFileRequest(bool on) = 0;

  virtual void WriteText(std::string_view text) = 0;
  virtual void WriteChar(std::uint8_t c) = 0;
  // The text, then a carriage return.
  void WriteLine(std::string_view text) {
    WriteText(text);
    WriteChar(13);
  }
  // Stores the message, or tells why it was not stored
  // (MessageAreaErrorText puts it in words).
  virtual Expected<void> WriteMessage() = 0;
  virtual void StartNewMessage() = 0;
  virtual std::uint32_t HighestMessageNumber() = 0;
};

// Why a message was not stored, as the sysop reads it after the name of
// the packet: a message that could not be begun (its work file could not be
// created in the message directory, or not opened) is told as such, any
// other failure by its reason.
std::string MessageAreaErrorText(const FileError& error);

// Creates the kind named by the area id's first letter, sets its path and
// opens it. Fails (opening the area id) when the letter names no kind, no
// memory can be had, or the open fails.
Expected<std::unique_ptr<MessageArea>> OpenMessageArea(std::string_view areaId);
// Closes and disposes of the area; fails when `area` is empty or the close
// failed. `area` is empty afterwards.
Expected<void> CloseMessageArea(std::unique_ptr<MessageArea>& area);

}  // namespace kv
