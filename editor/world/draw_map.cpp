// DrawMap: the "MAP" screen as background, the column numbers on row 1, the
// row numbers down the left, and the 24 x 24 cells, each as the three
// characters of its look in their own colours. Cell r, c lies on screen row
// r + 2 from column 4 + 3c.
#include <string>

#include "editor/world/map_session.h"

namespace kv {
namespace {

constexpr std::uint8_t kNumbersAttribute = kWhite + 16 * kBlue;     // 31
constexpr std::uint8_t kMarginAttribute = kLightGrey + 16 * kBlue;  // 23
constexpr std::uint8_t kHiddenCursorAttribute = kBlue + 16 * kBlue;
constexpr int kFirstCellColumn = 4;
constexpr int kFirstCellRow = 2;

void DrawNumbers(TextScreen& screen) {
  screen.SetAttribute(kNumbersAttribute);
  std::string columns = "    ";
  for (int column = 0; column < kMapColumns; ++column) {
    columns += static_cast<char>('0' + column % 10);
    columns += "  ";
  }
  WriteAt(screen, 1, 1, columns);
  screen.SetAttribute(kMarginAttribute);
  for (int row = 1; row <= 24; ++row) WriteAt(screen, 76, row, "     ");
}

void DrawCells(TextScreen& screen, const std::vector<MapCell>& cells) {
  for (int row = 0; row < kMapRows; ++row) {
    const int screenRow = kFirstCellRow + row;
    screen.SetAttribute(kNumbersAttribute);
    WriteAt(screen, 1, screenRow, std::string{' ', static_cast<char>('0' + row % 10), ' '});
    for (int column = 0; column < kMapColumns; ++column) {
      const std::size_t index = MapCellIndex(column, row);
      if (index >= cells.size()) continue;
      const CellLook look = cells[index].Glyphs();
      for (int part = 0; part < 3; ++part) {
        const Glyph& glyph = look[static_cast<std::size_t>(part)];
        screen.Put(kFirstCellColumn + 3 * column + part, screenRow,
                   {glyph.character, glyph.attribute});
      }
    }
  }
}

}  // namespace

void DrawMap(EditorState& state, const std::vector<MapCell>& cells, MapPurpose purpose) {
  TextScreen& screen = state.screen;
  LoadScreen(state, "MAP");
  DrawScreen(state);
  DrawNumbers(screen);
  DrawCells(screen, cells);
  if (purpose == MapPurpose::Editing) {
    screen.SetAttribute(kNumbersAttribute);
    WriteAt(screen, 77, 3, "(F1)");
    WriteAt(screen, 77, 4, "HELP");
  }
  screen.SetAttribute(kHiddenCursorAttribute);
  screen.GotoXY(79, 2);
  screen.HideCursor();
  if (purpose == MapPurpose::Display) {
    WaitForKey(state);
    screen.ShowCursor();
  }
}

}  // namespace kv
