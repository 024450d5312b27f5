// Starting the editor in the game directory: the prefix, the screen
// library, a cleared screen and the game settings.
#include "common/game_dir.h"
#include "editor/main_menu.h"
#include "editor/settings_store.h"
#include "platform/program.h"

namespace kv {

EditorState StartEditor(TextScreen& screen, KeySource& keys, RandomSource& random) {
  std::string prefix = GameDirPrefix();
  auto library = ScreenLibrary::Open(prefix + "data\\editor.dat");
  if (!library) {
    screen.WriteLine("File Not Found <editor.dat>");
    screen.WriteLine("File Should be located in the Karnveld\\Data Directory!");
    EndProgram(0);
  }
  EditorState state(screen, keys, std::move(*library), random, std::move(prefix));
  state.upperCaseInput = false;
  screen.ClearScreen();
  LoadSettingsAtStart(state);
  return state;
}

}  // namespace kv
