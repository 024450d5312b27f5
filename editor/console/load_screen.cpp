// Finding and showing a library screen; a missing screen is a fatal stop.
#include <string>

#include "editor/console/console.h"

namespace kv {

void LoadScreen(Console& console, std::string_view name) {
  if (console.library.Find(name)) return;
  console.screen.ClearScreen();
  StopEditor(console.screen, {"Error : " + std::string(name) + " Screen Not Found"});
}

void DrawScreen(Console& console) { console.screen.LoadImage(console.library.Current().Image()); }

}  // namespace kv
