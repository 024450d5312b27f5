// The names of the game's data files, relative to the game directory, as
// the programs form them: GameDirPrefix() + kPlayerFile, or the bare name
// for the files opened relative to the current directory (kInterBbsFile).
// The platform maps them to this host; letter case does not matter for
// files that exist.
#pragma once

#include <string_view>

namespace kv {

inline constexpr std::string_view kPlayerFile = "data\\prec.dat";
inline constexpr std::string_view kNpcFile = "data\\npcrec.dat";
inline constexpr std::string_view kLeagueFile = "data\\league.dat";
inline constexpr std::string_view kMonsterFile = "data\\mrec.dat";
inline constexpr std::string_view kMapListFile = "data\\mapcfg.dat";
// The main map and the template of every new map.
inline constexpr std::string_view kMainMapFile = "data\\map.dat";
// The editors name the catalogues in two ways, both the same file:
// GameDirPrefix() + "\\data\\weapon.dat" and GameDirPrefix() + "data\\Armor.dat".
inline constexpr std::string_view kWeaponFile = "data\\weapon.dat";
inline constexpr std::string_view kArmorFile = "data\\armor.dat";
inline constexpr std::string_view kGameSettingsFile = "karnveld.cfg";
inline constexpr std::string_view kInterBbsFile = "interbbs.cfg";
inline constexpr std::string_view kNodeSettingsFile = "node.cfg";
inline constexpr std::string_view kScreenLibraryFile = "data\\editor.dat";
inline constexpr std::string_view kNodelistFile = "NODELIST.KVD";

}  // namespace kv
