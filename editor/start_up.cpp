// Starting the editor in the game directory: the prefix, the screen
// library, a cleared screen and the game settings.
#include "common/game_dir.h"
#include "common/game_file_names.h"
#include "editor/file_failure.h"
#include "editor/main_menu.h"
#include "editor/settings/settings_store.h"

namespace kv {
namespace {

// No screen library in the game directory nor beside the editor: a failure
// of the installation, not of the game.
constexpr int kNoScreenLibrary = 1;

// The game directory's own library, else the one installed with the editor;
// the program ends, saying where it looked, when neither opens.
ScreenLibrary OpenScreenLibrary(TextScreen& screen, const std::string& gameLibrary,
                                const std::string& installedLibrary) {
  Expected<ScreenLibrary> library = ScreenLibrary::Open(gameLibrary);
  if (library) return std::move(library).value();
  Expected<ScreenLibrary> installed = ScreenLibrary::Open(installedLibrary);
  if (installed) return std::move(installed).value();
  StopEditor(
      screen,
      {"File Not Found <editor.dat>", "File Should be located in the Karnveld\\Data Directory!",
       FileFailureLine("Looked for", gameLibrary, library.status()),
       FileFailureLine("and for", installedLibrary, installed.status())},
      kNoScreenLibrary);
}

}  // namespace

EditorState StartEditor(TextScreen& screen, KeySource& keys, RandomSource& random,
                        const std::string& installedLibrary) {
  std::string prefix = GameDirPrefix();
  ScreenLibrary library =
      OpenScreenLibrary(screen, prefix + std::string(kScreenLibraryFile), installedLibrary);
  EditorState state(screen, keys, std::move(library), random, std::move(prefix));
  state.upperCaseInput = false;
  screen.ClearScreen();
  LoadSettingsAtStart(state);
  return state;
}

}  // namespace kv
