// The upper-case copy of a text: only the letters a to z change.
#pragma once

#include <string>
#include <string_view>

namespace kv {

constexpr char UpperCase(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

inline std::string UpperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = UpperCase(c);
  return upper;
}

}  // namespace kv
