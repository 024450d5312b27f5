// Checking a typed data file name.
#include "editor/world/typed_file_name.h"

#include "common/upper_case.h"

namespace kv {
namespace {

// Accepts or refuses a typed name character by character against a fixed set, and compares two
// names in upper case.
constexpr std::string_view kSymbolsOfDosNames = "!#$%&'()-@^_`{}~";
constexpr std::size_t kLongestName = 8;

// The ranges are spelled out, so the answer does not depend on the locale and bytes above 127 are
// refused.
bool MayStandInName(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         kSymbolsOfDosNames.find(c) != std::string_view::npos;
}

}  // namespace

bool IsDataFileName(std::string_view name) {
  if (name.empty() || name.size() > kLongestName) return false;
  for (char c : name) {
    if (!MayStandInName(c)) return false;
  }
  return true;
}

bool SameFileName(std::string_view a, std::string_view b) { return UpperCase(a) == UpperCase(b); }

}  // namespace kv
