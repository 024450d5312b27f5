/*
 * Byte-wise helpers for the script checks, from upper-casing to splitting a command line into its
 * arguments. Functions that return a string_view, and SplitArguments, hand back windows into the
 * caller's text, which must outlive them; those that return a std::string own their copy.
 */
#include "compiler/script_text.h"

#include <algorithm>

namespace kv {

char UpperCased(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string UpperCased(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = UpperCased(c);
  return upper;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  // The size test must come first, since std::equal reads as many characters of the text as the
  // prefix has.
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(),
                    [](char a, char b) { return UpperCased(a) == UpperCased(b); });
}

std::string_view StripLeadingSpaces(std::string_view text) {
  std::size_t start = text.find_first_not_of(' ');
  return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

std::string_view StripTrailingSpaces(std::string_view text) {
  std::size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

std::string_view StripSpaces(std::string_view text) {
  return StripTrailingSpaces(StripLeadingSpaces(text));
}

std::string WithoutSpaces(std::string_view text) {
  std::string kept;
  std::copy_if(text.begin(), text.end(), std::back_inserter(kept), [](char c) { return c != ' '; });
  return kept;
}

bool ContainsAny(std::string_view text, std::span<const std::string_view> words) {
  return std::any_of(words.begin(), words.end(),
                     [text](std::string_view word) { return text.find(word) != text.npos; });
}

Arguments SplitArguments(std::string_view line, std::size_t keywordLength) {
  Arguments parts;
  // The minimum keeps substr from throwing when the line is shorter than the keyword; the argument
  // text is then empty.
  parts.text = StripLeadingSpaces(line.substr(std::min(keywordLength, line.size())));
  std::size_t space = parts.text.find(' ');
  // Without a space the first word is the whole text and the rest is empty. For "goto  A b" and
  // length 4, the text is "A b", the first word "A" and the rest " b".
  parts.firstWord = parts.text.substr(0, space);
  parts.rest = parts.text.substr(parts.firstWord.size());
  return parts;
}

}  // namespace kv
