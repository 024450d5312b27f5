// MapEditor: the map editor's menu. D shows a map, E hands one to the cell
// editor; both choose the map from the list first and load it (or create it
// from the template). The list and the map are dropped when the step ends.
#include "editor/commands.h"
#include "editor/world/cell_editor.h"
#include "editor/world/map_list.h"
#include "editor/world/map_session.h"

namespace kv {
namespace {

void DrawMapEditorMenu(TextScreen& screen) {
  screen.ResetWindow();
  screen.SetAttribute(kLightGrey);
  screen.ClearScreen();
  screen.SetForeground(kRed);
  screen.Write("                                 Karnveld ");
  screen.SetForeground(kWhite);
  screen.WriteLine("Map Editor");
  screen.Write("\n\r");
  screen.Write("                             ");
  WriteMenuEntry(screen, 'D', ")isplay Map");
  screen.WriteLine();
  screen.Write("                             ");
  WriteMenuEntry(screen, 'E', ")dit object at coordinates");
  screen.WriteLine();
  screen.Write("                             ");
  WriteMenuEntry(screen, 'Q', ")uit");
  screen.GotoXY(1, 24);
  screen.SetForeground(kLightGreen);
  screen.Write("Please Enter Selection ");
  screen.SetForeground(kGreen);
  screen.Write("> ");
}

void RunStep(EditorState& state, MapPurpose purpose) {
  MapSession session;
  if (!ChooseMap(state, session, purpose)) return;
  if (!LoadMap(state, session)) return;
  if (purpose == MapPurpose::Display) {
    DrawMap(state, session.cells, MapPurpose::Display);
  } else {
    EditMap(state, session);
  }
}

}  // namespace

void MapEditor(EditorState& state) {
  for (;;) {
    DrawMapEditorMenu(state.screen);
    const char key = MenuKey(state, "EDQ");
    if (key == 'Q') break;
    RunStep(state, key == 'D' ? MapPurpose::Display : MapPurpose::Editing);
  }
  state.screen.SetAttribute(kLightGrey);
  state.screen.ClearScreen();
}

}  // namespace kv
