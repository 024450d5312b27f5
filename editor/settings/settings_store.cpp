// karnveld.cfg as the editor reads and writes it.
#include "editor/settings/settings_store.h"

#include <string>

#include "common/game_file_names.h"
#include "editor/file_failure.h"

namespace kv {

void LoadSettingsAtStart(EditorState& state) {
  Expected<GameSettings> settings = LoadGameSettings(state.Path(kGameSettingsFile));
  if (!settings) {
    StopEditor(state.screen, {FileFailureLine("Cannot read or create",
                                              state.Path(kGameSettingsFile), settings.status())});
  }
  state.settings = *settings;
  state.TakeNameCopies();
}

bool ReloadSettings(EditorState& state) {
  Expected<GameSettings> settings = ReadGameSettings(state.Path(kGameSettingsFile));
  if (!settings) return false;
  state.settings = *settings;
  return true;
}

bool RewriteSettings(EditorState& state) {
  Status status = SaveGameSettings(state.Path(kGameSettingsFile), state.settings);
  // The failure is reported here, so a caller such as SettingsEditor may ignore the answer.
  if (status != Status::Ok) ReportFailedWrite(state, kGameSettingsFile, status);
  return status == Status::Ok;
}

bool ChangeLock(EditorState& state, bool lockedDown) {
  Status status = ChangeLockedDown(state.Path(kGameSettingsFile), lockedDown, state.settings);
  if (status != Status::Ok) ReportFailedWrite(state, kGameSettingsFile, status);
  return status == Status::Ok;
}

}  // namespace kv
