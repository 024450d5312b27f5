// The built lorecomp run as a sysop runs it, in a temporary directory with
// its output going to a file: what it prints, its exit code and the files it
// leaves.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/support/file_size_limit.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace kv {
namespace {

using test::LimitFileSize;
using test::ProgramRun;
using test::TempDir;

// Runs the built program on sources written to a temporary directory and compares the whole
// output, the exit code and the bytes of the files left behind. Lorecomp starts the run, Text
// turns file bytes into a string, and Records builds the expected compiled file without using the
// compiler's own record code. Exit code 0 covers a finished compile, the usage text and a source
// not found; 1 means a rejected line, and 2 a file that could not be created or written.
const std::string kBanner = "Karnveld Script Compiler vers 1.70   04/23/95\n";

// The subdirectory is relative to the test's directory and becomes the working directory, which is
// where TEMP.$$$ appears; when empty, the run starts in the test's directory itself.
ProgramRun Lorecomp(const TempDir& dir, const std::vector<std::string>& args,
                    const std::string& subdirectory = "") {
  test::RunOptions options;
  options.directory = subdirectory.empty() ? dir.str() : (dir / subdirectory).string();
  return test::RunProgram(test::ProgramPath("lorecomp"), args, options);
}

std::string Text(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// The records a compiled file must hold for these texts: length, text, zeros.
std::string Records(const std::vector<std::string>& texts) {
  std::string records;
  for (const std::string& text : texts) {
    // One length byte and 255 bytes of text make 256, so a text must not be longer than 255
    // characters. "attack" gives the byte 6, six letters and 249 zeros.
    std::string record(256, '\0');
    record[0] = static_cast<char>(text.size());
    record.replace(1, text.size(), text);
    records += record;
  }
  return records;
}

TEST(Lorecomp, CompilesAScriptIntoRecordsOfItsStrippedLines) {
  TempDir dir;
  const std::string source =
      "; the cave encounter\r\n"
      "\r\n"
      "   ClearScreen   \r\n"
      "  ;  an indented comment\r\n"
      ":Start\r\n"
      "write \"A\tcold  wind\"\r\n"
      "if 3~ > 2\r\n"
      "increment \x06"
      "B 1\r\n"
      "decrement \x18"
      "A ^5\r\n"
      "EndIf\r\n"
      ":\r\n"
      "write \"twice\"\r\n"
      "write \"twice\"\r\n"
      "goto start\r\n";
  dir.Write("CAVE.TXT", source);
  ProgramRun run = Lorecomp(dir, {"CAVE.TXT"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output, "Working On Line : DONE\n" + kBanner);
  // Of the 14 source lines, two comments and an empty line leave no record, which makes 11. Outer
  // spaces go while the tab and the double space inside the quotes stay, and the repeated line is
  // stored twice.
  EXPECT_EQ(Text(dir.Read("CAVE.SCR")),
            Records({"ClearScreen", ":Start", "write \"A\tcold  wind\"", "if 3~ > 2",
                     "increment \x06"
                     "B 1",
                     "decrement \x18"
                     "A ^5",
                     "EndIf", ":", "write \"twice\"", "write \"twice\"", "goto start"}));
  // The look-ahead copy stays behind, line for line.
  EXPECT_EQ(Text(dir.Read("TEMP.$$$")), source);
}

TEST(Lorecomp, StopsAtTheFirstRejectedLineAndLeavesNoCompiledScript) {
  TempDir dir;
  // Both files exist beforehand, to show that a rejected run removes an older compiled script and
  // replaces an older copy.
  dir.Write("CAVE.SCR", "an old compiled script");
  dir.Write("TEMP.$$$", "an old copy");
  dir.Write("CAVE.TXT",
            "attack\r\n; fine\r\n\r\nwrite \"x\"\r\n:here\r\ngoto here\r\n"
            "teleport 5\r\nquit\r\n");
  ProgramRun run = Lorecomp(dir, {"CAVE.TXT"});
  EXPECT_EQ(run.exitCode, 1);
  // Comments and empty lines count too: "teleport 5" is the fifth command but the seventh line.
  // The valid "quit" after it does not matter, as the run stops there.
  EXPECT_EQ(run.output,
            "Working On Line : 7\nError in CAVE.TXT\nInvalid Command on Line Number 7\n");
  EXPECT_FALSE(dir.Exists("CAVE.SCR"));
  // Eight characters are the first line with its line end, enough to tell the new copy from the
  // old text.
  EXPECT_EQ(Text(dir.Read("TEMP.$$$")).substr(0, 8), "attack\r\n");
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    EXPECT_EQ(entry.path().filename().string().find(".new-"), std::string::npos)
        << "a half-written file is left: " << entry.path();
  }
}

TEST(Lorecomp, CountsEveryPhysicalLineAndCutsLongOnesAt255) {
  TempDir dir;
  // The line has 298 characters: 7 before the x's, 290 x's and the closing quote.
  std::string longLine = "write \"" + std::string(290, 'x') + "\"";
  dir.Write("long.txt", longLine + "\n" + longLine + "\n\n; note\nbogus\n");
  ProgramRun run = Lorecomp(dir, {"long.txt"});
  // The cut line has lost its closing quote, so it is rejected as line 1.
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.output,
            "Working On Line : 1\nError in long.txt\nInvalid Command on Line Number 1\n");

  std::string stored = "write \"" + std::string(247, 'y') + "\" and more after the cut";
  dir.Write("long.txt", stored + "\r\n\r\n; note\r\nbogus\r\n");
  run = Lorecomp(dir, {"long.txt"});
  EXPECT_EQ(run.output,
            "Working On Line : 4\nError in long.txt\nInvalid Command on Line Number 4\n");
  EXPECT_EQ(Text(dir.Read("TEMP.$$$")), stored.substr(0, 255) + "\r\n\r\n; note\r\nbogus\r\n");

  dir.Write("long.txt", stored + "\n");
  run = Lorecomp(dir, {"long.txt"});
  EXPECT_EQ(run.exitCode, 0);
  // The record is full: its length byte is 255 and no zeros follow the text.
  EXPECT_EQ(Text(dir.Read("long.SCR")), Records({stored.substr(0, 255)}));
}

TEST(Lorecomp, GivesAnEmptyCompiledScriptForASourceWithoutCommands) {
  TempDir dir;
  dir.Write("EMPTY.TXT", "");
  ProgramRun run = Lorecomp(dir, {"EMPTY.TXT"});
  EXPECT_EQ(run.exitCode, 0);
  // With no line read, the progress row shows neither a number nor "DONE", and has no space after
  // its colon.
  EXPECT_EQ(run.output, "Working On Line :\n" + kBanner);
  ASSERT_TRUE(dir.Exists("EMPTY.SCR"));
  EXPECT_TRUE(dir.Read("EMPTY.SCR").empty());
  EXPECT_TRUE(dir.Exists("TEMP.$$$"));

  // A comment last leaves its line number on the progress row.
  dir.Write("NOTES.TXT",
            "; one\r\n\r\n  ; three\r\n\x1a"
            "bogus\r\n");
  run = Lorecomp(dir, {"NOTES.TXT"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output, "Working On Line : 3\n" + kBanner);
  EXPECT_TRUE(dir.Read("NOTES.SCR").empty());
}

TEST(Lorecomp, ShowsTheUsageForAnyButOneArgument) {
  TempDir dir;
  const std::string usage =
      "Usage:  lorecomp <filename>\nWhere:  Filename = ASCii file to be converted to *.SCR File\n";
  for (const auto& args :
       {std::vector<std::string>{}, std::vector<std::string>{"A.TXT", "B.TXT"}}) {
    // A valid source is in place, so a run that wrongly took the first of two arguments would
    // leave an A.SCR behind.
    dir.Write("A.TXT", "attack\r\n");
    ProgramRun run = Lorecomp(dir, args);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, usage);
    EXPECT_FALSE(dir.Exists("A.SCR"));
    EXPECT_FALSE(dir.Exists("TEMP.$$$"));
  }
}

TEST(Lorecomp, ReportsAMissingSourceAndCreatesNothing) {
  TempDir dir;
  // A directory with a fitting name must be reported like a missing file; its dot would otherwise
  // lead to "folder.SCR".
  dir.MakeDir("folder.d");
  for (const std::string& name : {std::string("NOPE.TXT"), std::string("folder.d")}) {
    ProgramRun run = Lorecomp(dir, {name});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, "Error: File \"" + name + "\" Not Found\n");
  }
  EXPECT_FALSE(dir.Exists("NOPE.SCR"));
  EXPECT_FALSE(dir.Exists("folder.SCR"));
  EXPECT_FALSE(dir.Exists("TEMP.$$$"));
}

