// The names a sysop types for the data files of maps and towns: the part of
// a DOS file name before its extension, so that the file the game opens
// (data\ + name + .dat) lies in data\ and nowhere else.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kv {

// What a name may be, for the line that refuses one.
inline constexpr std::string_view kFileNameRule =
    "A name is 1-8 letters, digits or !#$%&'()-@^_`{}~ without a dot.";

// True for 1 to 8 characters that a DOS name may hold: letters, digits and
// ! # $ % & ' ( ) - @ ^ _ ` { } ~ (no blank, no dot, no separator).
bool IsDataFileName(std::string_view name);

// True when the two names the same file (letter case aside).
bool SameFileName(std::string_view a, std::string_view b);

}  // namespace kv
