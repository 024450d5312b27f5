// Waiting for one of a menu's keys.
#include "common/upper_case.h"
#include "editor/console/console.h"

namespace kv {

char MenuKey(Console& console, std::string_view accepted) {
  for (;;) {
    int code = console.keys.ReadKey();
    if (code <= 0 || code > 255) continue;
    char key = UpperCase(static_cast<char>(code));
    if (accepted.find(key) != std::string_view::npos) return key;
  }
}

}  // namespace kv
