/*
 * Converts argument text by dropping leading spaces and one sign, then passing the digits and the
 * sign to a hexadecimal or a decimal converter. Either converter gives nothing at the first
 * character it cannot use. The two predicates rest on that result, so malformed text counts as
 * outside every range.
 */
#include "compiler/script_number.h"

#include <limits>

namespace kv {
namespace {

constexpr std::size_t kMaxHexDigits = 8;

std::optional<std::uint32_t> HexDigit(char c) {
  if (c >= '0' && c <= '9') return static_cast<std::uint32_t>(c - '0');
  if (c >= 'A' && c <= 'F') return static_cast<std::uint32_t>(c - 'A' + 10);
  if (c >= 'a' && c <= 'f') return static_cast<std::uint32_t>(c - 'a' + 10);
  return std::nullopt;
}

std::optional<std::int32_t> HexNumber(std::string_view digits, bool negative) {
  if (digits.empty() || digits.size() > kMaxHexDigits) return std::nullopt;
  std::uint32_t pattern = 0;
  for (char c : digits) {
    std::optional<std::uint32_t> digit = HexDigit(c);
    if (!digit) return std::nullopt;
    // Eight digits of four bits fill the pattern exactly, so no bit is shifted out; "1F" gives 1,
    // then 1 * 16 + 15 = 31.
    pattern = pattern << 4 | *digit;
  }
  // The sign applies to the pattern's value, in 32-bit arithmetic.
  return static_cast<std::int32_t>(negative ? 0u - pattern : pattern);
}

std::optional<std::int32_t> DecimalNumber(std::string_view digits, bool negative) {
  // This is 2147483648, one too many for a positive number but needed while the digits are read,
  // because -2147483648 is valid.
  constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  if (digits.empty()) return std::nullopt;
  std::int64_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    // Testing after each digit stops long input before the 64-bit value can overflow.
    if (value > kLimit) return std::nullopt;
  }
  if (negative) value = -value;
  if (value >= kLimit) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

}  // namespace

std::optional<std::int32_t> ScriptNumber(std::string_view text) {
  std::size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return std::nullopt;
  text.remove_prefix(start);
  bool negative = text.front() == '-';
  // Only one sign is removed, so "--5" arrives at DecimalNumber as "-5" and is refused there.
  if (negative || text.front() == '+') text.remove_prefix(1);
  if (!text.empty() && text.front() == '$') return HexNumber(text.substr(1), negative);
  return DecimalNumber(text, negative);
}

bool IsNumber(std::string_view text) { return ScriptNumber(text).has_value(); }

bool IsNumberIn(std::string_view text, std::int32_t low, std::int32_t high) {
  std::optional<std::int32_t> value = ScriptNumber(text);
  return value && *value >= low && *value <= high;
}

}  // namespace kv
