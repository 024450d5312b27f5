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
//   if (YesNoKey(state) == 'Y') ...                      // Y/N, Escape is N
//   WaitForKey(state);                                   // "Press a key"
//   std::string text = LineInput(state, 25, current);    // default on Enter
//   std::optional<std::int32_t> n = ParseNumber(text);   // nullopt: not a number
//   std::optional<std::uint8_t> b = ParseNumberFor<std::uint8_t>(text);  // 300 is 255
// Cursor and function keys never reach a routine as the letter of their
// scan code: a routine drops the keys it does not bind, both codes.
// LineInput echoes at the cursor in the current colour and neither clears nor
// redraws its field: blank it first and write the result back yourself.
// Set state.upperCaseInput around a LineInput that must read capitals.
// Columns and rows count from 1, as on the screen.
#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <limits>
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

// The editor's stops from inside a command: writes each line where the
// screen stands, then ends the program with `exitCode`, the exit hooks
// flushing the screen and restoring the terminal. The stops the sysop
// knows end with 0.
[[noreturn]] void StopEditor(TextScreen& screen, std::initializer_list<std::string_view> lines,
                             int exitCode = 0);

// Copies the current screen's image to the whole screen in one move.
void DrawScreen(Console& console);

// One key press: an ordinary key as its code, or a cursor or function key
// (the two codes 0 and scan code) as its scan code.
struct KeyPress {
  int code = 0;
  bool extended = false;

  bool Is(int scanCode) const { return extended && code == scanCode; }
  friend bool operator==(const KeyPress&, const KeyPress&) = default;
};

// Reads one whole key press, both codes of a cursor or function key.
KeyPress ReadKeyPress(Console& console);

// "Press a key": waits for any one key press, a cursor or function key
// with both of its codes, so that none of them reaches the next prompt.
void WaitForKey(Console& console);

// Reads one line typed at the cursor, at most maxLength characters, echoed
// in the current colour. Every code page 437 character is taken (32 to 126
// and 128 to 255); Backspace erases before the cursor, Delete at it; Left,
// Right, Home and End move in the line, and a character typed there is
// inserted. Other cursor and function keys and control codes are dropped.
// Returns the typed text, or the default when nothing is left typed at
// Enter.
std::string LineInput(Console& console, int maxLength, std::string_view defaultText);

// Waits for a key whose code occurs in `accepted` (letters upper-cased first)
// and returns it. Cursor and function keys are dropped whole. Escape answers
// as Q where Q is accepted (it leaves what Q leaves), and as itself where
// `accepted` holds it.
char MenuKey(Console& console, std::string_view accepted);

// MenuKey for a screen that also binds cursor or function keys: returns a
// key of `accepted` as MenuKey does, or a cursor or function key whose scan
// code is in `scanCodes`.
KeyPress MenuKeyPress(Console& console, std::string_view accepted,
                      std::initializer_list<int> scanCodes);

// The answer to a yes-or-no question, 'Y' or 'N': Y or N in either case,
// Escape as N, and the keys of `alsoYes` (Enter for a question that offers
// yes as its default, "{Y,n}") as Y. Cursor and function keys are dropped.
char YesNoKey(Console& console, std::string_view alsoYes = {});

// Reads a text as a signed 32-bit integer: leading spaces, one optional sign,
// then decimal digits or "$" and hexadecimal digits, to the end of the text.
std::optional<std::int32_t> ParseNumber(std::string_view text);

// Reads a text as ParseNumber does, for a field that holds `low` to `high`:
// a number beyond them, however long, takes the nearer one (300 in a byte
// is 255, -1 is 0). Not a number: nullopt.
std::optional<std::int64_t> ParseNumberWithin(std::string_view text, std::int64_t low,
                                              std::int64_t high);

// ParseNumberWithin for a field of an integer type: the range of the type.
template <std::integral T>
std::optional<T> ParseNumberFor(std::string_view text) {
  std::optional<std::int64_t> number =
      ParseNumberWithin(text, std::numeric_limits<T>::min(),
                        static_cast<std::int64_t>(std::numeric_limits<T>::max()));
  if (!number) return std::nullopt;
  return static_cast<T>(*number);
}

// Moves the cursor to a column and row and writes the text there in the
// current colour.
void WriteAt(TextScreen& screen, int column, int row, std::string_view text);

// One menu entry in the menu style at the cursor: "(" green, the key light
// magenta, the text (which begins with ")") green.
void WriteMenuEntry(TextScreen& screen, char key, std::string_view text);

}  // namespace kv
