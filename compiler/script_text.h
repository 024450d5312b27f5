// The text operations of the script checks. Scripts are bytes: upper-casing
// turns only a to z into A to Z, and only the space character (code 32)
// counts as a space; tabs and control codes are ordinary characters.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace kv {

char UpperCased(char c);
std::string UpperCased(std::string_view text);
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix);

std::string_view StripLeadingSpaces(std::string_view text);
std::string_view StripTrailingSpaces(std::string_view text);
std::string_view StripSpaces(std::string_view text);
std::string WithoutSpaces(std::string_view text);

bool ContainsAny(std::string_view text, std::span<const std::string_view> words);

// The parts of a command line that the checks name. The argument text is the
// line without as many characters as the keyword has and without the spaces
// that follow them; the first word runs up to the argument text's first
// space; the rest is what follows the first word, its spaces still on it.
struct Arguments {
  std::string_view text;
  std::string_view firstWord;
  std::string_view rest;
};

Arguments SplitArguments(std::string_view line, std::size_t keywordLength);

}  // namespace kv
