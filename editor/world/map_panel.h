// Small drawing helpers of the map editor's panels (map_panel.cpp): a
// framed box, a data file's text cell by cell, the colour sample, and the
// cursor shown while the sysop types.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/text_screen.h"

namespace kv {

enum class FrameLines : std::uint8_t { Single, Double };

// A filled box with a frame, `width` x `height` cells from its top left.
void DrawPanel(TextScreen& screen, int left, int top, int width, int height, std::uint8_t attribute,
               FrameLines lines = FrameLines::Single);
// Writes a text from a data file cell by cell, every byte as its glyph (a
// stray control code in a record must not move the cursor).
void PutText(TextScreen& screen, int column, int row, std::string_view text,
             std::uint8_t attribute);

// Writes "CLR" at column 77, row 25 in the drawing colour.
void WriteColourSample(TextScreen& screen, std::uint8_t drawingColour);

// Shows the cursor while the sysop types, and hides it again afterwards
// when it was hidden (the cell editor hides it while the cross-hair walks).
class TypingCursor {
 public:
  explicit TypingCursor(TextScreen& screen) : screen_(screen), wasVisible_(screen.CursorVisible()) {
    screen_.ShowCursor();
  }
  ~TypingCursor() {
    if (!wasVisible_) screen_.HideCursor();
  }
  TypingCursor(const TypingCursor&) = delete;
  TypingCursor& operator=(const TypingCursor&) = delete;

 private:
  TextScreen& screen_;
  bool wasVisible_;
};

}  // namespace kv
