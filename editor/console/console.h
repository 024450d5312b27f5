// The editor's console: the text screen, the key source, the screen library
// and the routines every command draws and reads with.
//
// How a command uses it (every command gets the EditorState, which is a
// Console):
//   LoadScreen(state, "CONFIG");   // find the form; ends the program if absent
//   DrawScreen(state);             // show it (cursor and colour unchanged)
//   state.screen.SetForeground(kWhite);
//   WriteAt(state.screen, 16, 4, value);                 // GotoXY, then Write
//   WriteMenuEntry(state.screen, 'Q', ")uit");          // (Q)uit, menu colours
//   char key = MenuKey(state, "ABQ");                    // upper-cased letters
//   std::string text = LineInput(state, 25, current);    // default on Enter
//   std::optional<std::int32_t> n = ParseNumber(text);   // nullopt: not a number
// LineInput echoes at the cursor in the current colour and neither clears nor
// redraws its field: blank it first and write the result back yourself.
// Set state.upperCaseInput around a LineInput that must read capitals.
// Columns and rows count from 1, as on the screen.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "editor/console/screen_library.h"
#include "platform/keys.h"
#include "platform/text_screen.h"

namespace kv {

// The 16 text colours by their usual numbers.
enum Colour : std::uint8_t {
  kBlack = 0,
  kBlue = 1,
  kGreen = 2,
  kCyan = 3,
  kRed = 4,
  kMagenta = 5,
  kBrown = 6,
  kLightGrey = 7,
  kDarkGrey = 8,
  kLightBlue = 9,
  kLightGreen = 10,
  kLightCyan = 11,
  kLightRed = 12,
  kLightMagenta = 13,
  kYellow = 14,
  kWhite = 15,
};

struct Console {
  TextScreen& screen;
  KeySource& keys;
  ScreenLibrary library;
  // Makes LineInput upper-case every code it reads.
  bool upperCaseInput = false;
};

// Makes the library screen of that name (compared exactly) the current one,
// without drawing it. A name the library does not hold clears the screen,
// writes "Error : <name> Screen Not Found" and ends the program (exit code 0).
void LoadScreen(Console& console, std::string_view name);

// Copies the current screen's image to the whole screen in one move.
void DrawScreen(Console& console);

// Reads one line typed at the cursor, at most maxLength printable
// characters, echoed in the current colour; Backspace erases. Returns the
// typed text, or the default when nothing is left typed at Enter.
std::string LineInput(Console& console, int maxLength, std::string_view defaultText);

// Waits for a key whose code occurs in `accepted` (letters upper-cased first)
// and returns it. The 0 of a cursor key is never accepted; the scan code
// after it is tested like a typed character.
char MenuKey(Console& console, std::string_view accepted);

// Waits for the answer to a yes-or-no question and returns 'Y' or 'N':
// Y or N in either case, Escape for N; a cursor or function key is dropped.
char YesNoKey(Console& console);

// Reads a text as a signed 32-bit integer: leading spaces, one optional sign,
// then decimal digits or "$" and hexadecimal digits, to the end of the text.
std::optional<std::int32_t> ParseNumber(std::string_view text);

// Moves the cursor to a column and row and writes the text there in the
// current colour.
void WriteAt(TextScreen& screen, int column, int row, std::string_view text);

// One menu entry in the menu style at the cursor: "(" green, the key light
// magenta, the text (which begins with ")") green.
void WriteMenuEntry(TextScreen& screen, char key, std::string_view text);

}  // namespace kv
