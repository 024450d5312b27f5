// A record file whose size is not a whole number of records: the bytes
// after its last whole record are kept (every save writes them back after
// the last record), and the sysop is told so once per file in a run.
#pragma once

#include <cstddef>
#include <string_view>

#include "editor/editor_state.h"

namespace kv {

// When `trailing` is not 0 and the file (GameDirPrefix + fileName) was not
// told of yet in this run: a message naming the file and the bytes kept,
// on rows where it cannot scroll (message_lines.h), a key press, and then
// the screen, the cursor and the colour as they were.
void TellTrailingBytes(EditorState& state, std::string_view fileName, std::size_t trailing,
                       std::size_t recordSize);

}  // namespace kv
