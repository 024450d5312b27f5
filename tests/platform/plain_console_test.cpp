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
      : console(std::make_unique<PlainConsole>(
            [this](std::string_view bytes) {
              output += bytes;
              return Status::Ok;
            },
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
  EXPECT_EQ(console.Write("Working On Line :"), Status::Ok);
  for (int line = 1; line <= 12; ++line) {
    console.GotoXY(19, 1);
    console.ClearToEndOfLine();
    EXPECT_EQ(console.Write(std::to_string(line)), Status::Ok);
    console.GotoXY(19, 1);
    console.ClearToEndOfLine();
    EXPECT_EQ(console.Write("DONE"), Status::Ok);
  }
  EXPECT_EQ(captured.output, "") << "nothing is sent while the cursor stays on the row";
  EXPECT_EQ(console.WriteLine(), Status::Ok);
  EXPECT_EQ(console.WriteLine("Karnveld Script Compiler vers 1.70   04/23/95"), Status::Ok);
  EXPECT_EQ(captured.Finish(),
            "Working On Line : DONE\nKarnveld Script Compiler vers 1.70   04/23/95\n");
}

TEST(PlainConsoleTranscript, KeepsWhatACursorMoveOrAClearLeavesStanding) {
  Captured captured(ConsoleMode::Transcript);
  PlainConsole& console = *captured.console;
  EXPECT_EQ(console.Write("Working On Line :"), Status::Ok);
  console.GotoXY(19, 1);
  EXPECT_EQ(console.Write("100"), Status::Ok);
  console.GotoXY(19, 1);
  console.ClearToEndOfLine();
  EXPECT_EQ(console.Write("7"), Status::Ok);  // a shorter number leaves nothing of the longer one
  EXPECT_EQ(console.WriteLine(), Status::Ok);
  EXPECT_EQ(console.Write("abcdef"), Status::Ok);
  console.GotoXY(3, 2);
  EXPECT_EQ(console.Write("XY"), Status::Ok);  // overwrites in the middle
  console.GotoXY(9, 2);
  EXPECT_EQ(console.WriteLine("  "), Status::Ok);  // trailing blanks go
  console.GotoXY(4, 3);
  EXPECT_EQ(console.Write("x"), Status::Ok);  // the columns before it are blanks
  console.GotoXY(1, 5);                       // leaving the row sends it, the skipped row is empty
  EXPECT_EQ(console.Write("five"), Status::Ok);
  console.GotoXY(1, 2);  // moving up starts a fresh row
  EXPECT_EQ(console.Write("two"), Status::Ok);
  EXPECT_EQ(captured.Finish(), "Working On Line : 7\nabXYef\n   x\n\nfive\ntwo\n");
}

TEST(PlainConsoleTranscript, ClearingSendsOnlyARowThatHoldsText) {
  Captured captured(ConsoleMode::Transcript);
  PlainConsole& console = *captured.console;
  console.ClearScreen();
  EXPECT_EQ(console.WriteLine("Usage:  lorecomp <filename>"), Status::Ok);
  console.ClearScreen();
  EXPECT_EQ(console.Write("pending"), Status::Ok);
  console.ClearScreen();
  EXPECT_EQ(console.Write("last"), Status::Ok);
  EXPECT_EQ(captured.Finish(), "Usage:  lorecomp <filename>\npending\nlast\n");
}

TEST(PlainConsoleTerminal, PositionsAndClearsWithControlSequences) {
  Captured captured(ConsoleMode::Terminal);
  PlainConsole& console = *captured.console;
  console.ClearScreen();
  console.GotoXY(1, 1);
  EXPECT_EQ(console.Write("Working On Line :"), Status::Ok);
  console.GotoXY(19, 1);
  console.ClearToEndOfLine();
  EXPECT_EQ(console.Write("1"), Status::Ok);
  EXPECT_EQ(console.WriteLine(), Status::Ok);
  EXPECT_EQ(console.WriteLine("done"), Status::Ok);
  EXPECT_EQ(captured.Finish(), "\x1b[H\x1b[2J\x1b[1;1HWorking On Line :\x1b[1;19H\x1b[K1\ndone\n");
}

TEST(PlainConsoleLines, SendsEachPieceAtOnce) {
  Captured captured(ConsoleMode::Lines);
  PlainConsole& console = *captured.console;
  EXPECT_EQ(console.Write("Updating Current Map "), Status::Ok);
  EXPECT_EQ(captured.output, "Updating Current Map ") << "a step's text shows as the step starts";
  EXPECT_EQ(console.WriteLine(" DONE"), Status::Ok);
  EXPECT_EQ(captured.Finish(), "Updating Current Map  DONE\n");
}

// An output that fails at its Nth delivery: every mode answers the failure
// from then on, and sends nothing after it.
TEST(PlainConsoleFailure, AnswersAFailedOutputFromThenOn) {
  for (ConsoleMode mode : {ConsoleMode::Lines, ConsoleMode::Terminal, ConsoleMode::Transcript}) {
    std::string output;
    int deliveries = 0;
    PlainConsole console(
        [&](std::string_view bytes) {
          if (++deliveries == 2) return Status::DiskFull;
          output += bytes;
          return Status::Ok;
        },
        mode);
    EXPECT_EQ(console.WriteLine("one"), Status::Ok);
    EXPECT_EQ(console.WriteLine("two"), Status::DiskFull);
    EXPECT_EQ(console.WriteLine("three"), Status::DiskFull);
    console.GotoXY(1, 9);
    EXPECT_EQ(console.Finish(), Status::DiskFull);
    EXPECT_EQ(console.Error(), Status::DiskFull);
    EXPECT_EQ(output, "one\n") << "nothing after the failure, so nothing out of order";
  }
}

}  // namespace
}  // namespace kv
