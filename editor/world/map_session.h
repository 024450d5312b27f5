// The map being worked on, from choosing it in the map list to the return
// to the map editor's menu: the list, the chosen map and its cells, and
// loading and drawing it (load_map.cpp, draw_map.cpp). The cell editor
// changes cells in memory and writes the map back whole when the sysop
// leaves the grid, and only when something changed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/map_records.h"
#include "editor/editor_state.h"

namespace kv {

// The map list, the chosen map and its cells.
struct MapSession {
  std::vector<MapListEntry> list;
  std::vector<std::uint8_t> listTrailing;  // the bytes after the list's last whole entry, kept
  std::string fileName;                    // the chosen map's FileName
  std::vector<MapCell> cells;
  bool modified = false;
};

enum class MapPurpose : std::uint8_t { Display, Editing };

// Reads the chosen map into the session, or offers to create a missing one
// from the template data\map.dat filled with dungeon or forest. A corrupt
// main map, and a missing or corrupt template, end the program; another
// corrupt or unreadable map is reported. False: no map.
bool LoadMap(EditorState& state, MapSession& session);

// The "MAP" screen with the column and row numbers and the 24 x 24 cells.
// For display it waits for a key; for editing it adds the help hint and
// parks the cursor, hidden, at column 79, row 2.
void DrawMap(EditorState& state, const std::vector<MapCell>& cells, MapPurpose purpose);

}  // namespace kv
