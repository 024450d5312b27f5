// Writing the sample game directory, file by file, through the file
// operations of common/ and the platform's file services.
#include "sample/sample_game.h"

#include <functional>

#include "common/character_file.h"
#include "common/game_file_names.h"
#include "common/game_settings.h"
#include "common/interbbs_settings.h"
#include "common/item_catalogue.h"
#include "common/map_files.h"
#include "platform/file_ops.h"

namespace kv {
namespace {

constexpr std::array<std::string_view, 5> kDirectories = {"data", "screens", "outbound", "inbound",
                                                          "netmail"};

GameSettings SampleSettings() {
  GameSettings settings = DefaultGameSettings();
  settings.SetBbsName("Karnveld Sample BBS");
  settings.SetSysopFirstName("Sam");
  settings.SetSysopLastName("Sysop");
  settings.SetPlaysPerDay(5);
  settings.SetInterBbsEnabled(true);
  return settings;
}

// The league setup of BBS 01 of the nodelist: packets arrive in inbound\,
// netmail is written to netmail\. Both lie in the game directory and are
// named relative to it (the programs run there), so the names stay short
// wherever the directory is.
InterBbsSettings SampleInterBbs() {
  InterBbsSettings settings;
  settings.SetInboundDir("INBOUND\\");
  settings.SetOutboundDir("NETMAIL\\");
  settings.SetLeagueId("KV");
  settings.SetNodeId("01");
  settings.SetMailerType(kMailerFrontDoor);
  return settings;
}

std::vector<std::uint8_t> MonsterFileBytes() {
  std::vector<std::uint8_t> bytes;
  for (const MonsterRecord& monster : SampleMonsters()) {
    bytes.insert(bytes.end(), monster.Bytes().begin(), monster.Bytes().end());
  }
  return bytes;
}

// The bytes of a text file as they stand in memory.
std::span<const std::uint8_t> TextBytes(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The directory and every missing one on the way to it (an existing one is
// FileExists, as for a single directory).
Status MakeDirectories(const std::string& dir) {
  for (std::size_t at = dir.find_first_of("/\\", 1); at != std::string::npos;
       at = dir.find_first_of("/\\", at + 1)) {
    if (Status made = MakeDirectory(dir.substr(0, at));
        made != Status::Ok && made != Status::FileExists) {
      return made;
    }
  }
  return MakeDirectory(dir);
}

}  // namespace

Expected<void> MakeSampleGame(std::string_view directory, std::string_view screenLibrary) {
  std::string dir(directory);
  while (dir.size() > 1 && (dir.back() == '/' || dir.back() == '\\')) dir.pop_back();
  const std::string prefix = dir + "\\";
  // Read before anything is made, so that a wrong library leaves the
  // directory as it was and the same command with the right one works.
  auto library = ReadWholeFile(screenLibrary);
  if (!library) return FileError{Doing::Reading, std::string(screenLibrary), library.status()};
  // An existing directory is taken when it is empty (the search below).
  if (Status made = MakeDirectories(dir); made != Status::Ok && made != Status::FileExists) {
    return FileError{Doing::Creating, dir, made};
  }
  auto present = FindFiles(prefix + "*.*", attr::AnyFile);
  if (!present) return FileError{Doing::Reading, dir, present.status()};
  if (!present->empty()) return FileError{Doing::Creating, dir, Status::FileExists};
  for (std::string_view name : kDirectories) {
    if (Status status = MakeDirectory(prefix + std::string(name)); status != Status::Ok) {
      return FileError{Doing::Creating, prefix + std::string(name), status};
    }
  }
  const std::vector<MapCell> mainMap = SampleMainMap();
  MapListEntry caves;
  caves.SetReferenceName("Deep Caves");
  caves.SetFileName("caves");
  const std::vector<MapListEntry> mapList = {MainMapListEntry(), caves};
  const std::vector<CharacterRecord> players = SamplePlayers();
  const std::vector<CharacterRecord> nonPlayers = SampleNonPlayers();
  const std::vector<WeaponRecord> weapons = SampleWeapons();
  const std::vector<ArmorRecord> armors = SampleArmors();
  const std::string nodelist = SampleNodelist();
  const std::vector<std::uint8_t> monsters = MonsterFileBytes();
  const std::vector<SampleScript> scripts = SampleScripts();

  struct Step {
    std::string file;
    std::function<Status(const std::string&)> write;
  };
  std::vector<Step> steps = {
      {std::string(kScreenLibraryFile),
       [&](const std::string& path) { return WriteWholeFile(path, *library); }},
      {std::string(kMainMapFile), [&](const std::string& path) { return SaveMap(path, mainMap); }},
      {MapDataFileName("caves"),
       [&](const std::string& path) { return SaveMap(path, SampleCaveMap(mainMap)); }},
      {std::string(kMapListFile),
       [&](const std::string& path) { return SaveMapList(path, mapList); }},
      {std::string(kPlayerFile),
       [&](const std::string& path) { return SaveCharacters(path, players); }},
      {std::string(kNpcFile),
       [&](const std::string& path) { return SaveCharacters(path, nonPlayers); }},
      {std::string(kMonsterFile),
       [&](const std::string& path) { return WriteWholeFile(path, monsters); }},
      {std::string(kWeaponFile),
       [&](const std::string& path) { return SaveWeaponCatalogue(path, weapons); }},
      {std::string(kArmorFile),
       [&](const std::string& path) { return SaveArmorCatalogue(path, armors); }},
      {std::string(kGameSettingsFile),
       [&](const std::string& path) { return SaveGameSettings(path, SampleSettings()); }},
      {std::string(kInterBbsFile),
       [&](const std::string& path) { return SaveInterBbsSettings(path, SampleInterBbs()); }},
      {"NODELIST.KVD",
       [&](const std::string& path) { return WriteWholeFile(path, TextBytes(nodelist)); }},
  };
  for (const SampleScript& script : scripts) {
    steps.push_back({script.name + ".TXT", [&script](const std::string& path) {
                       return WriteWholeFile(path, TextBytes(script.source));
                     }});
    steps.push_back({script.name + ".SCR", [&script](const std::string& path) {
                       return WriteWholeFile(path, script.compiled);
                     }});
  }
  for (const SampleTown& town : SampleTowns()) {
    steps.push_back({TownFileName(town.linkName), [record = town.record](const std::string& path) {
                       return SaveTown(path, record);
                     }});
  }
  for (const Step& step : steps) {
    std::string path = prefix + step.file;
    if (Status status = step.write(path); status != Status::Ok) {
      return FileError{Doing::Writing, path, status};
    }
  }
  return {};
}

}  // namespace kv
