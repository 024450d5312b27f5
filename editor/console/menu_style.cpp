// The one style of every menu entry the editor writes itself.
#include "editor/console/console.h"

namespace kv {

void WriteMenuEntry(TextScreen& screen, char key, std::string_view text) {
  screen.SetForeground(kGreen);
  screen.Write('(');
  screen.SetForeground(kLightMagenta);
  screen.Write(key);
  screen.SetForeground(kGreen);
  screen.Write(text);
}

}  // namespace kv
