// The lines of a message that waits for a key (a file that failed, bytes
// kept after a file's last record), laid on whole rows of the screen so
// that no message ever scrolls a form or the map grid.
#pragma once

#include <span>
#include <string>

#include "platform/text_screen.h"

namespace kv {

// Writes the lines in the current attribute on whole rows, each row
// cleared first: from the row below the cursor when they fit above the
// bottom of the screen, otherwise on the bottom rows. A line longer than a
// row goes on at the start of the next row, broken at a blank where there
// is one. Nothing is written past the
// bottom row. The text window becomes the whole screen, and the cursor
// stands after the last line, where the sysop answers.
void WriteMessageLines(TextScreen& screen, std::span<const std::string> lines);

}  // namespace kv
