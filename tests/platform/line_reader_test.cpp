// The system line input, typed at by scripted keys.
#include "platform/line_reader.h"

#include <gtest/gtest.h>

#include "platform/keys.h"

namespace kv {
namespace {

TEST(ReadLine, EchoesEditsAndEndsWithEnter) {
  struct Case {
    const char* what;
    ScriptedKeys keys;
    int maxLength;
    std::string line;
    std::string echo;  // row 1 afterwards, trailing blanks removed
  } cases[] = {
      {"typed and ended", ScriptedKeys().Type("12").Press({key::Enter}), 5, "12", "12"},
      {"Enter alone", ScriptedKeys().Press({key::Enter}), 5, "", ""},
      {"Backspace erases the last character",
       ScriptedKeys().Type("123").Press({key::Backspace}).Type("4\r"), 5, "124", "124"},
      {"Backspace on nothing", ScriptedKeys().Press({key::Backspace}).Type("7\r"), 5, "7", "7"},
      {"Escape erases the line", ScriptedKeys().Type("99").Press({key::Escape}).Type("3\r"), 5, "3",
       "3"},
      {"beyond the maximum length", ScriptedKeys().Type("123456\r"), 4, "1234", "1234"},
      // Both codes of a cursor key are ignored: Up's scan code is the code of 'H'.
      {"cursor and function keys", ScriptedKeys().Extended(scan::Up).Extended(scan::F1).Type("5\r"),
       5, "5", "5"},
      {"control codes", ScriptedKeys().Press({1, key::Tab}).Type("8\r"), 5, "8", "8"},
      {"code page 437 characters", ScriptedKeys().Press({0x82, key::Enter}), 5, "\x82", "\x82"},
  };
  for (Case& c : cases) {
    TextScreen screen;
    std::string line = ReadLine(screen, c.keys, c.maxLength);
    EXPECT_EQ(line, c.line) << c.what;
    std::string row = screen.RowText(1);
    row.erase(row.find_last_not_of(' ') + 1);
    EXPECT_EQ(row, c.echo) << c.what;
    EXPECT_EQ(screen.WhereX(), 1) << c.what;  // Enter moves to the next line
    EXPECT_EQ(screen.WhereY(), 2) << c.what;
    EXPECT_EQ(c.keys.Remaining(), 0u) << c.what;
  }
}

TEST(ReadLine, EchoesAtTheCursorInTheCurrentAttribute) {
  TextScreen screen;
  screen.GotoXY(21, 3);
  screen.SetAttribute(0x0F);
  ScriptedKeys keys;
  keys.Type("42\r");
  EXPECT_EQ(ReadLine(screen, keys, 10), "42");
  EXPECT_EQ(screen.At(21, 3), (Cell{'4', 0x0F}));
  EXPECT_EQ(screen.At(22, 3), (Cell{'2', 0x0F}));
}

TEST(ReadLineUnlessEscape, EscapeLeavesThePromptAndAnswersNothing) {
  TextScreen screen;
  ScriptedKeys keys;
  keys.Type("12").Press({key::Escape});
  EXPECT_EQ(ReadLineUnlessEscape(screen, keys, 10), std::nullopt);
  EXPECT_EQ(screen.WhereY(), 2);  // on the next line, as after Enter
  keys.Type("7\r");
  EXPECT_EQ(ReadLineUnlessEscape(screen, keys, 10), "7");
}

}  // namespace
}  // namespace kv
