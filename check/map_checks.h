// The world's files: the map list, every map it names, and what map cells
// refer to (town files, other maps, compiled scripts).
#pragma once

#include "check/game_files.h"

namespace kv {

void CheckMaps(const GameFiles& files);

}  // namespace kv
