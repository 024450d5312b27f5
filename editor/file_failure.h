// Telling the sysop that a file could not be read or written: one line that
// names the file in its host form and the reason, the same in every command.
#pragma once

#include <string>
#include <string_view>

#include "editor/editor_state.h"
#include "platform/file_error.h"
#include "platform/status.h"

namespace kv {

// The editor's wording of a failed file: "Error <doing> <host path>:
// <reason>", for example "Error writing /bbs/karnveld/data/prec.dat: disk
// full". A file that does not exist is "file not found" even when its
// directory refused to have it made ("file not found, and no file may be
// made in /bbs/karnveld/data/ (access denied)").
constexpr FailureWording kEditorWording{"Error ", VerbForm::Gerund};

std::string FileFailureLine(Doing doing, std::string_view dosPath, Status status);
// The same line with a phrase of its own in place of "Error <doing>"
// ("Looked for PATH: file not found").
std::string FileFailureLine(std::string_view phrase, std::string_view dosPath, Status status);

// The failure line for GameDirPrefix + fileName in light grey, then
// "Press a Key > " on the next row, and a key press: from the row below the
// cursor, or on the bottom rows where they would not fit (see
// message_lines.h), so that the message never scrolls the screen.
void ReportFailedRead(EditorState& state, std::string_view fileName, Status status);
void ReportFailedWrite(EditorState& state, std::string_view fileName, Status status);
void ReportFailedDelete(EditorState& state, std::string_view fileName, Status status);

}  // namespace kv
