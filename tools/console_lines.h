// The plain console lines of karntool. Each item handled is one line, begun
// before the work and ended after it, so that a log shows which item a run
// was on when it stopped.
#pragma once

#include <string>
#include <string_view>

namespace kv {

// Writes text without ending the line.
void BeginLine(std::string_view text);
// Writes text and ends the line.
void EndLine(std::string_view text);
// One whole line.
inline void PrintLine(std::string_view text) { EndLine(text); }

// Text from outside (names of received files, ids of the nodelist) as a
// line may show it: every control byte (below 32, and 127) becomes '?', so
// no escape sequence reaches the sysop's terminal or log.
std::string ShownText(std::string_view text);

}  // namespace kv
