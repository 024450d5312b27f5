/*
 * Writes the given lines to the screen in order, then ends the program with the exit code.
 */
#include "editor/console/console.h"
#include "platform/program.h"

namespace kv {

void StopEditor(TextScreen& screen, std::initializer_list<std::string_view> lines, int exitCode) {
  for (std::string_view line : lines) screen.WriteLine(line);
  EndProgram(exitCode);
}

}  // namespace kv
