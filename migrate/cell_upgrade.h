// The cells of the main map brought to release 1.70: each old kind becomes
// a kind of today's numbering, and every cell gets the standard look of its
// new kind.
#pragma once

#include <cstdint>
#include <span>

#include "common/map_records.h"
#include "migrate/old_map_cell.h"

namespace kv {

// The cell with its new kind and that kind's standard look: old kinds 0 and
// 2 to 8 keep their number, 1 and every value past 8 become Forest. Its last
// four bytes are zero, every other byte (Position, Text, LinkName) as it was.
MapCell UpgradeCell(const OldMapCell& old);

// Upgrades every whole cell of a map file's bytes in place; bytes after the
// last whole cell stay as they are.
void UpgradeMapCells(std::span<std::uint8_t> mapBytes);

}  // namespace kv
