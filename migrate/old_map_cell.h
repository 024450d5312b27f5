// A map cell as the releases before 1.70 stored it: 84 bytes laid out as
// MapCell is today, but with kinds of the old numbering (0 to 8 named, any
// other value possible) and a look that the upgrade replaces.
#pragma once

#include <cstdint>

#include "platform/record_bytes.h"

namespace kv {

class OldMapCell : public RecordBytes<84> {
 public:
  using RecordBytes::RecordBytes;

  // The kind byte exactly as stored, 0 to 255.
  std::uint8_t Kind() const { return U8<4>(); }
};
static_assert(sizeof(OldMapCell) == OldMapCell::kSize);

}  // namespace kv
