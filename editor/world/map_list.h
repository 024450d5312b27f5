// The map list on the screen (choose_map.cpp, map_list_view.cpp): choosing
// a map, adding and deleting one, and the walk through the list that the
// target map's pick shares.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "common/map_records.h"
#include "editor/editor_state.h"
#include "editor/world/map_session.h"

namespace kv {

// Reads the list into the session and lets the sysop choose a map; when
// editing, Insert adds a map and Delete removes one. Answers the chosen
// map's FileName (also kept in the session), or nothing.
std::optional<std::string> ChooseMap(EditorState& state, MapSession& session, MapPurpose purpose);

// Where the list stands: the first entry of the page shown and the selected
// line of it (1 to 5).
struct MapListPosition {
  std::size_t pageStart = 0;
  int line = 1;
  std::size_t Selected() const { return pageStart + static_cast<std::size_t>(line) - 1; }
};

// The heading, the box and its shadow, drawn over what the screen shows.
void DrawMapListFrame(TextScreen& screen);
// The page at the position inside the box; the window stays over the box's
// inside with the cursor at the start of the selected line.
void ShowMapListPage(TextScreen& screen, const std::vector<MapListEntry>& list,
                     const MapListPosition& position);

// What ended a walk through the list.
enum class MapListKey : std::uint8_t { Enter, Escape, Insert, Delete };

// Walks the shown list with Up and Down until Enter or Escape (or Insert or
// Delete, when they are taken). Enter on a line without an entry is ignored.
MapListKey WalkMapList(EditorState& state, const std::vector<MapListEntry>& list,
                       MapListPosition& position, bool takeInsertAndDelete);

}  // namespace kv
