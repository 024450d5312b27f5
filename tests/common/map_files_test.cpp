// The map list, the map data files and the kinds of cell, each kind row by
// row as the map files define it.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <set>
#include <string_view>

#include "common/map_files.h"
#include "tests/common/test_files.h"
#include "tests/support/record_bytes.h"

namespace kv {
namespace {

using test::DosPath;
using test::ForeignRecord;
using test::JoinedBytes;
using test::TempDir;

// Checks the map list, the map data files and the table of cell kinds against literal bytes and
// rows. ForeignMap builds one full map and gives each cell its own seed, so that cells out of
// order show up in a comparison. The file tests put such bytes in a temporary directory, call the
// load and save functions with DOS paths, and read the file back raw to see what reached the disk.
// The kind test walks kKindRows and looks each row up both by value and by editor key.
std::vector<MapCell> ForeignMap(std::uint64_t seed) {
  std::vector<MapCell> cells;
  for (std::size_t i = 0; i < kMapCellCount; ++i) cells.push_back(ForeignRecord<MapCell>(seed + i));
  return cells;
}

TEST(MapList, TheMainMapEntryIsDefaultMapInFileMap) {
  MapListEntry entry = MainMapListEntry();
  // The 44 bytes start as zeros, so whatever is not set below must be zero in the entry as well.
  std::vector<std::uint8_t> expected(44, 0);
  std::string_view name = "Default Map";
  // A text is stored as its length and then its characters: 11 at offset 4 with the name at 5 to
  // 15, and 3 at offset 30 with the file name at 31 to 33.
  expected[4] = static_cast<std::uint8_t>(name.size());
  std::copy(name.begin(), name.end(), expected.begin() + 5);
  expected[30] = 3;
  std::copy_n("map", 3, expected.begin() + 31);
  EXPECT_EQ(std::vector<std::uint8_t>(entry.Bytes().begin(), entry.Bytes().end()), expected);
}

TEST(MapList, RewritingLeavesOutDeletedEntriesAndWritesNoDeletedByte) {
  TempDir dir;
  std::vector<MapListEntry> onDisk = {ForeignRecord<MapListEntry>(1),
                                      ForeignRecord<MapListEntry>(2),
                                      ForeignRecord<MapListEntry>(3)};
  std::vector<std::uint8_t> bytes = JoinedBytes(onDisk);
  // Three entries of 44 bytes and a tail of 10 make 142 bytes, which the loader must read as
  // three.
  bytes.resize(bytes.size() + 10, 0xEE);
  dir.Write("data/mapcfg.dat", bytes);
  std::string path = DosPath(dir, "data\\mapcfg.dat");

  Expected<std::vector<MapListEntry>> list = LoadMapList(path);
  ASSERT_TRUE(list);
  ASSERT_EQ(list->size(), 3u) << "only whole records";
  for (const MapListEntry& e : *list) EXPECT_FALSE(e.Deleted()) << "marks live only in memory";

  (*list)[1].SetDeleted(true);
  ASSERT_EQ(SaveMapList(path, *list), Status::Ok);
  std::vector<std::uint8_t> after = dir.Read("data/mapcfg.dat");
  // The tail is gone too: the file is rewritten from the list, two entries of 44 bytes.
  ASSERT_EQ(after.size(), 2u * 44);
  for (std::size_t r = 0; r < 2; ++r) {
    // Entry 1 was left out, so the second entry on disk is the third of the original.
    const MapListEntry& original = onDisk[r == 0 ? 0 : 2];
    for (std::size_t i = 0; i < 44; ++i) {
      // Byte 39 is the Deleted field and must be written as 0; the other bytes, reserved ones
      // included, must come through as they were.
      EXPECT_EQ(after[r * 44 + i], i == 39 ? 0 : original.Bytes()[i]) << r << " " << i;
    }
  }
}

TEST(MapList, AppendingAddsOneEntryAtTheEnd) {
  TempDir dir;
  dir.MakeDir("data");
  std::string path = DosPath(dir, "data\\mapcfg.dat");
  std::vector<MapListEntry> list = {MainMapListEntry()};
  ASSERT_EQ(SaveMapList(path, list), Status::Ok);
  MapListEntry cave;
  cave.SetReferenceName("Cave");
  cave.SetFileName("cave");
  // Appending writes a marked entry all the same, where SaveMapList would leave it out, and clears
  // the mark in the file.
  cave.SetDeleted(true);
  ASSERT_EQ(AppendMapListEntry(path, cave), Status::Ok);

  Expected<std::vector<MapListEntry>> back = LoadMapList(path);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->size(), 2u);
  EXPECT_EQ((*back)[0].FileName(), "map");
  EXPECT_EQ((*back)[1].ReferenceName(), "Cave");
  EXPECT_EQ(dir.Read("data/mapcfg.dat")[44 + 39], 0) << "appended with Deleted 0";
  // Appending needs an existing list and does not start a new one.
  EXPECT_EQ(AppendMapListEntry(DosPath(dir, "data\\none.dat"), cave), Status::FileNotFound);
}

TEST(MapData, AMapIsExactly576CellsAndAnyOtherLengthIsCorrupt) {
  TempDir dir;
  std::vector<MapCell> cells = ForeignMap(10);
  std::vector<std::uint8_t> bytes = JoinedBytes(cells);
  dir.Write("data/map.dat", bytes);
  Expected<std::vector<MapCell>> map = LoadMap(DosPath(dir, "data\\MAP.DAT"));
  ASSERT_TRUE(map);
  EXPECT_EQ(*map, cells);

  // 576 cells of 84 bytes are 48384 bytes.
  const std::size_t whole = kMapCellCount * MapCell::kSize;
  // The sizes are an empty file, one cell too few or too many, and one byte off on either side. An
  // empty map file is an error, while an empty item catalogue is not.
  for (std::size_t size :
       {std::size_t{0}, whole - MapCell::kSize, whole + MapCell::kSize, whole + 1, whole - 1}) {
    SCOPED_TRACE(size);
    std::vector<std::uint8_t> wrong(bytes);
    // Growing pads with zeros, so the longer files begin with a whole valid map and are still
    // refused.
    wrong.resize(size, 0);
    dir.Write("data/bad.dat", wrong);
    EXPECT_EQ(LoadMap(DosPath(dir, "data\\bad.dat")).status(), Status::Corrupt);
  }
  EXPECT_EQ(MapDataFileName("cave"), "data\\cave.dat");
  // A missing map has its own status, apart from Corrupt, and is not read as an empty map.
  EXPECT_EQ(LoadMap(DosPath(dir, MapDataFileName("cave"))).status(), Status::FileNotFound);
}

TEST(MapData, SavingWritesThe576CellsInOrderOrNothing) {
  TempDir dir;
  dir.MakeDir("data");
  std::string path = DosPath(dir, "data\\cave.dat");
  std::vector<MapCell> cells = ForeignMap(20);
  ASSERT_EQ(SaveMap(path, cells), Status::Ok);
  EXPECT_EQ(dir.Read("data/cave.dat"), JoinedBytes(cells));

  // 575 cells are refused, and the check after it shows that the file on disk was not touched.
  std::vector<MapCell> tooFew(cells.begin(), cells.end() - 1);
  EXPECT_EQ(SaveMap(path, tooFew), Status::BadArgument);
  EXPECT_EQ(dir.Read("data/cave.dat"), JoinedBytes(cells));

  // The limit of 8192 bytes stops the 48384 byte map part way; the other seed makes the new map
  // differ from the old one.
  int code = test::InChildWithFileSizeLimit(
      8192, [&] { return SaveMap(path, ForeignMap(30)) == Status::DiskFull ? 0 : 1; });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(dir.Read("data/cave.dat"), JoinedBytes(cells)) << "a failed save keeps the old map";
}

TEST(MapData, CellsAreFoundByPosition) {
  std::vector<MapCell> cells(kMapCellCount);
  for (int row = 0; row < kMapRows; ++row) {
    for (int column = 0; column < kMapColumns; ++column) {
      // Each cell gets the position of its own column and row, so a lookup by position must lead
      // back to its index.
      cells[MapCellIndex(column, row)].SetPosition(MapCellPosition(column, row));
    }
  }
  // Cells run row by row with 24 to a row: 2 * 24 + 5 = 53.
  EXPECT_EQ(MapCellIndex(5, 2), 53u);
  EXPECT_EQ(FindCellByPosition(cells, MapCellPosition(23, 7)), MapCellIndex(23, 7));
  // No cell was given 2400, and the answer is then no index at all.
  EXPECT_EQ(FindCellByPosition(cells, 2400), std::nullopt);
}

// One expected row of the table of kinds. Where drawnBySysop is true, attribute and characters are
// fillers that the test does not look at.
struct KindRow {
  std::uint8_t value;
  char key;
  std::string_view name;
  bool drawnBySysop;
  std::uint8_t attribute;
  std::array<std::uint8_t, 3> characters;
};

// Every kind as the map files define it: its value, the map editor's key,
// the name shown and the standard look (attribute, then three code page
// 437 characters).
constexpr std::array<KindRow, 14> kKindRows{{
    {0, 'T', "Town       ", false, 4, {0x20, 0x2A, 0x20}},
    {1, 'E', "Script File", false, 10, {0x9D, 0x9D, 0x9D}},
    {2, 'R', "Road       ", false, 7, {0x20, 0xFA, 0x20}},
    {3, 'F', "Forest     ", false, 10, {0x9D, 0x9D, 0x9D}},
    {4, 'M', "Mountain   ", false, 6, {0x5E, 0x5E, 0x5E}},
    {5, 'W', "Water      ", false, 1, {0xF7, 0xF7, 0xF7}},
    {6, 'B', "Bridge     ", false, 2, {0xC6, 0xCD, 0xB5}},
    {7, 'A', "Arena      ", false, 13, {0xD6, 0xC1, 0xB7}},
    {8, 'I', "Inter-BBS  ", false, 6, {0xDA, 0xEA, 0xBF}},
    {9, 'N', "Another Map", true, 0, {}},
    {10, 'S', "Start Point", false, 10, {0x9D, 0x9D, 0x9D}},
    {11, '1', "Door       ", true, 0, {}},
    {12, '0', "Wall       ", true, 0, {}},
    {13, 'D', "Dungeon    ", false, 15, {0x20, 0x20, 0x20}},
}};

TEST(CellKinds, EachKindHasItsKeyItsNameAndALookUnlessTheSysopDrawsIt) {
  ASSERT_EQ(kCellKinds.size(), kKindRows.size());
  std::set<char> keys;
  for (const KindRow& row : kKindRows) {
    SCOPED_TRACE(row.name);
    const CellKindInfo* info = FindCellKind(static_cast<CellKind>(row.value));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(static_cast<int>(info->kind), row.value);
    EXPECT_EQ(info->editorKey, row.key);
    EXPECT_EQ(info->name, row.name);
    EXPECT_EQ(info->name.size(), 11u);
    EXPECT_TRUE(keys.insert(info->editorKey).second) << "keys are unique";
    // Both lookups must return the same pointer, that is, the same entry and not an equal copy.
    EXPECT_EQ(FindCellKindByKey(row.key), info);
    if (row.drawnBySysop) {
      EXPECT_FALSE(info->standardLook.has_value());
      // There is no look to compare here, and reading the empty optional below would be undefined.
      continue;
    }
    ASSERT_TRUE(info->standardLook.has_value());
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ((*info->standardLook)[i].attribute, row.attribute) << "glyph " << i;
      EXPECT_EQ((*info->standardLook)[i].character, row.characters[i]) << "glyph " << i;
    }
  }
  // Forest, ScriptFile and StartPoint share one look, so a kind cannot be told from its glyphs.
  const CellLook forest = *FindCellKind(CellKind::Forest)->standardLook;
  EXPECT_EQ(forest, UniformLook(10, 0x9D, 0x9D, 0x9D));
  EXPECT_EQ(*FindCellKind(CellKind::ScriptFile)->standardLook, forest);
  EXPECT_EQ(*FindCellKind(CellKind::StartPoint)->standardLook, forest);
  // The kinds end at 13; the first value past them gives null.
  EXPECT_EQ(FindCellKind(static_cast<CellKind>(14)), nullptr);
  EXPECT_EQ(FindCellKindByKey('t'), nullptr) << "the editor upper-cases keys first";
}

}  // namespace
}  // namespace kv
