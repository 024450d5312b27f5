// The cells of kind Another Map lead to a map by its number, its place in
// the map list. Deleting an entry moves every later map up by one place, so
// the cells that lead past it are renumbered in every map file of the list
// to keep leading to the same map; the cells that lead to the deleted entry
// itself are found first, so that the sysop can be told before it goes.
#include <string>

#include "common/game_file_names.h"
#include "common/map_files.h"
#include "common/upper_case.h"
#include "editor/file_failure.h"
#include "editor/world/map_links.h"
#include "editor/world/typed_file_name.h"

namespace kv {
namespace {

// The map number a cell leads to, when it is of kind Another Map and its
// LinkName holds a number.
std::optional<std::int32_t> TargetOf(const MapCell& cell) {
  if (cell.Kind() != CellKind::AnotherMap) return std::nullopt;
  return ParseNumber(cell.LinkName());
}

// The files the list names, each once (letter case aside), in list order.
std::vector<std::string> FilesOf(const std::vector<MapListEntry>& list) {
  std::vector<std::string> files;
  for (const MapListEntry& entry : list) {
    bool seen = false;
    for (const std::string& file : files) seen = seen || SameFileName(file, entry.FileName());
    if (!seen) files.push_back(entry.FileName());
  }
  return files;
}

}  // namespace

LinkSurvey SurveyLinks(EditorState& state, const std::vector<MapListEntry>& list,
                       std::size_t deleted) {
  LinkSurvey survey;
  for (const std::string& file : FilesOf(list)) {
    Expected<std::vector<MapCell>> cells = LoadMap(state.Path(MapDataFileName(file)));
    if (cells.status() == Status::FileNotFound) continue;  // a map not made yet leads nowhere
    if (!cells) {
      survey.unreadable.push_back(
          FileFailureLine("Cannot renumber in", state.Path(MapDataFileName(file)), cells.status()));
      continue;
    }
    for (const MapCell& cell : *cells) {
      if (TargetOf(cell) == static_cast<std::int32_t>(deleted)) {
        survey.toDeleted.push_back({file, cell.Position() / 100, cell.Position() % 100});
      }
    }
  }
  return survey;
}

void RenumberLinks(EditorState& state, const std::vector<MapListEntry>& list, std::size_t deleted,
                   std::string_view droppedFile) {
  for (const std::string& file : FilesOf(list)) {
    if (!droppedFile.empty() && SameFileName(file, droppedFile)) continue;
    const std::string name = MapDataFileName(file);
    Expected<std::vector<MapCell>> cells = LoadMap(state.Path(name));
    if (!cells) continue;  // told in the survey
    bool changed = false;
    for (MapCell& cell : *cells) {
      std::optional<std::int32_t> target = TargetOf(cell);
      if (target && *target > static_cast<std::int32_t>(deleted)) {
        cell.SetLinkName(std::to_string(*target - 1));
        changed = true;
      }
    }
    if (!changed) continue;
    if (Status status = SaveMap(state.Path(name), *cells); status != Status::Ok) {
      ReportFailedWrite(state, name, status);
    }
  }
}

}  // namespace kv
