#include "compiler/argument_checks.h"

#include <algorithm>
#include <array>
#include <limits>

#include "compiler/script_number.h"
#include "compiler/script_text.h"

namespace kv {
namespace {

constexpr std::array<std::string_view, 9> kSkillCodes{"RL",   "PP", "OL",         "FRT",      "MS",
                                                      "HIDE", "WS", "WEAPONFULL", "ARMORFULL"};
constexpr std::array<std::string_view, 6> kMenuCommandNames{"STATS",    "SKILLS",     "INVENTORY",
                                                            "EXCHANGE", "DROPWEAPON", "DROPARMOR"};
constexpr std::array<std::string_view, 3> kDamageKinds{"BLUDGEONING", "PIERCING", "SLASHING"};

// Values the game keeps are named by a control character and a letter.
constexpr char kCtrlF = 6;
constexpr char kCtrlX = 24;
// The letters a counter may name after each control character.
constexpr std::string_view kCounterCtrlFLetters = "BCDEFGHIJMNOPQRSTUVWXY";
constexpr std::string_view kCounterCtrlXLetters = "ABCDEFGHIJKLMNOPQRSTUVWX";
// The letters a condition may not name after each control character.
constexpr std::string_view kConditionCtrlFRefused = "AKLZ";
constexpr std::string_view kConditionCtrlXRefused = "Z";

// Variables are numbered 1 to 50; a reference to a number variable also
// takes 0.
constexpr std::int32_t kLastVariable = 50;
constexpr std::int32_t kMaxInt = std::numeric_limits<std::int32_t>::max();

bool HasTwoQuotes(std::string_view line) { return std::ranges::count(line, '"') >= 2; }

bool Contains(std::string_view text, char c) { return text.find(c) != text.npos; }

// Removes the first occurrence of c, if any.
void EraseFirst(std::string& text, char c) {
  std::size_t at = text.find(c);
  if (at != text.npos) text.erase(at, 1);
}

// An amount of `increment` or `decrement`, or a number of an armour: "^" and
// a number variable, or a number of any value.
bool IsAmount(std::string_view text) {
  if (!text.empty() && text.front() == '^') return IsNumberIn(text.substr(1), 0, kLastVariable);
  return IsNumber(text);
}

bool IsCounterTarget(std::string_view target) {
  if (!target.empty() && target.front() == kCtrlX) {
    return target.size() >= 2 && Contains(kCounterCtrlXLetters, target[1]);
  }
  if (!target.empty() && target.front() == kCtrlF) {
    return target.size() >= 2 && Contains(kCounterCtrlFLetters, target[1]);
  }
  return IsNumberIn(target, 1, kLastVariable);
}

// The left operand of a numeric condition. A control code is refused only
// for the letters listed, and only when it stands first.
bool IsNumericLeftOperand(std::string_view left, bool namesControlCode) {
  if (!namesControlCode) return IsNumberIn(left.substr(0, left.find('~')), 1, kLastVariable);
  if (left.size() < 2) return true;
  char letter = UpperCased(left[1]);
  if (left.front() == kCtrlF) return !Contains(kConditionCtrlFRefused, letter);
  if (left.front() == kCtrlX) return !Contains(kConditionCtrlXRefused, letter);
  return true;
}

// The right operand: "#" and a variable, or else, for numbers, a number of
// any value; a text is not checked.
bool IsRightOperand(std::string_view right, bool numeric) {
  if (std::size_t hash = right.find('#'); hash != right.npos) {
    std::string variable(right);
    variable.erase(hash, 1);
    return IsNumberIn(variable, numeric ? 0 : 1, kLastVariable);
  }
  return !numeric || IsNumber(right);
}

// The text after the first double quote, or all of it when it has none.
std::string_view AfterQuote(std::string_view text) {
  std::size_t quote = text.find('"');
  return quote == text.npos ? text : text.substr(quote + 1);
}

// The text up to its first double quote, or all of it when it has none.
std::string_view UpToQuote(std::string_view text) { return text.substr(0, text.find('"')); }

enum class Item : std::uint8_t { Weapon, Armor };

// A number of an item: a number, or "^" and a number-variable reference.
// Only an armour's references are checked; a weapon's pass as written, so
// that every weapon line the compiler has taken before is still taken.
bool IsItemNumber(std::string_view text, Item item) {
  if (!text.empty() && text.front() == '^') return item == Item::Weapon || IsAmount(text);
  return IsNumber(text);
}

// An armour's text that holds a "^" anywhere must be "^" and a text variable.
bool IsArmorText(std::string_view text) {
  return !Contains(text, '^') || IsNumberIn(text.substr(1), 1, kLastVariable);
}

bool ItemCheck(std::string_view line, Item item) {
  if (!Contains(line, '"')) return false;
  std::string_view afterFirstQuote = line.substr(line.find('"') + 1);
  std::string_view textOne = UpToQuote(afterFirstQuote);
  std::string_view fromTextTwo = AfterQuote(AfterQuote(afterFirstQuote));
  std::string_view textTwo = UpToQuote(fromTextTwo);
  std::string tail = UpperCased(StripLeadingSpaces(AfterQuote(fromTextTwo)));

  if (item == Item::Weapon && !ContainsAny(tail, kDamageKinds)) return false;
  std::size_t flag = tail.find("TRUE");
  if (flag == tail.npos) flag = tail.find("FALSE");
  if (flag == tail.npos) return false;
  std::string_view numbers = StripTrailingSpaces(std::string_view(tail).substr(0, flag));
  std::size_t space = numbers.find(' ');
  std::string_view first = numbers.substr(0, space);
  std::string_view second =
      space == numbers.npos ? first : StripLeadingSpaces(numbers.substr(space + 1));
  if (!IsItemNumber(first, item) || !IsItemNumber(second, item)) return false;
  return item == Item::Weapon || (IsArmorText(textOne) && IsArmorText(textTwo));
}

}  // namespace

bool AcceptAnything(const CommandLine&) { return true; }

bool AskCheck(const CommandLine& command) {
  Arguments arguments = SplitArguments(command.line, command.keywordLength);
  return !arguments.firstWord.empty() && IsNumberIn(arguments.firstWord, 1, 255) &&
         IsNumberIn(StripLeadingSpaces(arguments.rest), 1, kLastVariable);
}

bool AssignCheck(const CommandLine& command) {
  if (!HasTwoQuotes(command.line)) return false;
  Arguments arguments = SplitArguments(command.line, command.keywordLength);
  if (arguments.firstWord.empty()) return false;
  std::size_t open = arguments.text.find('"');
  std::size_t close = arguments.text.rfind('"');
  if (close - open < 2) return false;  // the quoted text is empty
  return IsNumberIn(arguments.firstWord, 1, kLastVariable);
}

bool ColourCheck(const CommandLine& command) {
  Arguments arguments = SplitArguments(command.line, command.keywordLength);
  return IsNumberIn(arguments.firstWord, 0, 31) && IsNumberIn(arguments.rest, 0, 7);
}

bool CounterCheck(const CommandLine& command) {
  std::string upper = UpperCased(command.line);
  Arguments arguments = SplitArguments(upper, command.keywordLength);
  std::string amount = WithoutSpaces(arguments.rest);
  return !amount.empty() && IsAmount(amount) && IsCounterTarget(arguments.firstWord);
}

bool SkillCheck(const CommandLine& command) {
  return command.lookAhead.EndifLookAhead(command.lineNumber) &&
         ContainsAny(UpperCased(command.line), kSkillCodes);
}

bool ConditionCheck(const CommandLine& command) {
  if (!command.lookAhead.EndifLookAhead(command.lineNumber)) return false;
  Arguments arguments = SplitArguments(command.line, command.keywordLength);
  std::string_view left = arguments.firstWord;
  std::string rest(StripLeadingSpaces(arguments.rest));

  int operatorSigns = Contains(rest, '>') + Contains(rest, '<') + Contains(rest, '=');
  if (operatorSigns == 0 || operatorSigns == 3) return false;
  EraseFirst(rest, '>');
  EraseFirst(rest, '=');
  EraseFirst(rest, '<');
  std::string_view right = StripSpaces(rest);

  bool namesControlCode = Contains(left, kCtrlF) || Contains(left, kCtrlX);
  bool numeric = namesControlCode || (!left.empty() && left.back() == '~');
  if (numeric) return IsNumericLeftOperand(left, namesControlCode) && IsRightOperand(right, true);
  return IsRightOperand(right, false) && IsNumberIn(left, 1, kLastVariable);
}

bool WeaponCheck(const CommandLine& command) { return ItemCheck(command.line, Item::Weapon); }

bool ArmorCheck(const CommandLine& command) { return ItemCheck(command.line, Item::Armor); }

bool ChoiceCheck(const CommandLine& command) {
  std::string upper = UpperCased(command.line);
  Arguments arguments = SplitArguments(upper, command.keywordLength);
  return !arguments.text.empty() && IsNumberIn(WithoutSpaces(arguments.rest), 1, kLastVariable);
}

bool PositionCheck(const CommandLine& command) {
  Arguments arguments = SplitArguments(command.line, command.keywordLength);
  return IsNumber(arguments.firstWord) && IsNumber(StripSpaces(arguments.rest));
}

bool LabelCheck(const CommandLine& command) {
  std::string name = GotoLabelName(command.line, command.keywordLength);
  return !name.empty() && command.lookAhead.LabelLookAhead(name);
}

bool RandomCheck(const CommandLine& command) {
  Arguments arguments = SplitArguments(command.line, command.keywordLength);
  return IsNumberIn(arguments.firstWord, 1, kLastVariable) &&
         IsNumberIn(WithoutSpaces(arguments.rest), 1, kMaxInt);
}

bool QuoteCheck(const CommandLine& command) { return HasTwoQuotes(command.line); }

bool MenuCheck(const CommandLine& command) {
  std::string upper = UpperCased(command.line);
  return ContainsAny(SplitArguments(upper, command.keywordLength).firstWord, kMenuCommandNames);
}

std::string GotoLabelName(std::string_view line, std::size_t keywordLength) {
  return WithoutSpaces(SplitArguments(line, keywordLength).text);
}

}  // namespace kv
