// The check of a whole game directory: every file of the game that the
// toolkit knows, read and never changed.
#pragma once

#include <string_view>

#include "check/check_report.h"
#include "platform/file_error.h"

namespace kv {

// Checks the game directory (a host or DOS-style path). Fails, with the
// reason, only when the directory itself cannot be read; everything wrong
// inside it is in the report.
Expected<CheckReport> CheckGameDirectory(std::string_view directory);

}  // namespace kv
