// Telling the sysop of the bytes kept after a file's last whole record.
#include "editor/trailing_bytes_notice.h"

#include <array>
#include <string>

#include "editor/console/console.h"
#include "editor/message_lines.h"
#include "platform/host_path.h"

namespace kv {

// Interrupts whatever is on the screen with a yellow message, waits for a key and puts the old
// picture back. Image, cursor and colour are saved before the first change, so the caller can go
// on drawing as if nothing had happened.
void TellTrailingBytes(EditorState& state, std::string_view fileName, std::size_t trailing,
                       std::size_t recordSize) {
  if (trailing == 0) return;
  const std::string path = state.Path(fileName);
  // The insert both tests and marks: a path already in the set returns here, and a new one counts
  // as told before the message appears.
  if (!state.trailingBytesTold.insert(ResolvePath(path).host).second) return;
  TextScreen& screen = state.screen;
  const ScreenImage before = screen.SaveImage();
  const int column = screen.CursorColumn(), row = screen.CursorRow();
  const std::uint8_t attribute = screen.Attribute();
  screen.SetAttribute(kYellow);
  const std::array<std::string, 3> lines = {
      DisplayPath(path) + " ends in " + std::to_string(trailing) +
          " byte(s), less than a record of " + std::to_string(recordSize) + " bytes.",
      "They are kept: every save writes them back after the last record.", "Press a Key > "};
  WriteMessageLines(screen, lines);
  WaitForKey(state);
  screen.LoadImage(before);
  screen.GotoXY(column, row);
  screen.SetAttribute(attribute);
}

}  // namespace kv
