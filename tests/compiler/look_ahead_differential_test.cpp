// The one-pass look-ahead index against the literal method that rereads the
// look-ahead copy from its first line for every question, on many generated
// scripts: the answers must agree question by question, line by line, and
// the built program must leave what the literal compile leaves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler/check_line.h"
#include "compiler/script_index.h"
#include "compiler/script_source.h"
#include "compiler/script_text.h"
#include "platform/random.h"
#include "tests/compiler/literal_compiler.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace kv {
namespace {

using test::CompileLiterally;
using test::LiteralCompile;
using test::RereadingLookAhead;
using test::TempDir;

// Random scripts made of what the look-aheads react to: if and ifskill
// lines, ENDIF in commands, comments and texts, goto lines and labels whose
// names overlap, hold spaces or colons, letters in mixed case, lines cut at
// 255 characters, every kind of line end and a Ctrl-Z now and then.
class ScriptGenerator {
 public:
  // The seed fixes the whole sequence of scripts, so a failing script number leads to the same
  // source on the next run.
  explicit ScriptGenerator(std::uint64_t seed) : random_(seed) {}

  // Gives the names in their plain spelling, so that a test can also ask for labels that no goto
  // line of the script mentions.
  const std::vector<std::string>& Names() const { return names_; }

  std::string Source(int mostLines) {
    std::string source;
    int lines = random_.Below(mostLines + 1);
    for (int i = 0; i < lines; ++i) {
      source += Line();
      // Between lines an end is required, but the last line goes without one about half the time,
      // which tests a source that stops in mid-line.
      if (i + 1 < lines || random_.Below(2) == 0) source += LineEnd();
    }
    // About one script in eight goes on after byte 26. Both readers must ignore that extra line,
    // even when it holds an ENDIF or a label that would change an answer.
    if (random_.Below(8) == 0) source += "\x1a" + Line() + "\r\n";
    return source;
  }

 private:
  std::string Pick(std::initializer_list<const char*> choices) {
    return *(choices.begin() + random_.Below(static_cast<int>(choices.size())));
  }

  std::string Name() {
    return MixCase(
        names_[static_cast<std::size_t>(random_.Below(static_cast<int>(names_.size())))]);
  }

  // Two texts in three stay as they are; in the rest, each letter is raised with an even chance.
  // Letters are never lowered, so "GoTo" keeps its capitals.
  std::string MixCase(std::string text) {
    if (random_.Below(3) != 0) return text;
    for (char& c : text) {
      if (random_.Below(2) == 0) c = UpperCased(c);
    }
    return text;
  }

  std::string LineEnd() { return Pick({"\r\n", "\r", "\n"}); }

  std::string Line() {
    // The range 0 to 52 reaches past both ends of the accepted variable numbers 1 to 50, so that
    // some conditions are rejected for their number alone.
    std::string n = std::to_string(random_.Below(53));
    switch (random_.Below(14)) {
      case 0:
        return MixCase("if " + n + " = x");
      case 1:
        return MixCase(Pick({"if ", "  If "}) + n + "~ " + Pick({">", "<=", "<>", "="}) + " " + n);
      case 2:
        return MixCase(Pick({"ifskill pp", "IfSkill ws", "ifskill jump",
                             "if\x06"
                             "B > 2"}));
      case 3:
        return MixCase(
            Pick({"endif", "EndIf", "; endif here", "write \"ENDIF\"", "xendifx", "end if"}));
      case 4:
      case 5:
        return MixCase(Pick({"goto ", "GoTo ", "goto", "   goto  ", "gotox "})) + Name();
      case 6:
        return Pick({":", "  :", "; :", "attack :"}) + Name();
      case 7:
        return ":" + Name() + Pick({"", " ", "ing", ":"}) + Name();
      case 8:
        return Pick({"", "   ", "; comment", "write \"hello\"", "attack", "random 5 1", "bogus"});
      // The filler puts the cut at 255 before, inside or after the label. After "write \"" and 240
      // x's the colon is character 250, so "end" fits and "ending" loses its last letter; with 259
      // x's the cut falls among the x's.
      case 9:
        return Pick({"write \"", ";"}) +
               std::string(static_cast<std::size_t>(240 + random_.Below(20)), 'x') +
               Pick({"\" :", " endif :"}) + Name();
      case 10:
        return "write \":" + Name() + "\"";
      default:
        return MixCase(Pick({"if 3 = \"a\"", "goto ", ":"})) + Name();
    }
  }

