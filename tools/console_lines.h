// What karntool's console lines may show of text from outside. Each item
// handled is one line of the run's console (platform/plain_console.h), begun
// before the work and ended after it, so that a log shows which item a run
// was on when it stopped.
#pragma once

#include <string>
#include <string_view>

namespace kv {

// Text from outside (names of received files, ids of the nodelist) as a
// line may show it: every control byte (below 32, and 127) becomes '?', so
// no escape sequence reaches the sysop's terminal or log.
std::string ShownText(std::string_view text);

}  // namespace kv
