// The lines of a script source as the compiler reads them, and the
// look-ahead copy (TEMP.$$$) that holds them line for line.
//
// A line ends at CR LF, at a lone CR or at a lone LF: scripts written on this
// host end their lines with LF. The byte 26 (Ctrl-Z) ends the source wherever
// it stands. A line longer than 255 characters keeps its first 255 and the
// rest of it is skipped. A line end at the very end of the source is not
// followed by an empty line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/status.h"

namespace kv {

constexpr std::size_t kMaxScriptLineLength = 255;
constexpr std::string_view kLookAheadFileName = "TEMP.$$$";

std::vector<std::string> SplitSourceLines(std::span<const std::uint8_t> source);

// The bytes of the look-ahead copy: each line followed by CR LF.
std::string LookAheadCopy(std::span<const std::string> lines);
// Writes the look-ahead copy to TEMP.$$$ in the current directory,
// replacing any earlier one.
[[nodiscard]] Status WriteLookAheadFile(std::span<const std::string> lines);

}  // namespace kv
