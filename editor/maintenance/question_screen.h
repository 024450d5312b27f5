// The opening of both end-of-game commands: a clean screen with the text of
// the choice and the question to the sysop, answered with one key.
#pragma once

#include <functional>
#include <span>
#include <string_view>

#include "editor/editor_state.h"

namespace kv {

// Clears the screen, writes `lines` in light grey and then the sysop's first
// name with `question`; reads the answer with `readKey`, echoes it and
// answers it.
char AskOnCleanScreen(EditorState& state, std::span<const std::string_view> lines,
                      std::string_view question, const std::function<char()>& readKey);

}  // namespace kv
