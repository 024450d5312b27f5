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
inline constexpr std::string_view kWeaponFile = "data\\weapon.dat";
inline constexpr std::string_view kArmorFile = "data\\armor.dat";
// The editors form the catalogues' names as the game's own editor did, each
// in its way (all name the same files; a failure line shows the form):
// the weapon editor and the equipment choice GameDirPrefix() +
// "\\data\\weapon.dat", the armour editor GameDirPrefix() + "data\\Armor.dat",
// the equipment choice GameDirPrefix() + "\\data\\armor.dat".
inline constexpr std::string_view kEditedWeaponFile = "\\data\\weapon.dat";
inline constexpr std::string_view kEditedArmorFile = "data\\Armor.dat";
inline constexpr std::string_view kChosenArmorFile = "\\data\\armor.dat";
inline constexpr std::string_view kGameSettingsFile = "karnveld.cfg";
inline constexpr std::string_view kInterBbsFile = "interbbs.cfg";
inline constexpr std::string_view kNodeSettingsFile = "node.cfg";
inline constexpr std::string_view kScreenLibraryFile = "data\\editor.dat";
// The screen library as installed with the toolkit (InstalledDataFile).
inline constexpr std::string_view kInstalledScreenLibrary = "editor.dat";
inline constexpr std::string_view kNodelistFile = "NODELIST.KVD";
// The game's mail file, to which karntool appends the mail of other BBSes,
// and the news files of releases before 1.2.
inline constexpr std::string_view kMailFile = "mail.bbs";
inline constexpr std::string_view kNewNewsFile = "newnews.bbs";
inline constexpr std::string_view kOldNewsFile = "oldnews.bbs";
// Tells the game that an import is running; opened by its bare name.
inline constexpr std::string_view kImportMarkerFile = "KARNVELD.HLT";
// The league score bulletins, in the order karntool writes them.
inline constexpr std::string_view kBulletinFiles[] = {
    "screens\\lscores.ans", "screens\\lscores.asc", "screens\\lscores.html"};
// The locks that keep one editor and one karntool run at a time.
inline constexpr std::string_view kEditorLockFile = "karnedit.lck";
inline constexpr std::string_view kToolLockFile = "karntool.lck";

}  // namespace kv
