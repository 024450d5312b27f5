// Reading one whole key press, and the "press a key" wait.
#include "editor/console/console.h"

namespace kv {

KeyPress ReadKeyPress(Console& console) {
  int code = console.keys.ReadKey();
  if (code != key::Extended) return {code, false};
  return {console.keys.ReadKey(), true};
}

void WaitForKey(Console& console) { ReadKeyPress(console); }

}  // namespace kv
