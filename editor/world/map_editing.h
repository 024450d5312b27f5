// What the map editor's steps share: the map being worked on, choosing a
// map from the list, loading or creating it, drawing it, the cell editor
// and its pop-up panels.
//
// The map list and the loaded map live from choosing a map to the return to
// the map editor's menu. The cell editor changes cells in memory and writes
// the map back whole when the sysop leaves the grid, and only when
// something changed.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/cell_kind.h"
#include "common/map_records.h"
#include "editor/editor_state.h"

namespace kv {

// The map list, the chosen map and its cells.
struct MapSession {
  std::vector<MapListEntry> list;
  std::string fileName;  // the chosen map's FileName
  std::vector<MapCell> cells;
  bool modified = false;
};

enum class MapPurpose : std::uint8_t { Display, Editing };

// ---- The map list (choose_map.cpp, map_list_view.cpp) ----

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

// ---- The cells that lead to other maps (map_links.cpp) ----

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
// is skipped; one that cannot be written is told. False when one failed.
bool RenumberLinks(EditorState& state, const std::vector<MapListEntry>& list, std::size_t deleted,
                   std::string_view droppedFile);

// ---- Loading and drawing (load_map.cpp, draw_map.cpp) ----

// Reads the chosen map into the session, or offers to create a missing one
// from the template data\map.dat filled with dungeon or forest. A corrupt
// main map, and a missing or corrupt template, end the program; another
// corrupt or unreadable map is reported. False: no map.
bool LoadMap(EditorState& state, MapSession& session);

// The "MAP" screen with the column and row numbers and the 24 x 24 cells.
// For display it waits for a key; for editing it adds the help hint and
// parks the cursor, hidden, at column 79, row 2.
void DrawMap(EditorState& state, const std::vector<MapCell>& cells, MapPurpose purpose);

// ---- The cell editor (edit_map.cpp and the panels) ----

void EditMap(EditorState& state, MapSession& session);

// The characters that F1 to F10 give, per set.
using CharacterSet = std::array<std::uint8_t, 10>;
inline constexpr int kCharacterSetCount = 15;
using CharacterSets = std::array<CharacterSet, kCharacterSetCount>;

// What looks are drawn with: the colour of typed characters, the set that
// F1 to F10 insert from (1 to 15) and the sets themselves.
struct DrawingTools {
  std::uint8_t drawingColour;
  int currentSet;
  CharacterSets sets;
};
// Colour 15, set 1 and the sets of the fixed table (character_sets.cpp).
DrawingTools StartingDrawingTools();

// Asks for a foreground (0 to 31, 16 up blinking) and a background (0 to 7)
// and sets the drawing colour; an entry that is not a number keeps it.
void ChooseColour(EditorState& state, DrawingTools& tools);
// Shows the sets and moves the current one with 8 and 2 until Enter or Escape.
void ChooseCharacterSet(EditorState& state, DrawingTools& tools);
// Lets the sysop type the three characters of a look, starting from `look`;
// answers the new look.
CellLook EditLook(EditorState& state, DrawingTools& tools, const CellLook& look);
// Lists the maps over the grid for a cell of kind Another Map; answers the
// picked map's number (the first entry with its FileName). The screen's
// first 24 rows, the cursor and the colour are restored.
std::optional<std::size_t> PickTargetMap(EditorState& state, const std::vector<MapListEntry>& list);
// The details of a cell until a key is pressed.
void ShowCellDetails(EditorState& state, const MapCell& cell);
// The keys of the cell editor until Escape is pressed.
void ShowMapHelp(EditorState& state);

// Writes "CLR" at column 77, row 25 in the drawing colour.
void WriteColourSample(TextScreen& screen, std::uint8_t drawingColour);

// ---- Small drawing helpers (map_panel.cpp) ----

enum class FrameLines : std::uint8_t { Single, Double };

// A filled box with a frame, `width` x `height` cells from its top left.
void DrawPanel(TextScreen& screen, int left, int top, int width, int height, std::uint8_t attribute,
               FrameLines lines = FrameLines::Single);
// Writes a text from a data file cell by cell, every byte as its glyph (a
// stray control code in a record must not move the cursor).
void PutText(TextScreen& screen, int column, int row, std::string_view text,
             std::uint8_t attribute);

// Shows the cursor while the sysop types, and hides it again afterwards
// when it was hidden (the cell editor hides it while the cross-hair walks).
class TypingCursor {
 public:
  explicit TypingCursor(TextScreen& screen) : screen_(screen), wasVisible_(screen.CursorVisible()) {
    screen_.ShowCursor();
  }
  ~TypingCursor() {
    if (!wasVisible_) screen_.HideCursor();
  }
  TypingCursor(const TypingCursor&) = delete;
  TypingCursor& operator=(const TypingCursor&) = delete;

 private:
  TextScreen& screen_;
  bool wasVisible_;
};

}  // namespace kv
