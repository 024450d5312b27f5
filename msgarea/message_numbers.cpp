// Listing a message directory once and numbering its next messages.
#include "msgarea/message_numbers.h"

#include <string>
#include <vector>

#include "msgarea/decimal_text.h"
#include "platform/file_ops.h"

namespace kv {

// Turns a directory listing into a set of numbers and picks the next number from that set alone. A
// name counts when the part before its first dot is all digits, so "12.msg" gives 12 and
// "notes.msg" is passed over.
MessageNumbers MessageNumbers::Read(std::string_view directory) {
  MessageNumbers numbers;
  Expected<std::vector<std::string>> names = FindFileNames(std::string(directory) + "*.MSG");
  if (!names) return numbers;
  for (std::string_view name : *names) {
    std::optional<std::uint32_t> number =
        ReadDecimal(name.substr(0, name.find('.')), kLargestNumber);
    if (number) numbers.taken_.insert(*number);
  }
  return numbers;
}

// The number is only proposed; the caller must Take it, or the next call gives it again.
std::optional<std::uint32_t> MessageNumbers::Next() {
  std::uint32_t highest = Highest();
  if (highest < kLargestNumber) return highest + 1;
  return LowestFree();
}

std::optional<std::uint32_t> MessageNumbers::LowestFree() {
  // The search resumes where it last stopped, which holds because numbers are never removed.
  while (taken_.contains(lowestFree_)) {
    if (lowestFree_ == kLargestNumber) return std::nullopt;
    ++lowestFree_;
  }
  return lowestFree_;
}

}  // namespace kv
