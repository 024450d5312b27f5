#include "compiler/check_line.h"

#include <array>

#include "compiler/argument_checks.h"
#include "compiler/script_text.h"

namespace kv {
namespace {

struct Command {
  std::string_view keyword;
  // The row does not apply to a line that begins so: "ifs" lines can only be
  // `ifskill`, "gotox" lines only `gotoxy`.
  std::string_view excludedStart;
  ArgumentCheck check;
};

// Tried in this order; the first keyword the line begins with decides.
// Keywords match in any letter case over exactly their length, and need
// nothing after them: "attackdragon" is `attack`, "writeln" is `write`.
constexpr std::array kCommandTable{
    Command{":", "", AcceptAnything},           Command{"ask", "", AskCheck},
    Command{"assign", "", AssignCheck},         Command{"attack", "", AcceptAnything},
    Command{"changecolor", "", ColourCheck},    Command{"clearscreen", "", AcceptAnything},
    Command{"cleareol", "", AcceptAnything},    Command{"decrement", "", CounterCheck},
    Command{"displayfile", "", AcceptAnything}, Command{"ifskill", "", SkillCheck},
    Command{"endif", "", AcceptAnything},       Command{"if", "ifs", ConditionCheck},
    Command{"increment", "", CounterCheck},     Command{"giveweapon", "", WeaponCheck},
    Command{"givearmor", "", ArmorCheck},       Command{"getchoice", "", ChoiceCheck},
    Command{"gotoxy", "", PositionCheck},       Command{"goto", "gotox", LabelCheck},
    Command{"quit", "", AcceptAnything},        Command{"return", "", AcceptAnything},
    Command{"random", "", RandomCheck},         Command{"waitenter", "", AcceptAnything},
    Command{"write", "", QuoteCheck},           Command{"menucommand", "", MenuCheck},
};

const Command* FindCommand(std::string_view line) {
  for (const Command& command : kCommandTable) {
    if (StartsWithIgnoringCase(line, command.keyword) &&
        (command.excludedStart.empty() || !StartsWithIgnoringCase(line, command.excludedStart))) {
      return &command;
    }
  }
  return nullptr;
}

}  // namespace

bool CheckLine(std::string_view line, std::int32_t lineNumber, const LookAhead& lookAhead) {
  const Command* command = FindCommand(line);
  return command != nullptr &&
         command->check(CommandLine{line, command->keyword.size(), lineNumber, lookAhead});
}

std::optional<std::string> LabelSoughtBy(std::string_view line) {
  line = StripSpaces(line);
  const Command* command = FindCommand(line);
  if (command == nullptr || command->check != LabelCheck) return std::nullopt;
  std::string name = GotoLabelName(line, command->keyword.size());
  if (name.empty()) return std::nullopt;
  return name;
}

}  // namespace kv
