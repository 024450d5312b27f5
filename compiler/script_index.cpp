/*
 * The constructor walks the lines once, upper-casing each and gathering the label keys they seek,
 * then looks for all those keys in a single search. Both queries only read what this left behind,
 * so the index stays fixed once built.
 */
#include "compiler/script_index.h"

#include <algorithm>

#include "compiler/check_line.h"
#include "compiler/key_search.h"
#include "compiler/script_text.h"

namespace kv {
namespace {

// The key a label line holds for a name: ":" and the name, upper-cased.
std::string LabelKey(std::string_view name) {
  std::string key = ":";
  key += UpperCased(name);
  return key;
}

}  // namespace

ScriptIndex::ScriptIndex(std::span<const std::string> lines) {
  upperLines_.reserve(lines.size());
  std::vector<std::string> keys;
  for (const std::string& line : lines) {
    upperLines_.push_back(UpperCased(line));
    if (upperLines_.back().find("ENDIF") != std::string::npos) {
      lastEndifLine_ = static_cast<std::int64_t>(upperLines_.size());
    }
    if (std::optional<std::string> name = LabelSoughtBy(line)) {
      std::string key = LabelKey(*name);
      // A label sought by several lines enters the search list once.
      if (keysAsked_.insert(key).second) keys.push_back(std::move(key));
    }
  }
  keysFound_ = KeysOccurring(keys, upperLines_);
}

bool ScriptIndex::EndifLookAhead(std::int32_t lineNumber) const {
  return lastEndifLine_ > lineNumber;
}

bool ScriptIndex::LabelLookAhead(std::string_view name) const {
  std::string key = LabelKey(name);
  if (keysAsked_.contains(key)) return keysFound_.contains(key);
  return std::any_of(upperLines_.begin(), upperLines_.end(),
                     [&key](const std::string& line) { return line.find(key) != line.npos; });
}

}  // namespace kv