  Random random_;
  // "a", "ab" and "abc" are prefixes of one another, and "end" is one of "ending". The name ":"
  // makes the key "::". "my label" and "mylabel" differ by the space that a goto line drops and a
  // label keeps.
  std::vector<std::string> names_{"a", "ab", "abc",  "b",        "end",     "ending", "x:y",
                                  ":", "::", "en d", "my label", "mylabel", "z"};
};

std::vector<std::string> SourceLines(const std::string& source) {
  return SplitSourceLines({reinterpret_cast<const std::uint8_t*>(source.data()), source.size()});
}

TEST(LookAheadIndex, AnswersExactlyAsRereadingTheCopy) {
  TempDir dir;
  const std::string copyPath = (dir / "TEMP.$$$").string();
  ScriptGenerator generator(7);
  for (int script = 0; script < 400; ++script) {
    std::string source = generator.Source(30);
    SCOPED_TRACE("script " + std::to_string(script) + ": " + testing::PrintToString(source));
    // This must come before the questions below: it writes the copy at copyPath that the slow
    // look-ahead opens for each answer.
    LiteralCompile literal = CompileLiterally(source, copyPath);
    std::vector<std::string> lines = SourceLines(source);
    ASSERT_EQ(LookAheadCopy(lines), literal.copy);

    RereadingLookAhead slow(copyPath);
    ScriptIndex fast(lines);
    auto count = static_cast<std::int32_t>(lines.size());
    for (std::int32_t n = 0; n <= count + 1; ++n) {
      ASSERT_EQ(fast.EndifLookAhead(n), slow.EndifLookAhead(n)) << "ENDIF after line " << n;
    }
    std::vector<std::string> names = generator.Names();
    for (const std::string& line : lines) {
      // Names taken from the goto lines have lost their spaces, as they do when CheckLine asks, so
      // they can differ from the generator's own list.
      if (auto sought = LabelSoughtBy(line)) names.push_back(*sought);
    }
    for (const std::string& name : names) {
      ASSERT_EQ(fast.LabelLookAhead(name), slow.LabelLookAhead(name)) << "label " << name;
      ASSERT_EQ(fast.LabelLookAhead(UpperCased(name)), slow.LabelLookAhead(UpperCased(name)));
    }
    for (std::int32_t n = 1; n <= count; ++n) {
      std::string_view line = StripSpaces(lines[static_cast<std::size_t>(n - 1)]);
      // CheckLine is given what the compile loop would give it: stripped lines that are neither
      // empty nor comments.
      if (line.empty() || line.front() == ';') continue;
      ASSERT_EQ(CheckLine(line, n, fast), CheckLine(line, n, slow)) << "line " << n << ": " << line;
    }
  }
}

TEST(LorecompProgram, LeavesWhatTheLiteralCompileLeaves) {
  TempDir dir;
  // Both compiles write a file named TEMP.$$$, so each gets its own directory; in a shared one the
  // literal copy could hide a wrong one.
  TempDir literalDir;
  ScriptGenerator generator(11);
  int compiled = 0;
  int rejected = 0;
  for (int script = 0; script < 100; ++script) {
    std::string source = generator.Source(12);
    SCOPED_TRACE("script " + std::to_string(script) + ": " + testing::PrintToString(source));
    dir.Write("cave.txt", source);
    test::RunOptions options;
    options.directory = dir.str();
    test::ProgramRun run = test::RunProgram(test::ProgramPath("lorecomp"), {"cave.txt"}, options);
    LiteralCompile literal = CompileLiterally(source, (literalDir / "TEMP.$$$").string());

    std::vector<std::uint8_t> copy = dir.Read("TEMP.$$$");
    EXPECT_EQ(std::string(copy.begin(), copy.end()), literal.copy);
    // A source without lines leaves the row ending at its colon, with no space after it. Otherwise
    // it ends in "DONE" after an accepted command, or in the number of a later comment or empty
    // line.
    std::string row =
        "Working On Line :" + (literal.lastProgress.empty() ? "" : " " + literal.lastProgress) +
        "\n";
    if (literal.rejectedLine) {
      ++rejected;
      std::string number = std::to_string(*literal.rejectedLine);
      EXPECT_EQ(run.exitCode, 1);
      EXPECT_EQ(run.output,
                row + "Error in cave.txt\nInvalid Command on Line Number " + number + "\n");
      // The directory is reused for all scripts, so this also proves that a rejected run removes
      // the cave.SCR of an earlier round.
      EXPECT_FALSE(dir.Exists("cave.SCR"));
    } else {
      ++compiled;
      EXPECT_EQ(run.exitCode, 0);
      EXPECT_EQ(run.output, row + "Karnveld Script Compiler vers 1.70   04/23/95\n");
      EXPECT_EQ(dir.Read("cave.SCR"), literal.compiled);
    }
  }
  // The generated scripts exercise both ways out.
  EXPECT_GT(compiled, 5);
  // Without these two bounds the test could pass while the generator produced just one kind of
  // outcome.
  EXPECT_GT(rejected, 5);
}

}  // namespace
}  // namespace kv
