// WeaponEditor: the weapon catalogue. Its menu key is wired; the editing itself comes
// with its own change, and until then the command returns to the menu.
#include "editor/commands.h"

namespace kv {

void WeaponEditor(EditorState& /*state*/) {}

}  // namespace kv
