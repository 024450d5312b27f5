// The check of one script line against the script language: which command
// it is, by the command table in its order, and whether its arguments pass
// that command's check.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "compiler/look_ahead.h"

namespace kv {

// Whether the line is accepted: a label line, or a command whose arguments
// pass its check. `line` is stripped of its outer spaces, not empty and not a
// comment; `lineNumber` counts the physical lines of the source from 1.
bool CheckLine(std::string_view line, std::int32_t lineNumber, const LookAhead& lookAhead);

// The label name whose key the line's check looks up: present for a `goto`
// line with a name, absent for every other line (given stripped or not).
std::optional<std::string> LabelSoughtBy(std::string_view line);

}  // namespace kv
