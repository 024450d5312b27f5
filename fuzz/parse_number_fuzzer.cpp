// ParseNumber on any text: a number is given exactly when the text is
// leading blanks, one optional sign, then decimal digits or "$" and
// hexadecimal digits to its end, and the value fits 32 bits; the value is
// then the one those digits spell. The reading here is the plain one, done
// with 64-bit arithmetic, to hold the fast one to it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "editor/console/console.h"
#include "fuzz/fuzz_support.h"

namespace {

std::optional<std::int32_t> PlainReading(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && text[at] == ' ') ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
  int base = 10;
  if (at < text.size() && text[at] == '$') {
    base = 16;
    ++at;
  }
  if (at == text.size()) return std::nullopt;
  std::string_view digits = base == 10 ? "0123456789" : "0123456789abcdef";
  std::int64_t value = 0;
  for (; at < text.size(); ++at) {
    char c = text[at] >= 'A' && text[at] <= 'F' ? static_cast<char>(text[at] + 32) : text[at];
    std::size_t digit = digits.find(c);
    if (digit == std::string_view::npos) return std::nullopt;
    value = value * base + static_cast<int>(digit);
    if (value > (std::int64_t{1} << 32)) value = std::int64_t{1} << 32;  // beyond any 32-bit value
  }
  if (negative) value = -value;
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  KV_FUZZ_CHECK(kv::ParseNumber(text) == PlainReading(text));
  return 0;
}
