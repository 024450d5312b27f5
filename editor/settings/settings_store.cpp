// karnveld.cfg as the editor reads and writes it.
#include "editor/settings/settings_store.h"

#include <string>

#include "editor/file_failure.h"
#include "platform/program.h"

namespace kv {
namespace {

constexpr std::string_view kSettingsFile = "karnveld.cfg";

}  // namespace

void LoadSettingsAtStart(EditorState& state) {
  Result<GameSettings> settings = LoadGameSettings(state.Path(kSettingsFile));
  if (!settings) {
    state.screen.WriteLine(
        FileFailureLine("Cannot read or create", state.Path(kSettingsFile), settings.status()));
    EndProgram(0);
  }
  state.settings = *settings;
  state.TakeNameCopies();
}

bool ReloadSettings(EditorState& state) {
  Result<GameSettings> settings = ReadGameSettings(state.Path(kSettingsFile));
  if (!settings) return false;
  state.settings = *settings;
  return true;
}

bool RewriteSettings(EditorState& state) {
  Status status = SaveGameSettings(state.Path(kSettingsFile), state.settings);
  if (status != Status::Ok) ReportFailedWrite(state, kSettingsFile, status);
  return status == Status::Ok;
}

bool ChangeLock(EditorState& state, bool lockedDown) {
  Status status = ChangeLockedDown(state.Path(kSettingsFile), lockedDown, state.settings);
  if (status != Status::Ok) ReportFailedWrite(state, kSettingsFile, status);
  return status == Status::Ok;
}

}  // namespace kv
