// The renderer's core: cell differences, cursor moves and colours as bytes.
#include "platform/screen_renderer.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace kv {
namespace {

// The ANSI colour number of each DOS colour 0-7 (black, blue, green, cyan,
// red, magenta, brown, light grey).
constexpr int kAnsiOfDos[8] = {0, 4, 2, 6, 1, 5, 3, 7};

std::size_t IndexOf(int column, int row) {
  return static_cast<std::size_t>((row - 1) * kScreenColumns + (column - 1));
}

std::string Csi(int number, char finalByte) {
  std::string text = "\x1b[";
  if (number != 1) text += std::to_string(number);
  return text + finalByte;
}

std::string CursorPosition(int column, int row) {
  std::string text = "\x1b[";
  if (row != 1 || column != 1) text += std::to_string(row);
  if (column != 1) {
    text += ';';
    text += std::to_string(column);
  }
  return text + "H";
}

// The shortest way along the cursor's row to the column: a carriage return,
// backspaces, a move back or forward, or sending again the cells passed
// over when they already stand in the colour in effect. Empty when the
// cursor's column is unknown.
std::string MoveAlongRow(const ShownScreen& shown, int column, int row, GlyphEncoding encoding) {
  std::string best;
  if (shown.cursorColumn == 0) return best;
  if (shown.cursorColumn == column) return best;
  auto consider = [&best](std::string candidate) {
    if (best.empty() || candidate.size() < best.size()) best = std::move(candidate);
  };
  if (column == 1) consider("\r");
  if (column < shown.cursorColumn) {
    const int back = shown.cursorColumn - column;
    consider(Csi(back, 'D'));
    if (back <= 3) consider(std::string(static_cast<std::size_t>(back), '\b'));
  } else {
    consider(Csi(column - shown.cursorColumn, 'C'));
    std::string passedOver;
    bool sameColour = shown.cellsKnown;
    for (int c = shown.cursorColumn; c < column && sameColour; ++c) {
      const Cell& cell = shown.cells[IndexOf(c, row)];
      sameColour = cell.attribute == shown.attribute;
      AppendGlyph(passedOver, cell.character, encoding);
    }
    if (sameColour) consider(std::move(passedOver));
  }
  return best;
}

// Moves the terminal's cursor to the cell by the shortest sequence: an
// absolute position, or a move up or down the column followed by the
// shortest way along the row.
void MoveCursor(ShownScreen& shown, int column, int row, GlyphEncoding encoding, std::string& out) {
  if (shown.cursorRow == row && shown.cursorColumn == column) return;
  std::string best = CursorPosition(column, row);
  if (shown.cursorRow != 0 && shown.cursorColumn != 0) {
    std::string relative;
    if (row < shown.cursorRow) relative = Csi(shown.cursorRow - row, 'A');
    if (row > shown.cursorRow) relative = Csi(row - shown.cursorRow, 'B');
    const int fromRow = shown.cursorRow;
    shown.cursorRow = row;  // MoveAlongRow looks at the cells of the row arrived at
    relative += MoveAlongRow(shown, column, row, encoding);
    shown.cursorRow = fromRow;
    if (relative.size() < best.size()) best = std::move(relative);
  }
  out += best;
  shown.cursorColumn = column;
  shown.cursorRow = row;
}

// Sends the cells at these indexes in this order, each with the colour
// change it needs.
void SendCells(const TextScreen& wanted, const std::vector<std::size_t>& cells, ShownScreen& shown,
               GlyphEncoding encoding, std::string& out) {
  for (std::size_t index : cells) {
    const int column = static_cast<int>(index % kScreenColumns) + 1;
    const int row = static_cast<int>(index / kScreenColumns) + 1;
    const Cell cell = wanted.At(column, row);
    MoveCursor(shown, column, row, encoding, out);
    if (shown.attribute != cell.attribute) {
      out += AttributeChange(shown.attribute, cell.attribute, encoding);
      shown.attribute = cell.attribute;
    }
    AppendGlyph(out, cell.character, encoding);
    shown.cells[index] = cell;
    // Without auto-wrap the cursor stays in the last column; terminals
    // differ in the details, so its position counts as unknown there.
    shown.cursorColumn = column < kScreenColumns ? column + 1 : 0;
  }
}

// The changed cells grouped by colour, the colour in effect first and the
// others in the order they first occur, each group in screen order: one
// colour change per group, where the screen's order may need one per run.
std::vector<std::size_t> GroupedByColour(const TextScreen& wanted,
                                         const std::vector<std::size_t>& cells, int inEffect) {
  std::vector<int> colours;
  if (inEffect >= 0) colours.push_back(inEffect);
  for (std::size_t index : cells) {
    const int attribute = wanted
                              .At(static_cast<int>(index % kScreenColumns) + 1,
                                  static_cast<int>(index / kScreenColumns) + 1)
                              .attribute;
    if (std::find(colours.begin(), colours.end(), attribute) == colours.end()) {
      colours.push_back(attribute);
    }
  }
  std::vector<std::size_t> grouped;
  grouped.reserve(cells.size());
  for (int colour : colours) {
    for (std::size_t index : cells) {
      if (wanted
              .At(static_cast<int>(index % kScreenColumns) + 1,
                  static_cast<int>(index / kScreenColumns) + 1)
              .attribute == colour) {
        grouped.push_back(index);
      }
    }
  }
  return grouped;
}

}  // namespace

