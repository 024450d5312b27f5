// The kinds of map cell: what each is, the key by which the map editor sets
// it, the name the editor shows for the cell under its cursor, and the
// standard look it gives the cell. Door, Wall and Another Map have no
// standard look: the sysop draws them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace kv {

// A cell's Kind byte. The values 0 to 13 are the known kinds; a foreign file
// may hold any byte, which the enum carries unchanged.
enum class CellKind : std::uint8_t {
  Town = 0,
  ScriptFile = 1,
  Road = 2,
  Forest = 3,
  Mountain = 4,
  Water = 5,
  Bridge = 6,
  Arena = 7,
  InterBbs = 8,
  AnotherMap = 9,
  StartPoint = 10,
  Door = 11,
  Wall = 12,
  Dungeon = 13,
};

// One character of a cell's look: its colour attribute and its code page 437
// character code.
struct Glyph {
  std::uint8_t attribute;
  std::uint8_t character;
  friend constexpr bool operator==(const Glyph&, const Glyph&) = default;
};

// A cell's look: three glyphs, left to right.
using CellLook = std::array<Glyph, 3>;

constexpr CellLook UniformLook(std::uint8_t attribute, std::uint8_t a, std::uint8_t b,
                               std::uint8_t c) {
  return {Glyph{attribute, a}, Glyph{attribute, b}, Glyph{attribute, c}};
}

struct CellKindInfo {
  CellKind kind;
  char editorKey;                        // the key of the map editor that sets the kind
  std::string_view name;                 // 11 characters, padded with blanks
  std::optional<CellLook> standardLook;  // none: drawn by the sysop
};

inline constexpr std::array<CellKindInfo, 14> kCellKinds = {{
    {CellKind::Town, 'T', "Town       ", UniformLook(4, 0x20, 0x2A, 0x20)},
    {CellKind::ScriptFile, 'E', "Script File", UniformLook(10, 0x9D, 0x9D, 0x9D)},
    {CellKind::Road, 'R', "Road       ", UniformLook(7, 0x20, 0xFA, 0x20)},
    {CellKind::Forest, 'F', "Forest     ", UniformLook(10, 0x9D, 0x9D, 0x9D)},
    {CellKind::Mountain, 'M', "Mountain   ", UniformLook(6, 0x5E, 0x5E, 0x5E)},
    {CellKind::Water, 'W', "Water      ", UniformLook(1, 0xF7, 0xF7, 0xF7)},
    {CellKind::Bridge, 'B', "Bridge     ", UniformLook(2, 0xC6, 0xCD, 0xB5)},
    {CellKind::Arena, 'A', "Arena      ", UniformLook(13, 0xD6, 0xC1, 0xB7)},
    {CellKind::InterBbs, 'I', "Inter-BBS  ", UniformLook(6, 0xDA, 0xEA, 0xBF)},
    {CellKind::AnotherMap, 'N', "Another Map", std::nullopt},
    {CellKind::StartPoint, 'S', "Start Point", UniformLook(10, 0x9D, 0x9D, 0x9D)},
    {CellKind::Door, '1', "Door       ", std::nullopt},
    {CellKind::Wall, '0', "Wall       ", std::nullopt},
    {CellKind::Dungeon, 'D', "Dungeon    ", UniformLook(15, 0x20, 0x20, 0x20)},
}};

// Row n describes the kind of value n.
constexpr bool CellKindRowsInValueOrder() {
  for (std::size_t i = 0; i < kCellKinds.size(); ++i) {
    if (static_cast<std::size_t>(kCellKinds[i].kind) != i) return false;
  }
  return true;
}
static_assert(CellKindRowsInValueOrder());

// The row of a known kind; nothing for a byte outside 0 to 13.
constexpr const CellKindInfo* FindCellKind(CellKind kind) {
  auto index = static_cast<std::size_t>(kind);
  return index < kCellKinds.size() ? &kCellKinds[index] : nullptr;
}

// The kind that a map editor key sets (upper-case letters and digits as in
// the table); nothing for another key.
constexpr const CellKindInfo* FindCellKindByKey(char key) {
  for (const CellKindInfo& info : kCellKinds) {
    if (info.editorKey == key) return &info;
  }
  return nullptr;
}

}  // namespace kv
