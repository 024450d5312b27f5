// The companion of ReportFailedWrite (settings_store.h) for reads: the
// monster and item editors tell the sysop when a file they need cannot be
// read, instead of going on with records they do not have.
#pragma once

#include <string_view>

#include "editor/editor_state.h"
#include "platform/result.h"

namespace kv {

// A message line naming the file (GameDirPrefix + fileName) and the failure,
// then a key press.
void ReportFailedRead(EditorState& state, std::string_view fileName, Status status);

}  // namespace kv
