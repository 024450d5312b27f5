// Reading the small decimal texts of addresses, dates and message file
// names: blanks around a number are dropped, and only plain digits count.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace kv {

// The text without blanks (spaces and tabs) at either end.
constexpr std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The value of a text made only of digits, when it is at most `largest`;
// nothing for an empty text, any other character, or a value too large.
constexpr std::optional<std::uint32_t> ReadDecimal(std::string_view text, std::uint32_t largest) {
  if (text.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
    if (value > largest) return std::nullopt;
  }
  return static_cast<std::uint32_t>(value);
}

}  // namespace kv
