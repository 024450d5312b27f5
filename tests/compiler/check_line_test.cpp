// CheckLine against the script language: every command's check, the
// keyword rules and the look-aheads, as whole lines and as small scripts.
#include "compiler/check_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler/script_index.h"
#include "compiler/script_source.h"
#include "compiler/script_text.h"

namespace kv {
namespace {

// The control characters of Ctrl-F and Ctrl-X codes. (Written apart from the
// letter that follows: "\x06B" would be one character.)
const std::string F(1, '\x06');
const std::string X(1, '\x18');

// Checks line `lineNumber` of a script given as its source lines.
bool Check(const std::vector<std::string>& script, std::size_t lineNumber) {
  std::string source;
  for (const std::string& line : script) source += line + "\n";
  std::vector<std::string> lines =
      SplitSourceLines({reinterpret_cast<const std::uint8_t*>(source.data()), source.size()});
  ScriptIndex index(lines);
  return CheckLine(StripSpaces(lines.at(lineNumber - 1)), static_cast<std::int32_t>(lineNumber),
                   index);
}

struct LineCase {
  std::string line;
  bool endifFollows;  // a later line of the script holds ENDIF
  bool accepted;
};

void ExpectLines(const std::vector<LineCase>& cases) {
  for (const LineCase& c : cases) {
    std::vector<std::string> script{c.line};
    if (c.endifFollows) script.push_back("endif");
    EXPECT_EQ(Check(script, 1), c.accepted)
        << "line: " << c.line << (c.endifFollows ? " (ENDIF follows)" : "");
  }
}

TEST(CheckLine, AnswersEveryRowOfTheLanguageTable) {
  ExpectLines({
      {"attackdragon", false, true},
      {"quitting", false, true},
      {"writeln \"x\"", false, true},
      {"write \"\"", false, true},
      {"write \"x", false, false},
      {"ifsomething", true, false},
      {"gotox 5", false, false},
      {"assign 5 \"Dagger\"", false, true},
      {"assign 5 \"\"", false, false},
      {"assign 5\"Dagger\"", false, false},
      {"assign 51 \"Dagger\"", false, false},
      {"ask 255 50", false, true},
      {"ask 256 50", false, false},
      {"ask 20 5 6", false, false},
      {"changecolor 31 7", false, true},
      {"changecolor 15 8", false, false},
      {"changecolor 14", false, false},
      {"if 3 = \"yes\"", false, false},
      {"if 3 = \"yes\"", true, true},
      {"if 5~ >= 10", true, true},
      {"if 5~ <> #0", true, true},
      {"if 5 = #12", true, true},
      {"if 5 = #0", true, false},
      {"if 5~ >= #51", true, false},
      {"if 5 <>= 3", true, false},
      {"if 5~>3", true, false},
      {"increment 5 ^0", false, true},
      {"increment 5 ^51", false, false},
      {"increment 0 1", false, false},
      {"increment 5 1 0", false, true},
      {"increment 5", false, false},
      {"random 5 0", false, false},
      {"random 5 1", false, true},
      {"getchoice YN 1 2", false, true},
      {"getchoice YN", false, false},
      {"gotoxy -5 99999", false, true},
      {"givearmor \"^5\" \"Plate\" 8 0 TRUE", false, true},
      {"givearmor \"^51\" \"Plate\" 8 0 TRUE", false, false},
      {"givearmor \"Plate\" \"Plate\" ^60 0 TRUE", false, false},
      {"givearmor \"Plate\" \"Plate\" 8 TRUE", false, true},
      {"giveweapon \"Long Sword\" \"Long Sword\" 7 0 FALSE SLASHING", false, true},
      {"giveweapon \"Axe\" \"Axe\" 4 0 TRUE", false, false},
      {"giveweapon \"Axe\" \"Axe\" 4 0 SLASHING TRUE", false, false},
      {"menucommand stats", false, true},
      {"menucommand show stats", false, false},
      {"ifskill pp", true, true},
      {"ifskill jump", true, false},
  });
}

TEST(CheckLine, TakesCtrlFAndCtrlXCodesWithTheLettersEachCommandAllows) {
  ExpectLines({
      {"increment " + F + "B 1", false, true},
      {"increment " + F + "K 1", false, false},
      {"increment " + X + "Y 1", false, false},
      {"if " + X + "Y > 3", true, true},
      {"if " + F + "Z > 3", true, false},
      // A counter names a letter after the code; its letter is upper-cased,
      // and only the first two characters count.
      {"decrement " + F + "b 1", false, true},
      {"increment " + F + "BXYZ ^50", false, true},
      {"increment " + X + "A -3", false, true},
      {"increment " + F + " 1", false, false},
      {"increment " + F + "Z 1", false, false},
      // A condition refuses only A, K, L and Z after Ctrl-F, Z after Ctrl-X,
      // and only when the code stands first in the operand.
      {"if " + F + "a > 3", true, false},
      {"if " + X + "z > 3", true, false},
      {"if " + F + "5 > 3", true, true},
      {"if 7" + F + "A > 3", true, true},
      {"if " + F + " > 3", true, true},
      {"if " + F + "B > #0", true, true},
      {"if " + F + "B > x", true, false},
  });
}

TEST(CheckLine, MatchesKeywordsAsPrefixesInAnyLetterCase) {
  ExpectLines({
      {"ATTACK", false, true},
      {"Write \"x\"", false, true},
      {"InCrEmEnT 5 1", false, true},
      {"IFSKILL PP", true, true},
      {"IFS 3 = x", true, false},
      {"GOTOX 5", false, false},
      {"GoToXy 1 2", false, true},
      {"EndIf", false, true},
      {"endiffy", false, true},
      {":", false, true},
      {":my label", false, true},
      {"clearscreenplease", false, true},
      {"cleareol", false, true},
      {"displayfile intro.ans", false, true},
      {"waitenter", false, true},
      {"return", false, true},
      {"teleport 5", false, false},
      {"\tattack", false, false},  // a tab is no space: no keyword begins with it
      {"a ;comment", false, false},
      // No space is needed after a keyword.
      {"ask5 5", false, true},
      {"assign5 \"x\"", false, true},
      {"changecolor1 1", false, true},
      {"increment5 1", false, true},
      {"random5 1", false, true},
      {"gotoxy1 2", false, true},
      {"getchoiceYN 5", false, true},
      {"menucommandstats", false, true},
      {"if3 = x", true, true},
      {"ifskillpp", true, true},
  });
}

TEST(CheckLine, ReadsNumbersByTheThirtyTwoBitRule) {
  ExpectLines({
      {"changecolor $1F 7", false, true},
      {"changecolor $1f $7", false, true},
      {"changecolor $20 7", false, false},
      {"changecolor 15 +7", false, true},
      {"changecolor 15  7", false, true},  // the background may follow more spaces
      {"changecolor 15 7x", false, false},
      {"changecolor +-1 7", false, false},
      {"ask 255 $32", false, true},
      {"ask 20  5", false, true},
      {"gotoxy -2147483648 2147483647", false, true},
      {"gotoxy 2147483648 1", false, false},
      {"gotoxy 1 -2147483649", false, false},
      {"gotoxy 1 $FFFFFFFF", false, true},
      {"gotoxy 1 $100000000", false, false},
      {"gotoxy 1 -$10", false, true},
      {"gotoxy 1 $", false, false},
      {"random 5 $FFFFFFFF", false, false},  // that is -1, below the limit of 1
      {"random 5 1 0", false, true},
      {"random 0 1", false, false},
      {"random 5", false, false},
      {"increment 5 +5", false, true},
      {"increment 5 ^", false, false},
      {"increment 51 1", false, false},
      {"decrement 5 ^ 50", false, true},  // the amount loses its spaces
      {"ask 0 5", false, false},
      {"ask 1 0", false, false},
      {"ask", false, false},
  });
}

TEST(CheckLine, ComparesAsTheLeftOperandSays) {
  ExpectLines({
      {"if 5~ = 3", true, true},
      {"if 5~ = x", true, false},
      {"if 5~ =", true, false},
      {"if 5~ = #", true, false},
      {"if 5~ = 1#2", true, true},  // the first "#" goes, 12 remains
      {"if 5~~ = 1", true, true},
      {"if ~ = 1", true, false},
      {"if 51~ = 1", true, false},
      {"if 3 => 3", true, true},
      {"if 3 >< 3", true, true},
      {"if 3 =< x", true, true},
      {"if 3 = #0", true, false},
      {"if 3 = #50", true, true},
      {"if 3 =", true, true},  // a text to compare with is not checked
      {"if 0 = x", true, false},
      {"if 51 = x", true, false},
      {"if 5~x = 1", true, false},  // no "~" at its end: a text variable
      {"if", true, false},
      {"ifskill world", true, true},  // WORLD holds RL
      {"ifskill pp", false, false},
      {"if 3 = endif", false, false},  // its own ENDIF is not a later one
  });
}

TEST(CheckLine, SplitsItemLinesAtTheirQuotes) {
  ExpectLines({
      {"givearmor \"a\" \"b\" TRUE", false, false},
      {"givearmor \"x^5\" \"b\" 1 1 TRUE", false, false},
      {"givearmor \"a\" \"^50\" ^50 ^0 FALSE", false, true},
      {"givearmor \"a\" \"b\" 1 1 false", false, true},
      {"givearmor \"a\" \"b\" 1 1 truer", false, true},
      {"givearmor \"Plate\" 8 0 TRUE", false, true},  // two quotes: text two is the tail
      {"givearmor \"^5\" 8 0 TRUE", false, true},
      {"givearmor Plate 8 0 TRUE", false, false},
      {"givearmor \"a\" \"b\" 8 0", false, false},
      {"giveweapon \"a\" \"b\" ^99 ^x TRUE PIERCING", false, true},
      {"giveweapon \"^99\" \"b\" 1 1 TRUE bludgeoning", false, true},
      {"giveweapon \"a\" \"b\" 1 x TRUE PIERCING", false, false},
      {"giveweapon \"a\" \"b\" 4 FALSE 0 TRUE SLASHING", false, false},  // cut at TRUE
      {"assign 5 \"\"\"\"", false, true},
      {"assign 5 x\"y\"", false, true},
      {"assign \"x\"", false, false},
      {"write x\"y\"z", false, true},
      {"write \"", false, false},
      {"getchoice YN 5 0", false, true},
      {"getchoice YN 51", false, false},
      {"getchoice", false, false},
      {"menucommand xstatsx", false, true},
      {"menucommand  Inventory", false, true},
      {"gotoxy 1", false, false},
      {"gotoxy 1 2 3", false, false},
  });
}

struct ScriptCase {
  std::vector<std::string> script;
  std::size_t lineNumber;  // the line checked
  bool accepted;
};

TEST(CheckLine, LooksAheadForEndifAndLabelsAcrossTheScript) {
  const std::string longLabel = "write \"" + std::string(250, 'x') + "\" :far";
  const ScriptCase cases[] = {
      // ENDIF anywhere in a later line, in any form; IFs share one ENDIF.
      {{"if 3 = x", "; endif later"}, 1, true},
      {{"if 3 = x", "write \"ENDIF\""}, 1, true},
      {{"if 1 = a", "if 2 = b", "EndIf"}, 1, true},
      {{"if 1 = a", "if 2 = b", "EndIf"}, 2, true},
      {{"endif", "if 3 = x"}, 2, false},
      {{"endif", "ifskill pp"}, 2, false},
      {{"if 3 = x", "", "   ", "endif"}, 1, true},
      // A label anywhere, as part of a longer text too.
      {{"goto end", ":ENDING"}, 1, true},
      {{"goto end", "; see :end"}, 1, true},
      {{"write \":end\"", "goto end"}, 2, true},
      {{":start", "goto start"}, 2, true},
      {{"goto Start", ":START"}, 1, true},
      {{"gotoend", ":end"}, 1, true},
      {{"goto x"}, 1, false},
      {{"goto", ":"}, 1, false},
      {{"goto end", ":en d"}, 1, false},
      // Names lose their spaces, labels keep theirs.
      {{"goto my label", ":my label"}, 1, false},
      {{"goto my label", ":mylabel"}, 1, true},
      // A label beyond the 255th character of its line was cut off.
      {{"goto far", longLabel}, 1, false},
      {{"goto fa", "write \"" + std::string(243, 'x') + "\" :fa"}, 1, true},
  };
  for (const ScriptCase& c : cases) {
    std::string shown;
    for (const std::string& line : c.script) shown += line.substr(0, 40) + " | ";
    EXPECT_EQ(Check(c.script, c.lineNumber), c.accepted)
        << "line " << c.lineNumber << " of: " << shown;
  }
}

TEST(LabelSoughtBy, NamesTheLabelOfGotoLinesOnly) {
  EXPECT_EQ(LabelSoughtBy("  GoTo my label  "), "mylabel");
  EXPECT_EQ(LabelSoughtBy("gotoend"), "end");
  EXPECT_EQ(LabelSoughtBy("goto"), std::nullopt);
  EXPECT_EQ(LabelSoughtBy("gotoxy 1 2"), std::nullopt);
  EXPECT_EQ(LabelSoughtBy("gotox 5"), std::nullopt);
  EXPECT_EQ(LabelSoughtBy("; goto end"), std::nullopt);
  EXPECT_EQ(LabelSoughtBy(":end"), std::nullopt);
}

}  // namespace
}  // namespace kv
