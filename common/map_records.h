// The two records of the world map files. The map list (data\mapcfg.dat)
// is a file of MapListEntry records, one per map in the order the maps were
// added; its first entry is the main map. Each map's data file
// (data\ + FileName + .dat) holds the 24 by 24 grid as exactly 576 MapCell
// records, row by row from the top, each row from left to right.
//
// Reserved bytes of both records are kept as read; new records start from
// zero bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/cell_kind.h"
#include "platform/record_bytes.h"

namespace kv {

inline constexpr int kMapColumns = 24;
inline constexpr int kMapRows = 24;
inline constexpr std::size_t kMapCellCount = 576;

// The record number of the cell at a column and a row (0 to 23 each).
constexpr std::size_t MapCellIndex(int column, int row) {
  return static_cast<std::size_t>(row * kMapColumns + column);
}

// The Position value of the cell at a column and a row: column * 100 + row.
constexpr std::int32_t MapCellPosition(int column, int row) { return column * 100 + row; }

// One entry of the map list, 44 bytes.
class MapListEntry : public RecordBytes<44> {
 public:
  using RecordBytes::RecordBytes;

  // The map's name as lists show it, capacity 25.
  std::string ReferenceName() const { return Text<4, 25>(); }
  void SetReferenceName(std::string_view name) { SetText<4, 25>(name); }
  // The map's data file name without extension, capacity 8.
  std::string FileName() const { return Text<30, 8>(); }
  void SetFileName(std::string_view name) { SetText<30, 8>(name); }
  // Always clear on disk; in memory it marks an entry that the next rewrite
  // of the list leaves out.
  bool Deleted() const { return Bool<39>(); }
  void SetDeleted(bool deleted) { SetBool<39>(deleted); }
};
static_assert(sizeof(MapListEntry) == 44);

// The first entry of a new map list: "Default Map", file "map".
MapListEntry MainMapListEntry();

// One cell of a map, 84 bytes.
class MapCell : public RecordBytes<84> {
 public:
  using RecordBytes::RecordBytes;

  // column * 100 + row; the editor finds a cell by this value.
  std::int32_t Position() const { return S32<0>(); }
  void SetPosition(std::int32_t position) { SetS32<0>(position); }
  CellKind Kind() const { return static_cast<CellKind>(U8<4>()); }
  void SetKind(CellKind kind) { SetU8<4>(static_cast<std::uint8_t>(kind)); }
  // Door: "LOCKED" or "OPEN". Script File: "ONCE", "AUTO" or a description.
  // Another Map: the target's file name and extension in capitals, a blank,
  // its ReferenceName. Capacity 58.
  std::string Text() const { return RecordBytes::Text<5, 58>(); }
  void SetText(std::string_view text) { RecordBytes::SetText<5, 58>(text); }
  // The cell's look: the six bytes after the length byte of the Glyphs
  // field, read whatever the length byte says.
  CellLook Glyphs() const {
    return {Glyph{U8<65>(), U8<66>()}, Glyph{U8<67>(), U8<68>()}, Glyph{U8<69>(), U8<70>()}};
  }
  // Stores the look with length 6.
  void SetGlyphs(const CellLook& look) {
    SetU8<64>(6);
    SetU8<65>(look[0].attribute);
    SetU8<66>(look[0].character);
    SetU8<67>(look[1].attribute);
    SetU8<68>(look[1].character);
    SetU8<69>(look[2].attribute);
    SetU8<70>(look[2].character);
  }
  // The length byte of the Glyphs field as stored (6 when written here).
  std::uint8_t GlyphsLength() const { return U8<64>(); }
  // Town: the town's record file name without extension. Script File: the
  // script's name without extension. Another Map: the target's map number in
  // decimal. Capacity 8.
  std::string LinkName() const { return RecordBytes::Text<71, 8>(); }
  void SetLinkName(std::string_view name) { RecordBytes::SetText<71, 8>(name); }
  // Clears the four reserved bytes at the end (a map upgrade writes them as
  // zeros; every other writer keeps them).
  void ClearReserved() { Zero<80, 4>(); }
};
static_assert(sizeof(MapCell) == 84);

}  // namespace kv
