// The system line input.
#include "platform/line_reader.h"

namespace kv {
namespace {

enum class EscapeKey : bool { ErasesTheLine, LeavesThePrompt };

std::optional<std::string> ReadLineWith(TextScreen& screen, KeySource& keys, int maxLength,
                                        EscapeKey escape) {
  std::string line;
  auto eraseLast = [&] {
    line.pop_back();
    // Steps back, overwrites the character with a space and steps back again, since a backspace
    // alone only moves the cursor.
    screen.Write("\b \b");
  };
  for (;;) {
    int code = keys.ReadKey();
    if (code == key::Enter) break;
    if (code == key::Extended) {
      // The scan code must be consumed here, or Left (75) would be typed as "K".
      keys.ReadKey();
    } else if (code == key::Backspace) {
      if (!line.empty()) eraseLast();
    } else if (code == key::Escape) {
      if (escape == EscapeKey::LeavesThePrompt) {
        screen.Write("\r\n");
        return std::nullopt;
      }
      while (!line.empty()) eraseLast();
    } else if (code >= ' ' && static_cast<int>(line.size()) < maxLength) {
      line += static_cast<char>(code);
      screen.Write(static_cast<char>(code));
    }
  }
  screen.Write("\r\n");
  return line;
}

}  // namespace

std::string ReadLine(TextScreen& screen, KeySource& keys, int maxLength) {
  // The dereference holds because only LeavesThePrompt makes ReadLineWith return nothing.
  return *ReadLineWith(screen, keys, maxLength, EscapeKey::ErasesTheLine);
}

std::optional<std::string> ReadLineUnlessEscape(TextScreen& screen, KeySource& keys,
                                                int maxLength) {
  return ReadLineWith(screen, keys, maxLength, EscapeKey::LeavesThePrompt);
}

}  // namespace kv
