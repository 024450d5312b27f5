// Telling the sysop which file failed and why.
#include "editor/file_failure.h"

#include <array>

#include "editor/console/console.h"
#include "editor/message_lines.h"
#include "platform/file_ops.h"
#include "platform/host_path.h"

namespace kv {
namespace {

// The directory part of a path as shown, with its last separator.
std::string ShownDirectoryOf(std::string_view dosPath) {
  const std::size_t cut = dosPath.find_last_of("\\/");
  if (cut == std::string_view::npos) return "the game directory";
  return DisplayPath(dosPath.substr(0, cut + 1));
}

// Why the file failed. A file that does not exist is not found, even when
// what the host refused was making it in its directory.
std::string Reason(std::string_view dosPath, Status status) {
  if (status == Status::AccessDenied && FileIsMissing(dosPath)) {
    return "file not found, and no file may be made in " + ShownDirectoryOf(dosPath) +
           " (access denied)";
  }
  return std::string(StatusText(status));
}

void ReportFailure(EditorState& state, Doing doing, std::string_view fileName, Status status) {
  TextScreen& screen = state.screen;
  screen.SetAttribute(kLightGrey);
  const std::array<std::string, 2> lines = {FileFailureLine(doing, state.Path(fileName), status),
                                            "Press a Key > "};
  WriteMessageLines(screen, lines);
  WaitForKey(state);
}

}  // namespace

std::string FileFailureLine(Doing doing, std::string_view dosPath, Status status) {
  return FailureLine({doing, std::string(dosPath), status}, kEditorWording,
                     Reason(dosPath, status));
}

std::string FileFailureLine(std::string_view phrase, std::string_view dosPath, Status status) {
  return FailureLine({Doing::Reading, std::string(dosPath), status}, {phrase, VerbForm::None},
                     Reason(dosPath, status));
}

void ReportFailedRead(EditorState& state, std::string_view fileName, Status status) {
  ReportFailure(state, Doing::Reading, fileName, status);
}

void ReportFailedWrite(EditorState& state, std::string_view fileName, Status status) {
  ReportFailure(state, Doing::Writing, fileName, status);
}

void ReportFailedDelete(EditorState& state, std::string_view fileName, Status status) {
  ReportFailure(state, Doing::Deleting, fileName, status);
}

}  // namespace kv
