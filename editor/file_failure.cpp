// Telling the sysop which file failed and why.
#include "editor/file_failure.h"

#include "platform/host_path.h"

namespace kv {
namespace {

void ReportFailure(EditorState& state, std::string_view doing, std::string_view fileName,
                   Status status) {
  TextScreen& screen = state.screen;
  screen.SetAttribute(kLightGrey);
  screen.WriteLine();
  screen.WriteLine(FileFailureLine(doing, state.Path(fileName), status));
  screen.Write("Press a Key > ");
  WaitForKey(state);
}

}  // namespace

std::string FileFailureLine(std::string_view doing, std::string_view dosPath, Status status) {
  return std::string(doing) + " " + DisplayPath(dosPath) + ": " + std::string(StatusText(status));
}

void ReportFailedRead(EditorState& state, std::string_view fileName, Status status) {
  ReportFailure(state, "Error reading", fileName, status);
}

void ReportFailedWrite(EditorState& state, std::string_view fileName, Status status) {
  ReportFailure(state, "Error writing", fileName, status);
}

}  // namespace kv