// The compiled script lies beside its source: the directory part of the
// argument is kept as typed, its file name cut at its first dot. A run
// leaves nothing else but the look-ahead copy in the working directory.
TEST(Lorecomp, WritesTheCompiledScriptBesideItsSource) {
  struct Case {
    std::string argument;  // "@" stands for the test's directory
    std::string workingDirectory;
    std::string source;    // where the source lies, relative to the test's directory
    std::string compiled;  // where the compiled script must appear
  };
  // A backslash separates directories as a slash does. "SCRIPTS\\CAVE.TXT" finds scripts/cave.txt
  // in spite of the letter case, and the result goes into the existing directory under the file
  // name as typed, CAVE.SCR.
  const Case cases[] = {
      {"CAVE.TXT", "", "CAVE.TXT", "CAVE.SCR"},
      {"CAVE.A.B", "", "CAVE.A.B", "CAVE.SCR"},
      {"CAVE", "", "CAVE", "CAVE.SCR"},
      {"./cave.txt", "", "cave.txt", "cave.SCR"},
      {"./-cave.txt", "", "-cave.txt", "-cave.SCR"},
      {"..\\CAVE.TXT", "work", "CAVE.TXT", "CAVE.SCR"},
      {"SCRIPTS\\CAVE.TXT", "", "scripts/cave.txt", "scripts/CAVE.SCR"},
      {"john.doe/cave.txt", "", "john.doe/cave.txt", "john.doe/cave.SCR"},
      {"@/john.doe/cave.txt", "work", "john.doe/cave.txt", "john.doe/cave.SCR"},
      {"@/john.doe/intro", "work", "john.doe/intro", "john.doe/intro.SCR"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.argument);
    TempDir dir;
    dir.MakeDir("work");
    dir.Write(c.source, "attack\r\n");
    std::string argument = c.argument;
    // The path of the temporary directory is known only at run time, so the table holds "@" in its
    // place.
    if (argument.starts_with("@")) argument.replace(0, 1, dir.str());
    ProgramRun run = Lorecomp(dir, {argument}, c.workingDirectory);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output, "Working On Line : DONE\n" + kBanner);
    EXPECT_EQ(Text(dir.Read(c.compiled)), Records({"attack"}));
    std::set<std::string> expected{"work", c.source, c.compiled};
    expected.insert((std::filesystem::path(c.workingDirectory) / "TEMP.$$$").string());
    // The recursive walk below lists directories as well, so the parents of the source belong in
    // the expected set. For "john.doe/cave.txt" the loop adds "john.doe" and stops at the empty
    // path.
    for (auto parent = std::filesystem::path(c.source).parent_path(); !parent.empty();
         parent = parent.parent_path()) {
      expected.insert(parent.string());
    }
    std::set<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path())) {
      found.insert(entry.path().lexically_relative(dir.path()).string());
    }
    // Comparing whole sets catches a missing file and a stray one alike, such as a TEMP.$$$
    // written beside the source instead of in the working directory.
    EXPECT_EQ(found, expected);
  }
}

