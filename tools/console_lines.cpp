// Text from outside as a console line shows it.
#include "tools/console_lines.h"

#include "tools/control_bytes.h"

namespace kv {

std::string ShownText(std::string_view text) { return WithControlBytesAs(text, '?'); }

}  // namespace kv
