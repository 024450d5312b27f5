// Text from outside (another BBS, a received file's name) made harmless for
// a terminal: every control byte, below 32 and 127, is replaced, so that no
// escape sequence passes.
#pragma once

#include <string>
#include <string_view>

namespace kv {

std::string WithControlBytesAs(std::string_view text, char replacement);

}  // namespace kv
