// The sample's maps: the main map drawn as a grid of letters, one per
// cell, and a small cave below it reached through a door in the hills.
#include <array>
#include <string_view>

#include "common/cell_kind.h"
#include "sample/sample_game.h"

namespace kv {
namespace {

// One letter per cell, rows from the top: the map editor's keys for the
// kinds (F forest, R road, W water, B bridge, M mountain, T town, A arena,
// I inter-BBS, S start point, E script file, D dungeon, 0 wall, 1 door,
// N another map).
constexpr std::array<std::string_view, kMapRows> kMainMap = {
    "MMMMMMMFFFFFFFWWFFFFFFMM",  //
    "MMMTRRRRRRFFFFWWFFFFFMMM",  //
    "MMMMFFFFFRFFFFWWFFFFFFMM",  //
    "MMFFFFFFFRFFFFWWFFFFFFFM",  //
    "MFFFFFFFFRFFFFWWFFFFFFFF",  //
    "FFFFFFFFFRRRRRBBRRRRRTFF",  //
    "FFFEFFFFFRFFFFWWFFFFRFFF",  //
    "FFFFFFFFFRFFFFWWFFFFRFFF",  //
    "FFFFFFFFFRFFFFWWFFFFRFFF",  //
    "FFFFFFFFFRFFFFFWWFFFRFFF",  //
    "FFFFAFFFFRFFFFFWWFFFRFFF",  //
    "FFFFRRRRRSRRRRFWWFFFRFFF",  //
    "FFFFFFFFFRFFFFFWWFFFRFFF",  //
    "FFFFFFFFFRFFFFFFWWFFRFFF",  //
    "FFFFFFFFFRFFFFFFWWFFRIFF",  //
    "MMFFFFFFFRFFFFFFWWFFRFFF",  //
    "MMMFFFFFFRRRRRRRBBRRTFFF",  //
    "MMMMFFFFFFFFFFFFWWFFFFFF",  //
    "MMMMMFFFFFFFFFFFWWFFFFFF",  //
    "MMMMMMDDDDDFFFFFFWWFFFFF",  //
    "MMMMMM000D0FFFFFFWWWWFFF",  //
    "MMMMMM0N10DFFFFFFFWWWWFF",  //
    "MMMMMM0000DFFFFFFFFFWWWW",  //
    "MMMMMMMMFFFFFFFFFFFFFWWW",  //
};

// The map editor's key of every kind, to check the grid at compile time.
constexpr std::string_view kKindKeys = "TERFMWBAINS10D";

constexpr bool EveryRowIsWhole() {
  for (std::string_view row : kMainMap) {
    if (row.size() != kMapColumns) return false;
    for (char key : row) {
      if (kKindKeys.find(key) == std::string_view::npos) return false;
    }
  }
  return true;
}
static_assert(EveryRowIsWhole());

// The towns of the main map in map order, with the files they name.
struct SampleTownEntry {
  std::string_view link, name, text;
  std::uint8_t numberI, numberJ;
  std::array<bool, kTownFlagCount> flags;
};

constexpr std::array<SampleTownEntry, 3> kTowns = {{
    {"ravenmor",
     "Ravenmor",
     "A walled town under the northern peaks",
     10,
     0,
     {true, true, true, true, true, true, true, true}},
    {"eastwch",
     "Eastwatch",
     "The river fort that guards the eastern road",
     25,
     3,
     {true, true, false, true, true, false, true, true}},
    {"sunhold",
     "Sunhold",
     "A market town at the southern bridge",
     5,
     1,
     {true, false, true, true, false, true, true, false}},
}};

constexpr CellLook kWallLook = UniformLook(8, 0xB2, 0xB2, 0xB2);
constexpr CellLook kDoorLook = {Glyph{6, 0xDD}, Glyph{14, 0xFE}, Glyph{6, 0xDE}};
constexpr CellLook kStairsLook = {Glyph{11, 0x1F}, Glyph{15, 0xF0}, Glyph{11, 0x1F}};
constexpr CellLook kFireLook = {Glyph{7, 0x20}, Glyph{12, 0x0F}, Glyph{7, 0x20}};

MapCell Cell(int column, int row, char key) {
  MapCell cell;
  cell.SetPosition(MapCellPosition(column, row));
  // Every key of the grid names a kind (checked at compile time above).
  if (const CellKindInfo* info = FindCellKindByKey(key)) {
    cell.SetKind(info->kind);
    if (info->standardLook) cell.SetGlyphs(*info->standardLook);
  }
  return cell;
}

}  // namespace

std::vector<MapCell> SampleMainMap() {
  std::vector<MapCell> cells;
  std::size_t town = 0;
  for (int row = 0; row < kMapRows; ++row) {
    for (int column = 0; column < kMapColumns; ++column) {
      char key = kMainMap[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
      MapCell cell = Cell(column, row, key);
      switch (cell.Kind()) {
        case CellKind::Town:
          cell.SetLinkName(kTowns[town++].link);
          break;
        case CellKind::ScriptFile:
          cell.SetText("ONCE");
          cell.SetLinkName("shrine");
          break;
        case CellKind::Wall:
          cell.SetGlyphs(kWallLook);
          break;
        case CellKind::Door:
          cell.SetText("LOCKED");
          cell.SetGlyphs(kDoorLook);
          break;
        case CellKind::AnotherMap:
          cell.SetText("CAVES.DAT Deep Caves");
          cell.SetLinkName("1");
          cell.SetGlyphs(kStairsLook);
          break;
        default:
          break;
      }
      cells.push_back(cell);
    }
  }
  return cells;
}

std::vector<SampleTown> SampleTowns() {
  std::vector<SampleTown> towns;
  for (const SampleTownEntry& entry : kTowns) {
    TownRecord record = NewTownRecord();
    record.SetTownName(entry.name);
    record.SetTownText(entry.text);
    for (std::size_t i = 0; i < kTownFlagCount; ++i) record.SetTownFlag(i, entry.flags[i]);
    record.SetTownNumberI(entry.numberI);
    record.SetTownNumberJ(entry.numberJ);
    towns.push_back({std::string(entry.link), record});
  }
  return towns;
}

// The caves are made as the map editor makes a new map: the main map as
// template, every cell turned to dungeon. Walls ring them, a stair leads
// back up to the main map, and a hermit sits by his fire (a script).
std::vector<MapCell> SampleCaveMap(const std::vector<MapCell>& mainMap) {
  std::vector<MapCell> cells = mainMap;
  const CellLook dungeon = UniformLook(7, 0x20, 0x20, 0x20);
  for (MapCell& cell : cells) {
    cell.SetKind(CellKind::Dungeon);
    cell.SetGlyphs(dungeon);
  }
  for (int i = 0; i < kMapColumns; ++i) {
    for (std::size_t index : {MapCellIndex(i, 0), MapCellIndex(i, kMapRows - 1), MapCellIndex(0, i),
                              MapCellIndex(kMapColumns - 1, i)}) {
      cells[index].SetKind(CellKind::Wall);
      cells[index].SetGlyphs(kWallLook);
    }
  }
  MapCell& stairs = cells[MapCellIndex(12, 12)];
  stairs.SetKind(CellKind::AnotherMap);
  stairs.SetText("MAP.DAT Default Map");
  stairs.SetLinkName("0");
  stairs.SetGlyphs(kStairsLook);
  MapCell& hermit = cells[MapCellIndex(5, 6)];
  hermit.SetKind(CellKind::ScriptFile);
  hermit.SetText("AUTO");
  hermit.SetLinkName("hermit");
  hermit.SetGlyphs(kFireLook);
  return cells;
}

}  // namespace kv
