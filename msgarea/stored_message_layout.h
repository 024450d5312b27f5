// The layout of a stored netmail message file (FTS-0001): a 190-byte
// header of little-endian integers and NUL-terminated texts, then the body,
// whose lines end with a carriage return and which has no terminating NUL.
#pragma once

#include <cstdint>

namespace kv::stored_message {

struct Field {
  std::uint32_t offset;
  std::uint32_t width;
};

inline constexpr Field kFromName{0, 36};
inline constexpr Field kToName{36, 36};
inline constexpr Field kSubject{72, 72};
inline constexpr Field kDateTime{144, 20};  // "DD Mon YY  HH:MM:SS" and a NUL
inline constexpr Field kTimesRead{164, 2};
inline constexpr Field kDestNode{166, 2};
inline constexpr Field kOrigNode{168, 2};
inline constexpr Field kCost{170, 2};
inline constexpr Field kOrigNet{172, 2};
inline constexpr Field kDestNet{174, 2};
inline constexpr Field kDateWritten{176, 4};  // packed date-time, time word first
inline constexpr Field kDateArrived{180, 4};
inline constexpr Field kReplyTo{184, 2};
inline constexpr Field kAttributes{186, 2};
inline constexpr Field kNextReply{188, 2};
inline constexpr std::uint32_t kHeaderSize = 190;

// Where the time part of DateTime begins, after "DD Mon YY  ".
inline constexpr std::uint32_t kTimeTextOffset = 155;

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

}  // namespace kv::stored_message
