// The look-ahead questions answered the plain way, from the lines in
// memory: the yardstick the script targets hold the compiler's index to.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/look_ahead.h"
#include "compiler/script_text.h"

namespace kv::fuzz {

class InMemoryLookAhead final : public LookAhead {
 public:
  explicit InMemoryLookAhead(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) upperLines_.push_back(UpperCased(line));
  }

  bool EndifLookAhead(std::int32_t lineNumber) const override {
    for (std::size_t index = 0; index < upperLines_.size(); ++index) {
      // Line k of the script is upperLines_[k - 1].
      if (static_cast<std::int64_t>(index) + 1 > lineNumber &&
          upperLines_[index].find("ENDIF") != std::string::npos) {
        return true;
      }
    }
    return false;
  }

  bool LabelLookAhead(std::string_view name) const override {
    std::string key = ":" + UpperCased(name);
    for (const std::string& line : upperLines_) {
      if (line.find(key) != std::string::npos) return true;
    }
    return false;
  }

 private:
  std::vector<std::string> upperLines_;
};

}  // namespace kv::fuzz
