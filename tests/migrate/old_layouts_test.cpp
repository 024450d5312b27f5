// The record layouts of earlier releases that the upgrades read.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "migrate/old_map_cell.h"

namespace kv {
namespace {

TEST(OldMapCell, ReadsItsKindByteAtOffsetFourWhateverItHolds) {
  std::array<std::uint8_t, 84> bytes{};
  for (std::uint8_t kind : std::array<std::uint8_t, 4>{0, 8, 13, 255}) {
    bytes[4] = kind;
    EXPECT_EQ(OldMapCell(bytes).Kind(), kind);
  }
}

}  // namespace
}  // namespace kv
