// The 80x25 text screen of the editor, held in memory.
//
// All editor logic writes here; the terminal renderer shows it and tests
// read it cell by cell. Columns and rows count from 1. The cursor is
// relative to the current text window, to which clearing and writing are
// confined; writing past the window's last cell scrolls the window.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kv {

constexpr int kScreenColumns = 80;
constexpr int kScreenRows = 25;

// One full screen: for each cell, row by row from the top, the character
// code followed by its attribute (foreground + 16 x background, + 128 blink).
using ScreenImage = std::array<std::uint8_t, 2 * kScreenColumns * kScreenRows>;

struct Cell {
  std::uint8_t character = ' ';
  std::uint8_t attribute = 7;
  friend bool operator==(const Cell&, const Cell&) = default;
};

constexpr std::uint8_t kBlink = 128;

class TextScreen {
 public:
  TextScreen();  // blank cells in light grey on black, whole-screen window, cursor at 1,1

  // Cells by absolute position.
  Cell At(int column, int row) const;
  void Put(int column, int row, Cell cell);
  // The characters of one row as a text of 80 bytes (for tests and logs).
  std::string RowText(int row) const;

  // The current attribute used by writing and clearing.
  void SetForeground(int color);  // 0..15, + kBlink for blinking
  void SetBackground(int color);  // 0..7
  void SetAttribute(std::uint8_t attribute);
  std::uint8_t Attribute() const { return attribute_; }

  // The text window, absolute and inclusive; the cursor moves to its top left.
  void SetWindow(int left, int top, int right, int bottom);
  void ResetWindow() { SetWindow(1, 1, kScreenColumns, kScreenRows); }

  // The cursor, relative to the window. Positions outside it are ignored.
  void GotoXY(int column, int row);
  int WhereX() const { return cursorColumn_; }
  int WhereY() const { return cursorRow_; }
  void HideCursor() { cursorVisible_ = false; }
  void ShowCursor() { cursorVisible_ = true; }
  bool CursorVisible() const { return cursorVisible_; }
  // The cursor's absolute position.
  int CursorColumn() const { return left_ + cursorColumn_ - 1; }
  int CursorRow() const { return top_ + cursorRow_ - 1; }

  // Blanks the window in the current attribute and homes the cursor.
  void ClearScreen();
  // Blanks from the cursor to the window's right edge; the cursor stays.
  void ClearToEndOfLine();

  // Writes text at the cursor in the current attribute, wrapping at the
  // window's right edge and scrolling it past its last row. Interprets 8
  // (one column left), 13 (to column 1), 10 (one row down, scrolling at the
  // bottom) and 7 (bell, ignored); every other byte is drawn as a glyph.
  void Write(std::string_view text);
  void Write(char c) { Write(std::string_view(&c, 1)); }
  // Write, then carriage return and line feed.
  void WriteLine(std::string_view text = {});

  // Whole-screen copies in one move, as the screen memory was copied.
  ScreenImage SaveImage() const;
  void LoadImage(const ScreenImage& image);
  // The first 24 rows only; row 25 is left as it is.
  void LoadImageTop24(const ScreenImage& image);

 private:
  void ScrollWindowUp();
  void NewLine();
  std::array<Cell, kScreenColumns * kScreenRows> cells_;
  std::uint8_t attribute_ = 7;
  int left_ = 1, top_ = 1, right_ = kScreenColumns, bottom_ = kScreenRows;
  int cursorColumn_ = 1, cursorRow_ = 1;
  bool cursorVisible_ = true;
};

}  // namespace kv
