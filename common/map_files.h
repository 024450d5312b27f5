// The world map files: the map list (data\mapcfg.dat) and the map data
// files (data\ + FileName + .dat), each of exactly 576 cells. All lie under
// the game directory; the callers form the paths:
//   GameDirPrefix() + kMapListFile
//   GameDirPrefix() + MapDataFileName(entry.FileName())
//
// Rewrites of the list and of a map go through the safe whole-file write: a
// failed save leaves the old file as it was and answers the failure.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/map_records.h"
#include "common/record_list_file.h"
#include "platform/file_error.h"

namespace kv {

// The relative name of a map's data file: data\ + fileName + .dat.
std::string MapDataFileName(std::string_view fileName);

// Every whole entry of the list in file order, each with Deleted cleared
// (the mark only lives in memory). A list that cannot be opened answers why.
Expected<std::vector<MapListEntry>> LoadMapList(std::string_view dosPath);

// The same for a rewrite: the entries and the bytes after the last whole
// one, which SaveMapList then writes back.
Expected<RecordList<MapListEntry>> ReadMapListFile(std::string_view dosPath);

// Replaces the whole list (creating it when missing) by the entries not
// marked Deleted, in order, each written with Deleted 0, and then the
// trailing bytes.
[[nodiscard]] Status SaveMapList(std::string_view dosPath, std::span<const MapListEntry> entries,
                                 std::span<const std::uint8_t> trailing = {});

// Appends one entry, with Deleted 0, after the last whole entry of the
// existing list; the bytes that followed it stay behind the new entry.
[[nodiscard]] Status AppendMapListEntry(std::string_view dosPath, const MapListEntry& entry);

// The 576 cells of a map data file in file order. A file whose length is
// not exactly 576 * 84 bytes is Corrupt; one that cannot be opened answers
// why (FileNotFound when it is missing).
Expected<std::vector<MapCell>> LoadMap(std::string_view dosPath);

// Replaces the whole map data file (creating it when missing) by the cells,
// which must be exactly 576 (BadArgument otherwise; nothing is written).
[[nodiscard]] Status SaveMap(std::string_view dosPath, std::span<const MapCell> cells);

// The index of the first cell whose Position is `position`; nothing when no
// cell has it.
std::optional<std::size_t> FindCellByPosition(std::span<const MapCell> cells,
                                              std::int32_t position);

}  // namespace kv
