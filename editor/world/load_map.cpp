// LoadMap: reads the chosen map's 576 cells, or offers to create a missing
// map from the template data\map.dat, every cell filled with dungeon or
// forest while its Position, Text and LinkName stay as in the template.
// A corrupt main map and a missing or corrupt template are fatal stops:
// nothing can be edited or made from them. Another corrupt map is only
// reported, and the sysop goes back to the map editor's menu.
#include <string>

#include "common/game_file_names.h"
#include "common/map_files.h"
#include "common/upper_case.h"
#include "editor/file_failure.h"
#include "editor/world/map_session.h"

namespace kv {
namespace {

constexpr CellLook kDungeonFillLook = UniformLook(kLightGrey, ' ', ' ', ' ');
constexpr CellLook kForestFillLook = UniformLook(kLightGreen, 0x9D, 0x9D, 0x9D);

std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  quoted += text;
  quoted += '"';
  return quoted;
}

// The main map's file is the template of every new map too.
bool IsMainMap(std::string_view fileName) {
  return UpperCase(MapDataFileName(fileName)) == UpperCase(kMainMapFile);
}

// Writes the question, takes the answer from `ask` and echoes it on the
// question's line.
template <class Ask>
char AskAndEcho(EditorState& state, std::string_view question, Ask ask) {
  state.screen.Write(question);
  const char answer = ask();
  state.screen.Write(answer);
  state.screen.WriteLine();
  return answer;
}

// The template's cells, each given the fill's kind and look.
std::vector<MapCell> FilledTemplate(EditorState& state, CellKind fill) {
  Expected<std::vector<MapCell>> cells = LoadMap(state.Path(kMainMapFile));
  if (cells.status() == Status::Corrupt) {
    StopEditor(state.screen, {"FATAL ERROR! Deafult " + Quoted("MAP.DAT") + " is Corrupt!"});
  }
  if (!cells)
    StopEditor(state.screen, {"FATAL ERROR! Deafult " + Quoted("MAP.DAT") + " File not Found!"});
  const CellLook look = fill == CellKind::Dungeon ? kDungeonFillLook : kForestFillLook;
  for (MapCell& cell : *cells) {
    cell.SetKind(fill);
    cell.SetGlyphs(look);
  }
  return std::move(cells).value();
}

}  // namespace

bool LoadMap(EditorState& state, MapSession& session) {
  TextScreen& screen = state.screen;
  screen.ResetWindow();
  screen.SetAttribute(kGreen);
  screen.ClearScreen();
  session.modified = false;
  const std::string path = state.Path(MapDataFileName(session.fileName));
  Expected<std::vector<MapCell>> cells = LoadMap(path);
  if (cells) {
    session.cells = std::move(cells).value();
    return true;
  }
  if (cells.status() == Status::Corrupt && IsMainMap(session.fileName)) {
    StopEditor(screen, {"FATAL ERROR! Deafult " + Quoted(UpperCase(session.fileName + ".DAT")) +
                        " is Corrupt!"});
  }
  if (cells.status() == Status::Corrupt) {
    // Only this map is lost; the others can still be edited.
    screen.WriteLine(FileFailureLine("Cannot use", path, cells.status()));
    screen.WriteLine("A map file holds exactly 576 cells of 84 bytes; this one does not.");
    screen.Write("Press a Key > ");
    WaitForKey(state);
    return false;
  }
  if (cells.status() != Status::FileNotFound && cells.status() != Status::PathNotFound) {
    // There, but not readable: making a new map would replace it.
    screen.WriteLine(FileFailureLine("Cannot read", path, cells.status()));
    screen.Write("Press a Key > ");
    WaitForKey(state);
    return false;
  }
  screen.WriteLine("File not Found " + Quoted(UpperCase(session.fileName + ".dat")));
  if (AskAndEcho(state, "Create New Map {y,n} > ", [&] { return YesNoKey(state); }) == 'N')
    return false;
  screen.WriteLine("Please Enter Fill Character to use for the map");
  screen.WriteLine("(D)ungeon");
  screen.WriteLine("(F)orest");
  const char fill = AskAndEcho(state, "Please Enter Your Selection {D,F} > ",
                               [&] { return MenuKey(state, "DF"); });
  std::vector<MapCell> filled =
      FilledTemplate(state, fill == 'D' ? CellKind::Dungeon : CellKind::Forest);
  if (Status status = SaveMap(path, filled); status != Status::Ok) {
    ReportFailedWrite(state, MapDataFileName(session.fileName), status);
    return false;
  }
  session.cells = std::move(filled);
  return true;
}

}  // namespace kv
