// Telling the sysop that a file could not be read.
#include "editor/read_failure.h"

#include <string>

#include "platform/host_path.h"

namespace kv {

void ReportFailedRead(EditorState& state, std::string_view fileName, Status status) {
  TextScreen& screen = state.screen;
  screen.SetAttribute(kLightGrey);
  screen.WriteLine();
  screen.WriteLine("Error reading " + DisplayPath(state.Path(fileName)) + ": " +
                   std::string(StatusText(status)));
  screen.Write("Press a Key > ");
  state.keys.ReadKey();
}

}  // namespace kv
