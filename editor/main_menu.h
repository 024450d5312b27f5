// The editor's start-up and its main menu.
#pragma once

#include <string>

#include "common/game_file_names.h"
#include "editor/editor_state.h"
#include "platform/installed_data.h"
#include "platform/keys.h"
#include "platform/random.h"
#include "platform/text_screen.h"

namespace kv {

// Fixes GameDirPrefix, opens the screen library (data\editor.dat, else the
// one installed with the editor; a fatal stop with exit code 1 without
// either), clears the screen and loads or creates the game settings.
EditorState StartEditor(
    TextScreen& screen, KeySource& keys, RandomSource& random,
    const std::string& installedLibrary = InstalledDataFile(kInstalledScreenLibrary));

// Shows the main menu and runs the commands picked until the sysop quits;
// then leaves the version line alone on a cleared screen in light grey.
void RunMainMenu(EditorState& state);

}  // namespace kv
