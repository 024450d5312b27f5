// The plain console: the transcript that a log receives, and the control
// sequences that a terminal receives.
#include "platform/plain_console.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kv {
namespace {

// A console whose output collects in a text that outlives it.
struct Captured {
  std::string output;
  std::unique_ptr<PlainConsole> console;
  explicit Captured(ConsoleMode mode)
      : console(std::make_unique<PlainConsole>([this](std::string_view bytes) { output += bytes; },
                                               mode)) {}
  // Ends the console (it sends a row still open) and returns what it sent.
  std::string Finish() {
    console.reset();
    return output;
  }
};

TEST(PlainConsoleTranscript, SendsTheProgressRowAsItFinallyStands) {
  Captured captured(ConsoleMode::Transcript);
  PlainConsole& console = *captured.console;
  console.ClearScreen();
  console.GotoXY(1, 1);
  console.Write("Working On Line :");
  for (int line = 1; line <= 12; ++line) {
    console.GotoXY(19, 1);
    console.ClearToEndOfLine();
    console.Write(std::to_string(line));
    console.GotoXY(19, 1);
    console.ClearToEndOfLine();
    console.Write("DONE");
  }
  EXPECT_EQ(captured.output, "") << "nothing is sent while the cursor stays on the row";
  console.WriteLine();
  console.WriteLine("Karnveld Script Compiler vers 1.70   04/23/95");
  EXPECT_EQ(captured.Finish(),
            "Working On Line : DONE\nKarnveld Script Compiler vers 1.70   04/23/95\n");
}

TEST(PlainConsoleTranscript, KeepsWhatACursorMoveOrAClearLeavesStanding) {
  Captured captured(ConsoleMode::Transcript);
  PlainConsole& console = *captured.console;
  console.Write("Working On Line :");
  console.GotoXY(19, 1);
  console.Write("100");
  console.GotoXY(19, 1);
  console.ClearToEndOfLine();
  console.Write("7");  // a shorter number leaves nothing of the longer one
  console.WriteLine();
  console.Write("abcdef");
  console.GotoXY(3, 2);
  console.Write("XY");  // overwrites in the middle
  console.GotoXY(9, 2);
  console.WriteLine("  ");  // trailing blanks go
  console.GotoXY(4, 3);
  console.Write("x");    // the columns before it are blanks
  console.GotoXY(1, 5);  // leaving the row sends it, the skipped row is empty
  console.Write("five");
  console.GotoXY(1, 2);  // moving up starts a fresh row
  console.Write("two");
  EXPECT_EQ(captured.Finish(), "Working On Line : 7\nabXYef\n   x\n\nfive\ntwo\n");
}

TEST(PlainConsoleTranscript, ClearingSendsOnlyARowThatHoldsText) {
  Captured captured(ConsoleMode::Transcript);
  PlainConsole& console = *captured.console;
  console.ClearScreen();
  console.WriteLine("Usage:  lorecomp <filename>");
  console.ClearScreen();
  console.Write("pending");
  console.ClearScreen();
  console.Write("last");
  EXPECT_EQ(captured.Finish(), "Usage:  lorecomp <filename>\npending\nlast\n");
}

TEST(PlainConsoleTerminal, PositionsAndClearsWithControlSequences) {
  Captured captured(ConsoleMode::Terminal);
  PlainConsole& console = *captured.console;
  console.ClearScreen();
  console.GotoXY(1, 1);
  console.Write("Working On Line :");
  console.GotoXY(19, 1);
  console.ClearToEndOfLine();
  console.Write("1");
  console.WriteLine();
  console.WriteLine("done");
  EXPECT_EQ(captured.Finish(), "\x1b[H\x1b[2J\x1b[1;1HWorking On Line :\x1b[1;19H\x1b[K1\ndone\n");
}

}  // namespace
}  // namespace kv