TEST(Lorecomp, NamesTheSourceAsTypedWhenALineIsRejected) {
  TempDir dir;
  dir.Write("john.doe/cave.txt", "attack\r\nbogus\r\n");
  ProgramRun run = Lorecomp(dir, {"./john.doe/cave.txt"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(
      run.output,
      "Working On Line : 2\nError in ./john.doe/cave.txt\nInvalid Command on Line Number 2\n");
  EXPECT_FALSE(dir.Exists("john.doe/cave.SCR"));
  // This file would appear if the name were cut at the dot of the directory "john.doe".
  EXPECT_FALSE(dir.Exists("john.SCR"));
}

TEST(Lorecomp, ReadsCrLfCrAndLfSourcesAlike) {
  const std::string lines[] = {"if 1 = a", "  write \"x\"", "; c", "", ":end", "endif", "goto END"};
  std::string compiled;
  for (const char* lineEnd : {"\r\n", "\r", "\n"}) {
    TempDir dir;
    std::string source;
    for (const std::string& line : lines) source += line + lineEnd;
    dir.Write("S.TXT", source);
    ProgramRun run = Lorecomp(dir, {"S.TXT"});
    EXPECT_EQ(run.exitCode, 0) << testing::PrintToString(lineEnd);
    EXPECT_EQ(run.output, "Working On Line : DONE\n" + kBanner);
    std::string copy;
    // The copy ends its lines in CR LF whatever the source uses, so one expected text serves all
    // three runs.
    for (const std::string& line : lines) copy += line + "\r\n";
    EXPECT_EQ(Text(dir.Read("TEMP.$$$")), copy);
    EXPECT_EQ(Text(dir.Read("S.SCR")),
              Records({"if 1 = a", "write \"x\"", ":end", "endif", "goto END"}));
  }
}

TEST(Lorecomp, RefusesToReplaceItsOwnSource) {
  TempDir dir;
  dir.Write("cave.scr", "attack\r\n");
  ProgramRun run = Lorecomp(dir, {"cave.scr"});
  // "cave.scr" and "cave.SCR" differ only in letter case, and the program must still treat them as
  // one file; otherwise the compile could overwrite the script it reads.
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.output, "Error: Cannot create \"cave.SCR\": it is the source file\n");
  EXPECT_EQ(Text(dir.Read("cave.scr")), "attack\r\n");
}

TEST(Lorecomp, ReportsAFileItCannotCreateOrWriteWithExitCode2) {
  TempDir dir;
  dir.Write("CAVE.TXT", "attack\r\nquit\r\n");

  dir.MakeDir("CAVE.SCR");  // a directory where the compiled script belongs
  ProgramRun run = Lorecomp(dir, {"CAVE.TXT"});
  EXPECT_EQ(run.exitCode, 2);
  // No progress row comes first: the run gives up before it works on a line.
  EXPECT_EQ(run.output, "Error: Cannot create \"CAVE.SCR\": access denied\n");
  // The obstacle has to go before the next step, or the run could fail on CAVE.SCR again instead
  // of on TEMP.$$$.
  std::filesystem::remove(dir / "CAVE.SCR");

  dir.MakeDir("TEMP.$$$");
  run = Lorecomp(dir, {"CAVE.TXT"});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.output, "Error: Cannot write \"TEMP.$$$\": access denied\n");
  EXPECT_FALSE(dir.Exists("CAVE.SCR"));
  std::filesystem::remove(dir / "TEMP.$$$");

  // The disk fills up under the compiled script: the old one stays as it was.
  dir.Write("CAVE.SCR", "the old compiled script");
  std::string many;
  // Forty records take 10240 bytes, well over the limit of 4096 set below, while the look-ahead
  // copy needs under 700. So the copy succeeds and the compiled script is what fails.
  for (int i = 0; i < 40; ++i) many += "write \"line " + std::to_string(i) + "\"\r\n";
  dir.Write("CAVE.TXT", many);
  test::RunOptions options;
  options.directory = dir.str();
  // The limit is set in the child process, so the test itself can still write files of any size.
  options.inChild = [] { LimitFileSize(4096); };
  run = test::RunProgram(test::ProgramPath("lorecomp"), {"CAVE.TXT"}, options);
  EXPECT_EQ(run.exitCode, 2);
  // The row already says "DONE" because every line passed its check before the write failed.
  EXPECT_EQ(run.output, "Working On Line : DONE\nError: Cannot write \"CAVE.SCR\": disk full\n");
  // A failed write keeps the old compiled script, unlike a rejected line, which removes it.
  EXPECT_EQ(Text(dir.Read("CAVE.SCR")), "the old compiled script");
}

}  // namespace
}  // namespace kv
