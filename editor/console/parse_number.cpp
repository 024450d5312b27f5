// Reading every number the sysop types: decimal, or hexadecimal after "$".
#include <algorithm>
#include <cstdint>
#include <limits>

#include "editor/console/console.h"

namespace kv {
namespace {

int DigitValue(char c, int base) {
  int value = 99;
  if (c >= '0' && c <= '9') value = c - '0';
  if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
  if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
  return value < base ? value : -1;
}

// Magnitudes are counted up to this and no further, so that a text of any
// length reads as a number too large for every field.
constexpr std::int64_t kMagnitudeCeiling = std::int64_t{1} << 40;

// The text's value, with its magnitude stopped at kMagnitudeCeiling; nullopt
// when the text is not a number.
std::optional<std::int64_t> ScanNumber(std::string_view text) {
  std::size_t at = text.find_first_not_of(' ');
  if (at == std::string_view::npos) return std::nullopt;
  bool negative = false;
  if (text[at] == '+' || text[at] == '-') negative = text[at++] == '-';
  int base = 10;
  if (at < text.size() && text[at] == '$') {
    base = 16;
    ++at;
  }
  if (at == text.size()) return std::nullopt;
  std::int64_t magnitude = 0;
  for (; at < text.size(); ++at) {
    int digit = DigitValue(text[at], base);
    if (digit < 0) return std::nullopt;
    magnitude = std::min(magnitude * base + digit, kMagnitudeCeiling);
  }
  return negative ? -magnitude : magnitude;
}

}  // namespace

std::optional<std::int32_t> ParseNumber(std::string_view text) {
  std::optional<std::int64_t> number = ScanNumber(text);
  if (!number || *number < std::numeric_limits<std::int32_t>::min() ||
      *number > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(*number);
}

std::optional<std::int64_t> ParseNumberWithin(std::string_view text, std::int64_t low,
                                              std::int64_t high) {
  std::optional<std::int64_t> number = ScanNumber(text);
  if (!number) return std::nullopt;
  return std::clamp(*number, low, high);
}

}  // namespace kv
