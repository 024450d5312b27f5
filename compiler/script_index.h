// The look-ahead answers for one script, from its lines read once.
//
// Rereading the look-ahead copy for every `if`, `ifskill` and `goto` line
// costs the number of such lines times the length of the script. The index
// reads the lines once instead: it keeps the number of the last line that
// holds ENDIF, and finds in one pass which of the label keys that the
// script's `goto` lines ask for occur in some line. Its answers are exactly
// those of reading the copy from its first line for each question.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "compiler/look_ahead.h"

namespace kv {

class ScriptIndex final : public LookAhead {
 public:
  // The lines of the look-ahead copy, line k at index k - 1.
  explicit ScriptIndex(std::span<const std::string> lines);

  bool EndifLookAhead(std::int32_t lineNumber) const override;
  // The keys of the script's `goto` lines are answered from the index; any
  // other name by searching the lines.
  bool LabelLookAhead(std::string_view name) const override;

 private:
  std::vector<std::string> upperLines_;
  std::int64_t lastEndifLine_ = 0;  // 0 when no line holds ENDIF
  std::unordered_set<std::string> keysAsked_;
  std::unordered_set<std::string> keysFound_;
};

}  // namespace kv
