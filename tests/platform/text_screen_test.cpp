// The text screen as short scripts: what is written, and the cells it
// leaves, drawn as a little picture of the rows around a text window.
#include "platform/text_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kv {
namespace {

// The characters of columns and rows left..right, top..bottom.
std::vector<std::string> Picture(const TextScreen& screen, int left, int top, int right,
                                 int bottom) {
  std::vector<std::string> rows;
  for (int row = top; row <= bottom; ++row) {
    rows.push_back(screen.RowText(row).substr(static_cast<std::size_t>(left - 1),
                                              static_cast<std::size_t>(right - left + 1)));
  }
  return rows;
}

// A screen of dots with a blank 3x3 window at columns 2-4, rows 2-4, so that
// the picture of columns and rows 1-5 shows the window and its surround.
TextScreen ScreenWithSmallWindow() {
  TextScreen screen;
  screen.Write(std::string(kScreenColumns * kScreenRows - 1, '.'));
  screen.Put(kScreenColumns, kScreenRows, {'.', 7});
  screen.SetWindow(2, 2, 4, 4);
  screen.ClearScreen();
  return screen;
}

TEST(TextScreen, WritingInsideAWindow) {
  struct Script {
    const char* text;
    std::vector<std::string> picture;
    int x, y;  // the cursor afterwards, relative to the window
  } scripts[] = {
      {"ab", {".....", ".ab .", ".   .", ".   .", "....."}, 3, 1},
      // The last column wraps at once; writing on wraps to the next row.
      {"abc", {".....", ".abc.", ".   .", ".   .", "....."}, 1, 2},
      {"abcd", {".....", ".abc.", ".d  .", ".   .", "....."}, 2, 2},
      // The bottom-right cell scrolls the window (and only the window).
      {"abcdefghi", {".....", ".def.", ".ghi.", ".   .", "....."}, 1, 3},
      {"abcdefghij", {".....", ".def.", ".ghi.", ".j  .", "....."}, 2, 3},
      // Backspace one column left, never past column 1.
      {"ab\bc", {".....", ".ac .", ".   .", ".   .", "....."}, 3, 1},
      {"\b\bx", {".....", ".x  .", ".   .", ".   .", "....."}, 2, 1},
      // Carriage return to column 1; line feed one row down, same column.
      {"ab\rX", {".....", ".Xb .", ".   .", ".   .", "....."}, 2, 1},
      {"a\nb", {".....", ".a  .", ". b .", ".   .", "....."}, 3, 2},
      {"a\r\nb", {".....", ".a  .", ".b  .", ".   .", "....."}, 2, 2},
      // A line feed on the last row scrolls.
      {"a\n\n\nb", {".....", ".   .", ".   .", ". b .", "....."}, 3, 3},
      // The bell is not drawn; every other control code is a glyph.
      {"a\ab\t", {".....", ".ab\t.", ".   .", ".   .", "....."}, 1, 2},
  };
  for (const Script& script : scripts) {
    TextScreen screen = ScreenWithSmallWindow();
    screen.Write(script.text);
    EXPECT_EQ(Picture(screen, 1, 1, 5, 5), script.picture) << script.text;
    EXPECT_EQ(screen.WhereX(), script.x) << script.text;
    EXPECT_EQ(screen.WhereY(), script.y) << script.text;
  }
}

TEST(TextScreen, WriteLineEndsWithCarriageReturnAndLineFeed) {
  TextScreen screen = ScreenWithSmallWindow();
  screen.WriteLine("ab");
  screen.WriteLine();
  screen.Write("c");
  EXPECT_EQ(Picture(screen, 1, 1, 5, 5),
            (std::vector<std::string>{".....", ".ab .", ".   .", ".c  .", "....."}));
}

TEST(TextScreen, ClearingAndScrollingUseTheCurrentAttribute) {
  TextScreen screen = ScreenWithSmallWindow();
  screen.SetAttribute(0x1E);
  screen.Write("abcdefghi");  // scrolls once: the new bottom row is blank in 0x1E
  EXPECT_EQ(screen.At(2, 4), (Cell{' ', 0x1E}));
  EXPECT_EQ(screen.At(2, 2), (Cell{'d', 0x1E}));
  EXPECT_EQ(screen.At(1, 4), (Cell{'.', 7}));  // outside the window

  screen.SetAttribute(0x4F);
  screen.GotoXY(2, 1);
  screen.ClearToEndOfLine();  // from the cursor to the window's right edge
  EXPECT_EQ(Picture(screen, 1, 2, 5, 2), (std::vector<std::string>{".d  ."}));
  EXPECT_EQ(screen.At(3, 2), (Cell{' ', 0x4F}));
  EXPECT_EQ(screen.At(2, 2).attribute, 0x1E);
  EXPECT_EQ(screen.WhereX(), 2);

  screen.SetForeground(7);
  screen.SetBackground(0);
  screen.ClearScreen();
  for (int row = 2; row <= 4; ++row) {
    for (int column = 2; column <= 4; ++column) EXPECT_EQ(screen.At(column, row), (Cell{' ', 7}));
  }
  EXPECT_EQ(screen.At(5, 2), (Cell{'.', 7}));
  EXPECT_EQ(screen.WhereX(), 1);
  EXPECT_EQ(screen.WhereY(), 1);
}

TEST(TextScreen, ForegroundBackgroundAndBlinkMakeTheAttribute) {
  TextScreen screen;
  EXPECT_EQ(screen.Attribute(), 7);
  screen.SetBackground(1);
  screen.SetForeground(14);
  EXPECT_EQ(screen.Attribute(), 0x1E);
  screen.SetForeground(12 + kBlink);
  EXPECT_EQ(screen.Attribute(), 0x9C);
  screen.SetBackground(3);  // keeps foreground and blink
  EXPECT_EQ(screen.Attribute(), 0xBC);
  screen.SetForeground(2);  // a colour without the blink bit stops blinking
  EXPECT_EQ(screen.Attribute(), 0x32);
  screen.SetBackground(9);  // backgrounds are 0-7
  EXPECT_EQ(screen.Attribute(), 0x12);
}

TEST(TextScreen, CursorIsRelativeToTheWindowAndStaysInside) {
  TextScreen screen;
  screen.GotoXY(80, 25);
  EXPECT_EQ(screen.CursorColumn(), 80);
  screen.SetWindow(11, 6, 30, 10);  // the cursor moves to its top left
  EXPECT_EQ(screen.CursorColumn(), 11);
  EXPECT_EQ(screen.CursorRow(), 6);
  screen.GotoXY(20, 5);
  EXPECT_EQ(screen.CursorColumn(), 30);
  EXPECT_EQ(screen.CursorRow(), 10);
  screen.GotoXY(21, 1);  // outside the window: ignored
  screen.GotoXY(1, 6);
  screen.GotoXY(0, 1);
  EXPECT_EQ(screen.WhereX(), 20);
  EXPECT_EQ(screen.WhereY(), 5);
  screen.SetWindow(10, 5, 81, 25);  // does not fit the screen: ignored
  screen.SetWindow(10, 5, 9, 25);
  EXPECT_EQ(screen.CursorColumn(), 30);
  screen.ResetWindow();
  EXPECT_EQ(screen.CursorColumn(), 1);
  EXPECT_EQ(screen.CursorRow(), 1);
  screen.HideCursor();
  EXPECT_FALSE(screen.CursorVisible());
}

TEST(TextScreen, ImagesCopyTheWholeScreenOrItsFirst24Rows) {
  ScreenImage image{};
  for (std::size_t i = 0; i < image.size(); i += 2) {
    image[i] = static_cast<std::uint8_t>('A' + (i / 2) % 26);
    image[i + 1] = static_cast<std::uint8_t>((i / 2) % 256);
  }
  TextScreen screen;
  screen.GotoXY(5, 6);
  screen.LoadImage(image);
  EXPECT_EQ(screen.At(1, 1), (Cell{'A', 0}));
  EXPECT_EQ(screen.At(2, 1), (Cell{'B', 1}));
  EXPECT_EQ(screen.At(1, 2), (Cell{'A' + 80 % 26, 80}));
  EXPECT_EQ(screen.SaveImage(), image);
  EXPECT_EQ(screen.WhereX(), 5);  // copies leave the cursor alone
  EXPECT_EQ(screen.WhereY(), 6);

  TextScreen top;
  top.SetAttribute(0x70);
  top.GotoXY(1, 25);
  top.Write("row 25");
  top.LoadImageTop24(image);
  EXPECT_EQ(top.At(80, 24), screen.At(80, 24));
  EXPECT_EQ(top.RowText(25).substr(0, 7), "row 25 ");
  EXPECT_EQ(top.At(1, 25), (Cell{'r', 0x70}));
}

}  // namespace
}  // namespace kv
