// The argument checks of the script commands, one per form of arguments.
// Each answers whether the command line passes; none changes the line, and
// none tells which rule failed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "compiler/look_ahead.h"

namespace kv {

// A command line as its check sees it.
struct CommandLine {
  std::string_view line;      // stripped of its outer spaces
  std::size_t keywordLength;  // the characters of the keyword at its start
  std::int32_t lineNumber;
  const LookAhead& lookAhead;
};

using ArgumentCheck = bool (*)(const CommandLine& command);

bool AcceptAnything(const CommandLine& command);
bool AskCheck(const CommandLine& command);
bool AssignCheck(const CommandLine& command);
bool ColourCheck(const CommandLine& command);
bool CounterCheck(const CommandLine& command);
bool SkillCheck(const CommandLine& command);
bool ConditionCheck(const CommandLine& command);
bool WeaponCheck(const CommandLine& command);
bool ArmorCheck(const CommandLine& command);
bool ChoiceCheck(const CommandLine& command);
bool PositionCheck(const CommandLine& command);
bool LabelCheck(const CommandLine& command);
bool RandomCheck(const CommandLine& command);
bool QuoteCheck(const CommandLine& command);
bool MenuCheck(const CommandLine& command);

// The name a `goto` looks for: its argument text without any space, so a
// label whose name holds a space can never be reached.
std::string GotoLabelName(std::string_view line, std::size_t keywordLength);

}  // namespace kv
