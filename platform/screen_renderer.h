// The terminal renderer's core: the bytes that bring a terminal from what it
// shows to what a TextScreen holds.
//
// It keeps a copy of what the terminal shows (cells, the colour in effect,
// where its cursor is and whether it is visible) and sends only the cells
// that differ, moving the cursor by the shortest means it knows. Colours
// are ANSI SGR, and a change of colour names only what changes: DOS colour order differs from ANSI
// (DOS 1 blue is ANSI 4), bright foregrounds are the aixterm colours 90-97 for UTF-8 terminals and
// bold for code page 437 (BBS) terminals, which know no other; the blink
// bit is SGR 5. The terminal is expected to draw with auto-wrap off, so
// that the bottom-right cell does not scroll it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/cp437.h"
#include "platform/text_screen.h"

namespace kv {

// What the terminal shows, as far as the renderer knows it.
struct ShownScreen {
  std::array<Cell, kScreenColumns * kScreenRows> cells{};
  bool cellsKnown = false;  // false: every cell is sent on the next render
  int cursorColumn = 0;     // the terminal's cursor, 0 while unknown
  int cursorRow = 0;
  int attribute = -1;      // the SGR in effect, -1 while unknown
  int cursorVisible = -1;  // 1 shown, 0 hidden, -1 unknown

  // Forgets everything: after a resize, or when the terminal was cleared.
  void Forget() { *this = ShownScreen{}; }
};

// Appends to `out` the bytes that make the terminal show `wanted`, and
// updates `shown` to match.
void RenderScreen(const TextScreen& wanted, ShownScreen& shown, GlyphEncoding encoding,
                  std::string& out);

// The SGR sequence that selects a DOS attribute whole, from a reset.
std::string AttributeSgr(std::uint8_t attribute, GlyphEncoding encoding);

// The SGR sequence that takes the terminal from the attribute it shows
// (-1 while unknown: then the whole one) to the wanted one, naming only
// the parts that change: foreground, background, blinking.
std::string AttributeChange(int shown, std::uint8_t wanted, GlyphEncoding encoding);

// What hands the terminal back after showing `shown` on the rows from the
// top: colours reset, cursor shown, auto-wrap on, and the cursor on the row
// below the last one with text, or on the screen's cursor row when that is
// lower, so that the shell's prompt does not overwrite the last screen.
std::string RestoreSequence(const ShownScreen& shown, int screenCursorRow);

}  // namespace kv
