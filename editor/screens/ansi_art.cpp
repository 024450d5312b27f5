// A small ANSI art interpreter: a cursor, a current attribute, 80x25 cells.
#include "editor/screens/ansi_art.h"

#include <algorithm>
#include <vector>

namespace kv::screens {
namespace {

constexpr char kEscape = 0x1B;
constexpr char kEndMark = 0x1A;
// ANSI colour numbers (black, red, green, yellow, blue, magenta, cyan,
// white) as the DOS colour numbers.
constexpr std::array<int, 8> kDosColour = {0, 4, 2, 6, 1, 5, 3, 7};

// The cursor counts from 0. Its column stays within 0 to 79, but its row may run past 24: moving
// there is allowed, and Put refuses the glyph.
class Canvas {
 public:
  Canvas() { Clear(); }

  // Each cell takes two bytes, glyph then attribute: row 1, column 2 is at 2 * (80 + 2) = 164.
  // Filling the last cell succeeds and leaves the cursor on row 25, so a full screen is accepted
  // and one more glyph is not.
  bool Put(std::uint8_t glyph) {
    if (row_ >= kScreenRows) return false;
    std::size_t at = 2 * static_cast<std::size_t>(row_ * kScreenColumns + column_);
    image_[at] = glyph;
    image_[at + 1] = Attribute();
    if (++column_ == kScreenColumns) NewRow();
    return true;
  }
  // Also returns to column 0, so a lone LF starts a fresh line. A glyph in the last column has
  // already moved on, so CR LF after it leaves an empty row.
  void NewRow() {
    column_ = 0;
    ++row_;
  }
  void CarriageReturn() { column_ = 0; }
  void MoveBy(int columns, int rows) {
    column_ = std::clamp(column_ + columns, 0, kScreenColumns - 1);
    // No lower limit, unlike the column: clamping to the last row would let a misplaced glyph
    // overwrite it instead of being refused.
    row_ = std::max(row_ + rows, 0);
  }
  void MoveTo(int column, int row) {
    column_ = std::clamp(column, 0, kScreenColumns - 1);
    row_ = std::max(row, 0);
  }
  // Blanks to light grey on black whatever colour is selected, and homes the cursor. The selected
  // colours and the saved position survive.
  void Clear() {
    for (std::size_t i = 0; i < image_.size(); i += 2) {
      image_[i] = ' ';
      image_[i + 1] = 7;
    }
    column_ = row_ = 0;
  }
  void ClearToEndOfRow() {
    // Below the screen the index would run past the image.
    if (row_ >= kScreenRows) return;
    for (int c = column_; c < kScreenColumns; ++c) {
      std::size_t at = 2 * static_cast<std::size_t>(row_ * kScreenColumns + c);
      image_[at] = ' ';
      image_[at + 1] = Attribute();
    }
  }
  void Save() { saved_ = {column_, row_}; }
  // Without an earlier Save this goes to the top left corner.
  void Restore() { MoveTo(saved_[0], saved_[1]); }

  // One SGR parameter; false when it is not one the library's art uses.
  bool Select(int parameter) {
    if (parameter == 0) {
      foreground_ = 7, background_ = 0, bright_ = false, blink_ = false;
    } else if (parameter == 1) {
      bright_ = true;
    } else if (parameter == 5) {
      blink_ = true;
    } else if (parameter == 22) {
      bright_ = false;
    } else if (parameter == 25) {
      blink_ = false;
    } else if (parameter >= 30 && parameter <= 37) {
      foreground_ = kDosColour[static_cast<std::size_t>(parameter - 30)];
    } else if (parameter == 39) {
      foreground_ = 7;
    } else if (parameter >= 40 && parameter <= 47) {
      background_ = kDosColour[static_cast<std::size_t>(parameter - 40)];
    } else if (parameter == 49) {
      background_ = 0;
    } else {
      return false;
    }
    return true;
  }

  const ScreenImage& Result() const { return image_; }

