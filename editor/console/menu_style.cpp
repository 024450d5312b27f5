// Writing at a place, and the one style of every menu entry the editor
// writes itself.
#include "editor/console/console.h"

namespace kv {

void WriteAt(TextScreen& screen, int column, int row, std::string_view text) {
  screen.GotoXY(column, row);
  screen.Write(text);
}

void WriteMenuEntry(TextScreen& screen, char key, std::string_view text) {
  screen.SetForeground(kGreen);
  screen.Write('(');
  screen.SetForeground(kLightMagenta);
  screen.Write(key);
  screen.SetForeground(kGreen);
  screen.Write(text);
}

}  // namespace kv
