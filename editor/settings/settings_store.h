// The editor's reads and writes of karnveld.cfg (GameDirPrefix +
// "karnveld.cfg"), each opening, using and closing the file at once. A
// write that fails is reported on the screen with a message line and a key
// press, never passed over.
#pragma once

#include <string_view>

#include "editor/editor_state.h"
#include "platform/status.h"

namespace kv {

// At start: creates the file with the default record when it cannot be
// opened, reads record 0 and takes the name copies. A file that can be
// neither opened nor created ends the program with one message line.
void LoadSettingsAtStart(EditorState& state);

// Reads record 0 into the settings record again; false (and the record
// kept) when the file cannot be read.
bool ReloadSettings(EditorState& state);

// Writes the settings record as record 0; reports a failure and answers
// false.
bool RewriteSettings(EditorState& state);

// Reads record 0 into the settings record, sets LockedDown and writes it
// back; reports a failure (the record then kept as it was) and answers false.
bool ChangeLock(EditorState& state, bool lockedDown);

}  // namespace kv
