// The two questions that some script checks ask about the script as a whole.
//
// Both are answered from the look-ahead copy of the source (TEMP.$$$), line k
// of the copy being line k of the source: an `if` or `ifskill` needs a later
// line that contains ENDIF, a `goto` a line that contains its label key.
#pragma once

#include <cstdint>
#include <string_view>

namespace kv {

class LookAhead {
 public:
  virtual ~LookAhead() = default;
  // Whether a line after line `lineNumber` contains the letters ENDIF, in any
  // letter case and anywhere in the line (a command, a comment, a quoted text).
  virtual bool EndifLookAhead(std::int32_t lineNumber) const = 0;
  // Whether any line, before or after the asking one, contains the key ":"
  // and the name, in any letter case, as a whole line or part of a longer one.
  virtual bool LabelLookAhead(std::string_view name) const = 0;
};

}  // namespace kv