 private:
  // Bright yellow on blue (1;33;44) gives 6 + 8 + 16 * 1 = 30. Backgrounds end at 7, so 128 is
  // left free for blinking.
  std::uint8_t Attribute() const {
    return static_cast<std::uint8_t>(foreground_ + (bright_ ? 8 : 0) + 16 * background_ +
                                     (blink_ ? 128 : 0));
  }
  ScreenImage image_{};
  int column_ = 0, row_ = 0;
  std::array<int, 2> saved_{0, 0};
  int foreground_ = 7, background_ = 0;
  bool bright_ = false, blink_ = false;
};

}  // namespace

std::string RefusalText(const ArtRefusal& refusal) {
  std::string text = "byte ";
  text += std::to_string(refusal.offset);
  text += ": ";
  text += refusal.what;
  return text;
}

Expected<ScreenImage, ArtRefusal> RenderAnsiArt(std::string_view source) {
  Canvas canvas;
  std::size_t at = 0;
  while (at < source.size() && source[at] != kEndMark) {
    char c = source[at];
    if (c == '\r') {
      canvas.CarriageReturn();
      ++at;
    } else if (c == '\n') {
      canvas.NewRow();
      ++at;
    } else if (c != kEscape) {
      if (!canvas.Put(static_cast<std::uint8_t>(c))) {
        return ArtRefusal{at, "the drawing does not fit 80x25 (a character below row 25)"};
      }
      ++at;
    } else {
      // Kept so that a refusal points at the escape byte, not at where parsing stopped.
      std::size_t start = at;
      if (at + 1 >= source.size() || source[at + 1] != '[') {
        return ArtRefusal{start, "an escape that does not start a control sequence"};
      }
      at += 2;
      std::vector<int> parameters;
      // -1 means no digit seen yet, which tells an empty parameter from a typed 0.
      int value = -1;
      while (at < source.size() &&
             ((source[at] >= '0' && source[at] <= '9') || source[at] == ';')) {
        if (source[at] == ';') {
          parameters.push_back(std::max(value, 0));
          value = -1;
        } else {
          // The cap keeps a long run of digits from overflowing the int.
          value = std::min(std::max(value, 0) * 10 + (source[at] - '0'), 9999);
        }
        ++at;
      }
      // "1;" gives 1 and 0, while no parameters at all leaves the list empty.
      if (value >= 0 || !parameters.empty()) parameters.push_back(std::max(value, 0));
      if (at >= source.size()) return ArtRefusal{start, "an unfinished control sequence"};
      char final = source[at++];
      // A zero counts as missing, so ESC[0C moves one column just as ESC[C does.
      auto parameter = [&](std::size_t i, int fallback) {
        return i < parameters.size() && parameters[i] > 0 ? parameters[i] : fallback;
      };
      switch (final) {
        case 'm':
          if (parameters.empty()) parameters.push_back(0);
          // Order matters: 1;0 ends up plain, 0;1 bright.
          for (int p : parameters) {
            if (!canvas.Select(p))
              return ArtRefusal{start, "a colour code the library does not use"};
          }
          break;
        case 'A':
          canvas.MoveBy(0, -parameter(0, 1));
          break;
        case 'B':
          canvas.MoveBy(0, parameter(0, 1));
          break;
        case 'C':
          canvas.MoveBy(parameter(0, 1), 0);
          break;
        case 'D':
          canvas.MoveBy(-parameter(0, 1), 0);
          break;
        case 'H':
        case 'f':
          // The row comes first in the sequence and both count from 1: ESC[5;10H becomes MoveTo(9,
          // 4).
          canvas.MoveTo(parameter(1, 1) - 1, parameter(0, 1) - 1);
          break;
        case 'J':
          if (parameter(0, 0) != 2) return ArtRefusal{start, "only ESC[2J clears"};
          canvas.Clear();
          break;
        case 'K':
          canvas.ClearToEndOfRow();
          break;
        case 's':
          canvas.Save();
          break;
        case 'u':
          canvas.Restore();
          break;
        default:
          return ArtRefusal{start, "a control sequence the library does not use"};
      }
    }
  }
  return canvas.Result();
}

}  // namespace kv::screens
