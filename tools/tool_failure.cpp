/*
 * Appends the consequence to the text that FailureLine forms; an empty consequence leaves no
 * separator behind.
 */
#include "tools/tool_failure.h"

namespace kv {

std::string ToolFailureLine(const FailureWording& wording, const FileError& error,
                            std::string_view consequence) {
  std::string line = FailureLine(error, wording);
  if (!consequence.empty()) {
    line += "; ";
    line += consequence;
  }
  return line;
}

}  // namespace kv
