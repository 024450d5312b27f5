// The system line input.
#include "platform/line_reader.h"

namespace kv {

std::string ReadLine(TextScreen& screen, KeySource& keys, int maxLength) {
  std::string line;
  auto eraseLast = [&] {
    line.pop_back();
    screen.Write("\b \b");
  };
  for (;;) {
    int code = keys.ReadKey();
    if (code == key::Enter) break;
    if (code == key::Extended) {
      keys.ReadKey();
    } else if (code == key::Backspace) {
      if (!line.empty()) eraseLast();
    } else if (code == key::Escape) {
      while (!line.empty()) eraseLast();
    } else if (code >= ' ' && static_cast<int>(line.size()) < maxLength) {
      line += static_cast<char>(code);
      screen.Write(static_cast<char>(code));
    }
  }
  screen.Write("\r\n");
  return line;
}

}  // namespace kv
