// The boxes the map editor draws its panels and dialogues in, and the small
// writing and waiting helpers its steps share.
#include <string>

#include "editor/console/console.h"
#include "editor/world/map_panel.h"

namespace kv {
namespace {

// DrawPanel and PutText store cells directly with Put and take their attribute as a parameter, so
// neither depends on the screen's current colour. WriteColourSample works the other way: it sets
// the screen's attribute, writes through it and leaves it set on return.
struct FrameCharacters {
  std::uint8_t topLeft, topRight, bottomLeft, bottomRight, horizontal, vertical;
};

constexpr FrameCharacters kSingleFrame = {0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3};
constexpr FrameCharacters kDoubleFrame = {0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA};

}  // namespace

void DrawPanel(TextScreen& screen, int left, int top, int width, int height, std::uint8_t attribute,
               FrameLines lines) {
  const FrameCharacters& frame = lines == FrameLines::Double ? kDoubleFrame : kSingleFrame;
  // The last column and row are inclusive: left 10 and width 5 give columns 10 to 14. A width or
  // height of 0 draws nothing, because the loops end before they start.
  const int right = left + width - 1;
  const int bottom = top + height - 1;
  for (int row = top; row <= bottom; ++row) {
    for (int column = left; column <= right; ++column) {
      std::uint8_t character = ' ';
      const bool edgeRow = row == top || row == bottom;
      const bool edgeColumn = column == left || column == right;
      if (edgeRow && edgeColumn) {
        character = row == top ? (column == left ? frame.topLeft : frame.topRight)
                               : (column == left ? frame.bottomLeft : frame.bottomRight);
      } else if (edgeRow) {
        character = frame.horizontal;
      } else if (edgeColumn) {
        character = frame.vertical;
      }
      screen.Put(column, row, {character, attribute});
    }
  }
}

void PutText(TextScreen& screen, int column, int row, std::string_view text,
             std::uint8_t attribute) {
  for (char c : text) {
    // Text that runs past the right edge is cut off here rather than carried on to the next row.
    if (column > kScreenColumns) break;
    screen.Put(column++, row, {static_cast<std::uint8_t>(c), attribute});
  }
}

void WriteColourSample(TextScreen& screen, std::uint8_t drawingColour) {
  screen.SetAttribute(drawingColour);
  WriteAt(screen, 77, 25, "CLR");
}

}  // namespace kv
