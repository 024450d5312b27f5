// Waiting for one of a menu's keys, and for the answer to a yes-or-no
// question.
#include <algorithm>

#include "common/upper_case.h"
#include "editor/console/console.h"

namespace kv {

// Extended presses are matched against scanCodes alone, so Page Down, scan code 81, is never taken
// for 'Q', whose character code is also 81.
KeyPress MenuKeyPress(Console& console, std::string_view accepted,
                      std::initializer_list<int> scanCodes) {
  const bool quitAccepted = accepted.find('Q') != std::string_view::npos;
  for (;;) {
    KeyPress press = ReadKeyPress(console);
    if (press.extended) {
      if (std::ranges::find(scanCodes, press.code) != scanCodes.end()) return press;
      continue;
    }
    // The cast below keeps eight bits, so without this test a code of 337 would pass as 81, 'Q'.
    if (press.code <= 0 || press.code > 255) continue;
    char letter = UpperCase(static_cast<char>(press.code));
    // Swapped before the lookup, so Q wins where a menu accepts both.
    if (letter == key::Escape && quitAccepted) letter = 'Q';
    if (accepted.find(letter) != std::string_view::npos)
      return {static_cast<unsigned char>(letter)};
  }
}

char MenuKey(Console& console, std::string_view accepted) {
  // With no scan codes bound, only a character of accepted comes back, so the narrowing loses
  // nothing.
  return static_cast<char>(MenuKeyPress(console, accepted, {}).code);
}

char YesNoKey(Console& console, std::string_view alsoYes) {
  for (;;) {
    KeyPress press = ReadKeyPress(console);
    if (press.extended || press.code <= 0 || press.code > 255) continue;
    char letter = UpperCase(static_cast<char>(press.code));
    // Tested before alsoYes, so that list cannot turn N or Escape into a yes.
    if (letter == 'N' || letter == key::Escape) return 'N';
    if (letter == 'Y' || alsoYes.find(letter) != std::string_view::npos) return 'Y';
  }
}

}  // namespace kv
