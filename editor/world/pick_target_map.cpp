// PickTargetMap: the map list drawn over the grid, for the target of a cell
// of kind Another Map. Up, Down, Enter and Escape only. A map's number is
// its place in the list from 0, that of the first entry with its FileName.
// The screen's first 24 rows, the cursor and the colour are put back.
#include "editor/world/cell_editor.h"
#include "editor/world/map_list.h"
#include "editor/world/map_panel.h"

namespace kv {

std::optional<std::size_t> PickTargetMap(EditorState& state,
                                         const std::vector<MapListEntry>& list) {
  TextScreen& screen = state.screen;
  const ScreenImage saved = screen.SaveImage();
  const int column = screen.CursorColumn();
  const int row = screen.CursorRow();
  const std::uint8_t attribute = screen.Attribute();
  std::optional<std::size_t> picked;
  {
    TypingCursor cursor(screen);
    DrawMapListFrame(screen);
    screen.SetAttribute(kYellow);
    WriteAt(screen, 20, 10, "Use \x18\x19 keys to Select  [enter] Selects File");
    MapListPosition position;
    ShowMapListPage(screen, list, position);
    if (WalkMapList(state, list, position, false) == MapListKey::Enter) {
      const std::string fileName = list[position.Selected()].FileName();
      for (std::size_t index = 0; index < list.size(); ++index) {
        if (list[index].FileName() == fileName) {
          picked = index;
          break;
        }
      }
    }
  }
  screen.ResetWindow();
  screen.LoadImageTop24(saved);
  screen.GotoXY(column, row);
  screen.SetAttribute(attribute);
  return picked;
}

}  // namespace kv
