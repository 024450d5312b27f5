// karntool's failure lines: "Cannot <verb> PATH: REASON; CONSEQUENCE", the
// consequence telling the sysop what the failure left as it was. The line
// itself is formed by FailureLine (platform/file_error.h).
#pragma once

#include <string>
#include <string_view>

#include "platform/file_error.h"

namespace kv {

// "Cannot write PATH: REASON".
inline constexpr FailureWording kToolWording{"Cannot ", VerbForm::Infinitive};

// A lead that names what the file is, or an act that is no Doing of its own
// ("Cannot read league packet", "Cannot search"), followed by the path.
constexpr FailureWording ToolWording(std::string_view lead) { return {lead, VerbForm::None}; }

// The failure line in `wording`, then "; CONSEQUENCE" when one is given.
std::string ToolFailureLine(const FailureWording& wording, const FileError& error,
                            std::string_view consequence = {});

// The same in karntool's own wording.
inline std::string ToolFailureLine(const FileError& error, std::string_view consequence = {}) {
  return ToolFailureLine(kToolWording, error, consequence);
}

}  // namespace kv
