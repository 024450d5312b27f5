// The inter-BBS setup: interbbs.cfg and the league's nodelist,
// NODELIST.KVD.
#pragma once

#include "check/game_files.h"

namespace kv {

// `enabled` is the game settings' inter-BBS switch: when it is on, both
// files must be there.
void CheckLeagueSetup(const GameFiles& files, bool enabled);

}  // namespace kv
