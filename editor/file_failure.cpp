// Telling the sysop which file failed and why.
#include "editor/file_failure.h"

namespace kv {
namespace {

void ReportFailure(EditorState& state, Doing doing, std::string_view fileName, Status status) {
  TextScreen& screen = state.screen;
  screen.SetAttribute(kLightGrey);
  screen.WriteLine();
  screen.WriteLine(FileFailureLine(doing, state.Path(fileName), status));
  screen.Write("Press a Key > ");
  WaitForKey(state);
}

}  // namespace

std::string FileFailureLine(Doing doing, std::string_view dosPath, Status status) {
  return FailureLine({doing, std::string(dosPath), status}, kEditorWording);
}

std::string FileFailureLine(std::string_view phrase, std::string_view dosPath, Status status) {
  return FailureLine({Doing::Reading, std::string(dosPath), status}, {phrase, VerbForm::None});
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
