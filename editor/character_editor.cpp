// CharacterEditor: the player or non-player characters. Its menu keys are
// wired; the editing itself comes with its own change, and until then the
// command returns to the menu.
#include "editor/commands.h"

namespace kv {

void CharacterEditor(EditorState& /*state*/, CharacterMode /*mode*/) {}

}  // namespace kv
