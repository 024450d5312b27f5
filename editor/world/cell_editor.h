// The cell editor (edit_map.cpp) and its pop-up panels, each in its own
// file: the drawing colour, the character sets that F1 to F10 insert from,
// a cell's look, the target map of a cell of kind Another Map, the cell's
// details and the help.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "common/cell_kind.h"
#include "common/map_records.h"
#include "editor/editor_state.h"
#include "editor/world/map_session.h"

namespace kv {

// The cross-hair over the session's map until Escape, which writes the map
// back when something changed.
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

}  // namespace kv
