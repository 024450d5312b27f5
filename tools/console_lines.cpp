// Text from outside as a console line shows it.
#include "tools/console_lines.h"

namespace kv {

std::string ShownText(std::string_view text) {
  std::string shown(text);
  for (char& c : shown) {
    auto byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte == 127) c = '?';
  }
  return shown;
}

}  // namespace kv
