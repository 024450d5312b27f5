// The header of a stored netmail message file (FTS-0001): 190 bytes of
// little-endian integers and NUL-terminated texts, then the body, whose
// lines end with a carriage return and which has no terminating NUL.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/record_bytes.h"

namespace kv {

class StoredMessageHeader : public RecordBytes<190> {
 public:
  using RecordBytes::RecordBytes;

  // The texts keep at most one character less than their field, so that a
  // NUL always ends them; setting one clears what a longer text left.
  std::string FromName() const { return Chars<0, 36>(); }
  void SetFromName(std::string_view text) { SetNulText<0, 36>(text); }
  std::string ToName() const { return Chars<36, 36>(); }
  void SetToName(std::string_view text) { SetNulText<36, 36>(text); }
  std::string Subject() const { return Chars<72, 72>(); }
  void SetSubject(std::string_view text) { SetNulText<72, 72>(text); }
  // "DD Mon YY  HH:MM:SS" and a NUL, set in two parts: the date's 11
  // characters, then the time from offset 155 (its NUL included).
  std::string DateTime() const { return Chars<144, 20>(); }
  void SetDatePart(std::string_view text) { SetChars<144, 11>(text); }
  void SetTimePart(std::string_view text) { SetChars<155, 9>(text); }
  std::uint16_t TimesRead() const { return U16<164>(); }
  void SetTimesRead(std::uint16_t value) { SetU16<164>(value); }
  std::uint16_t DestNode() const { return U16<166>(); }
  void SetDestNode(std::uint16_t value) { SetU16<166>(value); }
  std::uint16_t OrigNode() const { return U16<168>(); }
  void SetOrigNode(std::uint16_t value) { SetU16<168>(value); }
  std::uint16_t Cost() const { return U16<170>(); }
  void SetCost(std::uint16_t value) { SetU16<170>(value); }
  std::uint16_t OrigNet() const { return U16<172>(); }
  void SetOrigNet(std::uint16_t value) { SetU16<172>(value); }
  std::uint16_t DestNet() const { return U16<174>(); }
  void SetDestNet(std::uint16_t value) { SetU16<174>(value); }
  // Packed date-times, time word first.
  std::uint32_t DateWritten() const { return U32<176>(); }
  void SetDateWritten(std::uint32_t value) { SetU32<176>(value); }
  std::uint32_t DateArrived() const { return U32<180>(); }
  void SetDateArrived(std::uint32_t value) { SetU32<180>(value); }
  std::uint16_t ReplyTo() const { return U16<184>(); }
  void SetReplyTo(std::uint16_t value) { SetU16<184>(value); }
  std::uint16_t Attributes() const { return U16<186>(); }
  void SetAttributes(std::uint16_t value) { SetU16<186>(value); }
  std::uint16_t NextReply() const { return U16<188>(); }
  void SetNextReply(std::uint16_t value) { SetU16<188>(value); }

 private:
  template <std::size_t Offset, std::size_t Width>
  void SetNulText(std::string_view text) {
    Zero<Offset, Width>();
    SetChars<Offset, Width - 1>(text);
  }
};
static_assert(sizeof(StoredMessageHeader) == 190);

namespace stored_message {

inline constexpr std::uint32_t kHeaderSize = StoredMessageHeader::kSize;

// The attribute bits.
inline constexpr std::uint16_t kPrivate = 0x0001;
inline constexpr std::uint16_t kCrash = 0x0002;
inline constexpr std::uint16_t kReceived = 0x0004;
inline constexpr std::uint16_t kSent = 0x0008;
inline constexpr std::uint16_t kFileAttached = 0x0010;
inline constexpr std::uint16_t kKillSent = 0x0080;
inline constexpr std::uint16_t kLocal = 0x0100;
inline constexpr std::uint16_t kFileRequest = 0x0800;
inline constexpr std::uint16_t kReturnReceiptRequest = 0x1000;
inline constexpr std::uint16_t kIsReturnReceipt = 0x2000;
inline constexpr std::uint16_t kAuditRequest = 0x4000;

// The byte that starts a control line of the body.
inline constexpr char kControlLineStart = '\x01';

}  // namespace stored_message
}  // namespace kv
