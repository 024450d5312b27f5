// The cells that lead to other maps (map_links.cpp): what deleting a map
// from the list meets in the other maps, and the renumbering of the links
// once it is gone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/map_records.h"
#include "editor/editor_state.h"

namespace kv {

// A cell of kind Another Map: its map's file and its column and row.
struct MapLink {
  std::string fileName;
  std::int32_t column;
  std::int32_t row;
};

// What deleting entry `deleted` of the list meets in the map files the
// list names: the cells that lead to it, and the files that cannot be read
// (each as a line naming it and why). A map file not made yet has no cells.
struct LinkSurvey {
  std::vector<MapLink> toDeleted;
  std::vector<std::string> unreadable;
};
LinkSurvey SurveyLinks(EditorState& state, const std::vector<MapListEntry>& list,
                       std::size_t deleted);

// Once entry `deleted` is gone from the list file: every cell of kind
// Another Map that leads past it, in every map file the list named, leads
// to a number one lower, which is the same map. The file `droppedFile` (if
// any) is about to be deleted and is left alone. A file that cannot be read
// is skipped; one that cannot be written is told.
void RenumberLinks(EditorState& state, const std::vector<MapListEntry>& list, std::size_t deleted,
                   std::string_view droppedFile);

}  // namespace kv
