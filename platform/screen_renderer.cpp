// The renderer's core: cell differences, cursor moves and colours as bytes.
#include "platform/screen_renderer.h"

#include <string_view>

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

// Moves the terminal's cursor to the cell by the shortest sequence: an
// absolute position, a carriage return, a move along the row, or sending
// again the cells passed over when they already stand in the colour in
// effect.
void MoveCursor(ShownScreen& shown, int column, int row, GlyphEncoding encoding, std::string& out) {
  if (shown.cursorRow == row && shown.cursorColumn == column) return;
  std::string best = CursorPosition(column, row);
  if (shown.cursorRow == row && shown.cursorColumn != 0) {
    auto consider = [&best](std::string candidate) {
      if (candidate.size() < best.size()) best = std::move(candidate);
    };
    if (column == 1) consider("\r");
    if (column < shown.cursorColumn) consider(Csi(shown.cursorColumn - column, 'D'));
    if (column > shown.cursorColumn) {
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
  }
  out += best;
  shown.cursorColumn = column;
  shown.cursorRow = row;
}

}  // namespace

std::string AttributeSgr(std::uint8_t attribute, GlyphEncoding encoding) {
  int foreground = attribute & 0x0F;
  int background = (attribute >> 4) & 0x07;
  bool bright = foreground >= 8;
  std::string sgr = "\x1b[0";
  if (bright && encoding == GlyphEncoding::Cp437) sgr += ";1";
  int base = bright && encoding == GlyphEncoding::Utf8 ? 90 : 30;
  sgr += ';';
  sgr += std::to_string(base + kAnsiOfDos[foreground & 0x07]);
  sgr += ';';
  sgr += std::to_string(40 + kAnsiOfDos[background]);
  if ((attribute & kBlink) != 0) sgr += ";5";
  return sgr + "m";
}

void RenderScreen(const TextScreen& wanted, ShownScreen& shown, GlyphEncoding encoding,
                  std::string& out) {
  bool anyChange = !shown.cellsKnown;
  for (int row = 1; row <= kScreenRows && !anyChange; ++row) {
    for (int column = 1; column <= kScreenColumns && !anyChange; ++column) {
      anyChange = wanted.At(column, row) != shown.cells[IndexOf(column, row)];
    }
  }
  // The cursor is hidden while cells are drawn, so that it does not flicker
  // across the screen.
  if (anyChange && shown.cursorVisible != 0) {
    out += "\x1b[?25l";
    shown.cursorVisible = 0;
  }
  for (int row = 1; row <= kScreenRows && anyChange; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      Cell cell = wanted.At(column, row);
      Cell& shownCell = shown.cells[IndexOf(column, row)];
      if (shown.cellsKnown && cell == shownCell) continue;
      MoveCursor(shown, column, row, encoding, out);
      if (shown.attribute != cell.attribute) {
        out += AttributeSgr(cell.attribute, encoding);
        shown.attribute = cell.attribute;
      }
      AppendGlyph(out, cell.character, encoding);
      shownCell = cell;
      // Without auto-wrap the cursor stays in the last column; terminals
      // differ in the details, so its position counts as unknown there.
      shown.cursorColumn = column < kScreenColumns ? column + 1 : 0;
    }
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
