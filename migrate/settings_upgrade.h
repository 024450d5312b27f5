// The settings record of releases 1.0 and 1.1 turned into the 134-byte
// record of release 1.5.
#pragma once

#include "common/game_settings.h"
#include "migrate/old_game_settings.h"

namespace kv {

// BbsName to LockedDown carried over byte for byte (texts with whatever
// stands beyond their length), SettingK 5, every later byte zero: the
// reserved bytes, SettingJ, InterBbsEnabled, PlaysPerDay and GameText1 to
// GameText4 (empty).
GameSettings UpgradeSettings(const OldGameSettings& old);

}  // namespace kv
