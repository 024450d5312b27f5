// TownEditor: the records of the towns on the main map. Its menu key is wired; the editing itself
// comes with its own change, and until then the command returns to the menu.
#include "editor/commands.h"

namespace kv {

void TownEditor(EditorState& /*state*/) {}

}  // namespace kv