std::string AttributeSgr(std::uint8_t attribute, GlyphEncoding encoding) {
  return AttributeChange(-1, attribute, encoding);
}

std::string AttributeChange(int shown, std::uint8_t wanted, GlyphEncoding encoding) {
  const int foreground = wanted & 0x0F;
  const int background = (wanted >> 4) & 0x07;
  const bool bright = foreground >= 8;
  const bool blink = (wanted & kBlink) != 0;
  const bool shownBright = (shown & 0x08) != 0;
  const bool shownBlink = (shown & kBlink) != 0;
  // A code page 437 terminal draws bright colours as bold, and no SGR of
  // its own takes bold or blinking away again: only a reset does.
  const bool reset = shown < 0 || (encoding == GlyphEncoding::Cp437 &&
                                   ((shownBright && !bright) || (shownBlink && !blink)));
  std::string parameters;
  auto add = [&parameters](int parameter) {
    if (!parameters.empty()) parameters += ';';
    parameters += std::to_string(parameter);
  };
  if (reset) add(0);
  if (encoding == GlyphEncoding::Cp437) {
    if (bright && (reset || !shownBright)) add(1);
    if (reset || (foreground & 0x07) != (shown & 0x07)) add(30 + kAnsiOfDos[foreground & 0x07]);
  } else if (reset || foreground != (shown & 0x0F)) {
    add((bright ? 90 : 30) + kAnsiOfDos[foreground & 0x07]);
  }
  if (reset || background != ((shown >> 4) & 0x07)) add(40 + kAnsiOfDos[background]);
  if (blink && (reset || !shownBlink)) add(5);
  if (!blink && !reset && shownBlink) add(25);  // not blinking (UTF-8 terminals)
  if (parameters.empty()) return {};
  std::string sgr = "\x1b[";
  sgr += parameters;
  sgr += 'm';
  return sgr;
}

void RenderScreen(const TextScreen& wanted, ShownScreen& shown, GlyphEncoding encoding,
                  std::string& out) {
  std::vector<std::size_t> changed;
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      if (!shown.cellsKnown || wanted.At(column, row) != shown.cells[IndexOf(column, row)]) {
        changed.push_back(IndexOf(column, row));
      }
    }
  }
  // The cursor is hidden while cells are drawn, so that it does not flicker
  // across the screen.
  if (!changed.empty() && shown.cursorVisible != 0) {
    out += "\x1b[?25l";
    shown.cursorVisible = 0;
  }
  if (!changed.empty()) {
    // The cells in screen order, and grouped by colour: whichever takes
    // fewer bytes is sent.
    ShownScreen byRows = shown;
    std::string rowBytes;
    SendCells(wanted, changed, byRows, encoding, rowBytes);
    ShownScreen byColours = shown;
    std::string colourBytes;
    SendCells(wanted, GroupedByColour(wanted, changed, shown.attribute), byColours, encoding,
              colourBytes);
    const bool rowsWin = rowBytes.size() <= colourBytes.size();
    out += rowsWin ? rowBytes : colourBytes;
    shown = rowsWin ? byRows : byColours;
  }
  shown.cellsKnown = true;
  if (wanted.CursorVisible()) {
    MoveCursor(shown, wanted.CursorColumn(), wanted.CursorRow(), encoding, out);
    if (shown.cursorVisible != 1) {
      out += "\x1b[?25h";
      shown.cursorVisible = 1;
    }
  } else if (shown.cursorVisible != 0) {
    out += "\x1b[?25l";
    shown.cursorVisible = 0;
  }
}

std::string RestoreSequence(const ShownScreen& shown, int screenCursorRow) {
  int lastTextRow = 0;
  for (int row = 1; row <= kScreenRows && shown.cellsKnown; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      const Cell& cell = shown.cells[IndexOf(column, row)];
      bool blankGlyph = cell.character == ' ' || cell.character == 0 || cell.character == 0xFF;
      if (!blankGlyph || (cell.attribute & 0x70) != 0) lastTextRow = row;
    }
  }
  std::string text = "\x1b[0m\x1b[?25h\x1b[?7h";
  if (screenCursorRow > lastTextRow) return text + CursorPosition(1, screenCursorRow);
  if (lastTextRow == 0) return text + CursorPosition(1, 1);
  return text + CursorPosition(1, lastTextRow) + "\r\n";
}

}  // namespace kv
