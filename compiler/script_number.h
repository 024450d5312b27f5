// Numbers in script arguments. A number is text that converts completely to
// a signed 32-bit integer: optional leading spaces, an optional "+" or "-",
// then decimal digits, or "$" and one to eight hexadecimal digits taken as a
// 32-bit two's-complement pattern. Nothing may follow, not even a space; a
// decimal value outside the 32-bit range is no number.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace kv {

std::optional<std::int32_t> ScriptNumber(std::string_view text);

bool IsNumber(std::string_view text);
// A number from low to high, both included.
bool IsNumberIn(std::string_view text, std::int32_t low, std::int32_t high);

}  // namespace kv
