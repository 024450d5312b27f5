// ShowCellDetails: the cell editor's Enter panel, the kind of the cell
// under the cross-hair in words and the files and texts it names.
#include <array>
#include <string>

#include "common/upper_case.h"
#include "editor/world/cell_editor.h"
#include "editor/world/map_panel.h"

namespace kv {
namespace {

constexpr std::uint8_t kPanelAttribute = kWhite + 16 * kBlue;

// By kind; a door's name depends on its Text.
constexpr std::array<std::string_view, 14> kKindWords = {
    "Town",  "Script File", "Road",        "Forest",         "Mountain", "Water", "Bridge",
    "Arena", "Inter-BBS",   "Another Map", "Starting Point", "",         "Wall",  "Dungeon Area",
};

std::string_view KindWords(const MapCell& cell) {
  if (cell.Kind() == CellKind::Door) return cell.Text() == "LOCKED" ? "Locked DOOR" : "Open DOOR";
  const auto index = static_cast<std::size_t>(cell.Kind());
  return index < kKindWords.size() ? kKindWords[index] : "";
}

}  // namespace

void ShowCellDetails(EditorState& state, const MapCell& cell) {
  TextScreen& screen = state.screen;
  DrawPanel(screen, 4, 10, 72, 5, kPanelAttribute);
  screen.SetAttribute(kPanelAttribute);
  WriteAt(screen, 5, 11, "Object:");
  WriteAt(screen, 13, 11, KindWords(cell));
  switch (cell.Kind()) {
    case CellKind::Town:
      PutText(screen, 5, 12, "Town Data File : " + UpperCase(cell.LinkName() + ".DAT"),
              kPanelAttribute);
      break;
    case CellKind::ScriptFile:
      PutText(screen, 5, 12, "Script File " + UpperCase(cell.LinkName() + ".dat"), kPanelAttribute);
      PutText(screen, 5, 13, "Type : " + cell.Text(), kPanelAttribute);
      break;
    case CellKind::AnotherMap:
      PutText(screen, 5, 12, cell.Text(), kPanelAttribute);
      break;
    default:
      break;
  }
  WaitForKey(state);
}

}  // namespace kv
