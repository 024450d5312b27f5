// The system's own line input: reading a whole line from the keyboard with
// the simple line editing that DOS programs got from the system.
#pragma once

#include <optional>
#include <string>

#include "platform/keys.h"
#include "platform/text_screen.h"

namespace kv {

// Reads one line of at most maxLength characters at the screen's cursor, in
// its current attribute: a typed character (code 32 and up) is echoed,
// Backspace erases the last one, Escape erases all of them, and Enter ends
// the line and moves the cursor to the start of the next. Cursor and
// function keys are ignored with both of their codes, other control codes
// too; characters beyond maxLength are not taken.
std::string ReadLine(TextScreen& screen, KeySource& keys, int maxLength);

// ReadLine for a prompt that Escape leaves: Escape ends the line at once
// and answers nothing (the cursor moves to the next line as for Enter).
std::optional<std::string> ReadLineUnlessEscape(TextScreen& screen, KeySource& keys, int maxLength);

}  // namespace kv
