/*
 * Replaces control bytes one for one in a copy, so the text keeps its length.
 */
#include "tools/control_bytes.h"

namespace kv {

std::string WithControlBytesAs(std::string_view text, char replacement) {
  std::string shown(text);
  for (char& c : shown) {
    // Where char is signed, bytes from 128 up would be negative and count as below 32.
    auto byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte == 127) c = replacement;
  }
  return shown;
}

}  // namespace kv
