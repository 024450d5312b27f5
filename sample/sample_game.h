// A sample game directory, made from the record layouts of common/: the
// screen library, a hand-drawn main map (also the template of new maps)
// and a second map with the map list, two scripts, three towns, players and non-player
// characters, monsters, weapon and armour catalogues, the game and
// inter-BBS settings, a nodelist of three BBSes, and the screens\,
// outbound\, inbound\ and netmail\ directories.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/character_record.h"
#include "common/item_records.h"
#include "common/map_records.h"
#include "common/monster_record.h"
#include "common/town_record.h"
#include "platform/file_error.h"
#include "platform/status.h"

namespace kv {

// Makes the sample in `directory` (a host or DOS-style path, created when
// missing), copying the screen library from `screenLibrary`. A directory
// that already holds files is left alone (FileExists), so no game is ever
// overwritten. Answers the first failure, if any.
Expected<void> MakeSampleGame(std::string_view directory, std::string_view screenLibrary);

// A script of the sample: its source NAME.TXT (DOS line ends) and the
// compiled NAME.SCR that lorecomp makes of it, both in the game directory.
struct SampleScript {
  std::string name;
  std::string source;
  std::vector<std::uint8_t> compiled;
};

// A town of the main map and its record.
struct SampleTown {
  std::string linkName;
  TownRecord record;
};

// The parts of the sample, each built from its table.
std::vector<MapCell> SampleMainMap();
std::vector<SampleTown> SampleTowns();
std::vector<MapCell> SampleCaveMap(const std::vector<MapCell>& mainMap);
std::vector<CharacterRecord> SamplePlayers();
std::vector<CharacterRecord> SampleNonPlayers();
std::vector<MonsterRecord> SampleMonsters();
std::vector<WeaponRecord> SampleWeapons();
std::vector<ArmorRecord> SampleArmors();
std::string SampleNodelist();
std::vector<SampleScript> SampleScripts();

}  // namespace kv
