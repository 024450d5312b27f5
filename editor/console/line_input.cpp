// Reading one line at the cursor, with echo and Backspace.
#include <string>

#include "common/upper_case.h"
#include "editor/console/console.h"

namespace kv {

std::string LineInput(Console& console, int maxLength, std::string_view defaultText) {
  std::string typed;
  for (;;) {
    int code = console.keys.ReadKey();
    if (console.upperCaseInput) code = UpperCase(static_cast<char>(code)) & 0xFF;
    if (code == key::Enter) break;
    if (code >= 32 && code <= 126) {
      if (static_cast<int>(typed.size()) < maxLength) {
        typed.push_back(static_cast<char>(code));
        console.screen.Write(static_cast<char>(code));
      }
    } else if (code == key::Backspace && !typed.empty()) {
      console.screen.Write("\b \b");
      typed.pop_back();
    }
  }
  return typed.empty() ? std::string(defaultText) : typed;
}

}  // namespace kv
