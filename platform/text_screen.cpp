// The in-memory text screen: cells, current attribute, text window, cursor,
// console writing with wrap and scroll, and whole-screen copies.
#include "platform/text_screen.h"

#include <algorithm>

namespace kv {
namespace {

// Two bytes a cell for every row but the last: 2 * 80 * 24 = 3840.
constexpr std::size_t kTop24Bytes = 2 * kScreenColumns * (kScreenRows - 1);

bool OnScreen(int column, int row) {
  return column >= 1 && column <= kScreenColumns && row >= 1 && row <= kScreenRows;
}

// Row by row from 1-based coordinates: column 1 of row 2 is index 80. Callers check the range
// first.
std::size_t IndexOf(int column, int row) {
  return static_cast<std::size_t>((row - 1) * kScreenColumns + (column - 1));
}

}  // namespace

TextScreen::TextScreen() { cells_.fill(Cell{}); }

Cell TextScreen::At(int column, int row) const {
  return OnScreen(column, row) ? cells_[IndexOf(column, row)] : Cell{};
}

void TextScreen::Put(int column, int row, Cell cell) {
  if (OnScreen(column, row)) cells_[IndexOf(column, row)] = cell;
}

std::string TextScreen::RowText(int row) const {
  std::string text;
  if (row < 1 || row > kScreenRows) return text;
  text.reserve(kScreenColumns);
  for (int column = 1; column <= kScreenColumns; ++column) {
    // Bytes go out as stored, trailing blanks included, so a valid row always gives kScreenColumns
    // characters.
    text += static_cast<char>(cells_[IndexOf(column, row)].character);
  }
  return text;
}

// As the DOS console sets them: the foreground keeps the background, and its
// blink bit comes with the colour; the background keeps foreground and blink.
void TextScreen::SetForeground(int color) {
  // From 0x17, colour 0x8E gives 0x10 | 0x8E = 0x9E; a colour without 0x80 turns blinking off.
  attribute_ = static_cast<std::uint8_t>((attribute_ & 0x70) | (color & 0x8F));
}

void TextScreen::SetBackground(int color) {
  // Only three bits fit: on 0x9E, colour 12 becomes 4 and gives 0x8E | 0x40 = 0xCE.
  attribute_ = static_cast<std::uint8_t>((attribute_ & 0x8F) | ((color & 0x07) << 4));
}

void TextScreen::SetAttribute(std::uint8_t attribute) { attribute_ = attribute; }

// A window that does not fit on the screen is ignored, as on DOS.
void TextScreen::SetWindow(int left, int top, int right, int bottom) {
  if (left < 1 || top < 1 || left > right || top > bottom || right > kScreenColumns ||
      bottom > kScreenRows) {
    return;
  }
  left_ = left;
  top_ = top;
  right_ = right;
  bottom_ = bottom;
  // The cursor is counted from the window's corner, so 1,1 is its top left; the cells stay as they
  // are.
  cursorColumn_ = 1;
  cursorRow_ = 1;
}

void TextScreen::GotoXY(int column, int row) {
  // A window over columns 10 to 20 accepts columns 1 to 11; a position outside leaves the cursor
  // where it was.
  if (column < 1 || row < 1 || column > right_ - left_ + 1 || row > bottom_ - top_ + 1) return;
  cursorColumn_ = column;
  cursorRow_ = row;
}

void TextScreen::ClearScreen() {
  for (int row = top_; row <= bottom_; ++row) {
    for (int column = left_; column <= right_; ++column) Put(column, row, {' ', attribute_});
  }
  cursorColumn_ = 1;
  cursorRow_ = 1;
}

void TextScreen::ClearToEndOfLine() {
  for (int column = CursorColumn(); column <= right_; ++column) {
    Put(column, CursorRow(), {' ', attribute_});
  }
}

void TextScreen::ScrollWindowUp() {
  // Going from the top down, each row is read before it is overwritten.
  for (int row = top_; row < bottom_; ++row) {
    for (int column = left_; column <= right_; ++column) Put(column, row, At(column, row + 1));
  }
  for (int column = left_; column <= right_; ++column) Put(column, bottom_, {' ', attribute_});
}

// The column is kept; returning to the left edge is up to the caller.
void TextScreen::NewLine() {
  if (CursorRow() < bottom_) {
    ++cursorRow_;
  } else {
    ScrollWindowUp();
  }
}

void TextScreen::Write(std::string_view text) {
  for (char c : text) {
    auto code = static_cast<std::uint8_t>(c);
    switch (code) {
      case 7:
        break;
      case 8:
        // Moves back without erasing, and stops at the window's left edge.
        cursorColumn_ = std::max(1, cursorColumn_ - 1);
        break;
      case 10:
        NewLine();
        break;
      case 13:
        cursorColumn_ = 1;
        break;
      default:
        Put(CursorColumn(), CursorRow(), {code, attribute_});
        // Wraps as soon as the last column is filled, so a character in the window's bottom-right
        // cell scrolls it at once.
        if (CursorColumn() < right_) {
          ++cursorColumn_;
        } else {
          cursorColumn_ = 1;
          NewLine();
        }
    }
  }
}

void TextScreen::WriteLine(std::string_view text) {
  Write(text);
  // Text that exactly fills the line has wrapped already, so this leaves an empty line after it.
  Write("\r\n");
}

ScreenImage TextScreen::SaveImage() const {
  ScreenImage image{};
  for (std::size_t i = 0; i < cells_.size(); ++i) {
    image[2 * i] = cells_[i].character;
    image[2 * i + 1] = cells_[i].attribute;
  }
  return image;
}

// Replaces the cells only; cursor, window and current attribute stay.
void TextScreen::LoadImage(const ScreenImage& image) {
  for (std::size_t i = 0; i < cells_.size(); ++i) cells_[i] = {image[2 * i], image[2 * i + 1]};
}

void TextScreen::LoadImageTop24(const ScreenImage& image) {
  // Stops after cell index 1919, which leaves the bottom row as it is.
  for (std::size_t i = 0; 2 * i < kTop24Bytes; ++i) cells_[i] = {image[2 * i], image[2 * i + 1]};
}

}  // namespace kv
