// The files of a game directory, one after another: settings, the screen
// library, the world, the characters, monsters and catalogues, and the
// inter-BBS setup.
#include "check/game_dir_check.h"

#include <set>

#include "check/game_files.h"
#include "check/league_checks.h"
#include "check/map_checks.h"
#include "check/record_checks.h"
#include "common/game_file_names.h"
#include "platform/file_ops.h"

namespace kv {
namespace {

// The game settings; answers whether the inter-BBS switch is on.
bool CheckSettingsFile(const GameFiles& files) {
  // A settings file that can't be read, or that yields no record, counts as the inter-BBS switch
  // being off.
  auto bytes = files.Read(kGameSettingsFile, Presence::Noted,
                          "the game settings; karnedit makes them with their defaults");
  if (!bytes) return false;
  const Place place = files.At(kGameSettingsFile);
  std::optional<GameSettings> settings = OnlyRecord<GameSettings>(place, *bytes);
  if (!settings) return false;
  CheckGameSettings(place.Record(0), *settings);
  return settings->InterBbsEnabled();
}

void CheckNodeFile(const GameFiles& files) {
  auto bytes = files.Read(kNodeSettingsFile, Presence::Noted,
                          "the door setup of each node; karnedit's node setup makes it");
  if (!bytes) return;
  const Place place = files.At(kNodeSettingsFile);
  const std::size_t expected = static_cast<std::size_t>(kNodeFileRecords) * NodeRecord::kSize;
  // Catches a file of whole records but the wrong number of them: 212 bytes is two records of 106,
  // not 256. An empty file lands here too, as 0 is a multiple of any size. A size that isn't a
  // multiple is left to WholeRecords.
  if (bytes->size() != expected && bytes->size() % NodeRecord::kSize == 0) {
    place.Problem("size", std::to_string(bytes->size()) + " bytes",
                  std::to_string(expected) + " (256 records of 106 bytes)");
  }
  std::vector<NodeRecord> records = WholeRecords<NodeRecord>(place, *bytes);
  // Records are numbered from 0 in the findings, so the first one in the file is `record 0`.
  for (std::size_t n = 0; n < records.size(); ++n) CheckNodeRecord(place.Record(n), records[n]);
}

void CheckScreenLibrary(const GameFiles& files) {
  auto bytes =
      files.Read(kScreenLibraryFile, Presence::Required, "the screen library karnedit draws from");
  if (!bytes) return;
  const Place place = files.At(kScreenLibraryFile);
  std::vector<ScreenRecord> records = WholeRecords<ScreenRecord>(place, *bytes);
  std::set<std::string> names;
  for (std::size_t n = 0; n < records.size(); ++n) {
    CheckScreenRecord(place.Record(n), records[n]);
    // Names are gathered over the whole file first, because the test below is for absence: a name
    // is missing only once no record has it. Order and repeats don't matter to it.
    names.insert(records[n].Name());
  }
  for (std::string_view name : kEditorScreenNames) {
    // This set compares std::string only, so the string_view has to be turned into one for the
    // lookup.
    if (!names.contains(std::string(name))) {
      place.Problem("name", "no screen " + Quoted(name),
                    "every screen the editor asks for (names match exactly)");
    }
  }
}

// Checks a file that is a plain run of equal records. The caller names the Record type, and Check
// is deduced from the function passed, which is called with the Place of each record and the
// record itself. If the read gives no bytes, nothing more is checked.
template <class Record, class Check>
void CheckRecordFile(const GameFiles& files, std::string_view name, Presence presence,
                     std::string_view why, Check check) {
  auto bytes = files.Read(name, presence, why);
  if (!bytes) return;
  const Place place = files.At(name);
  std::vector<Record> records = WholeRecords<Record>(place, *bytes);
  for (std::size_t n = 0; n < records.size(); ++n) check(place.Record(n), records[n]);
}

}  // namespace

// An error comes back only when the directory itself can't be listed. Whatever is wrong with the
// files inside is told in the report, which is then still a successful result.
Expected<CheckReport> CheckGameDirectory(std::string_view directory) {
  // Trailing separators are cut so that the prefix gets exactly one: `game//` becomes `game` and
  // then `game\`. A lone `/` is kept, as cutting it would lose the root.
  std::string dir(directory);
  while (dir.size() > 1 && (dir.back() == '/' || dir.back() == '\\')) dir.pop_back();
  const std::string prefix = dir + "\\";
  // The entries themselves aren't used; the listing only proves that the directory can be read.
  // Without it, a mistyped path would go on to the file checks and look like a game with its files
  // missing.
  if (Expected<std::vector<DirEntry>> entries = FindFiles(prefix + "*.*", attr::AnyFile);
      !entries) {
    return entries.error();
  }
  CheckReport report;
  const GameFiles files(prefix, report);
  // Findings are kept in the order they are added, so the order of these calls is the order of the
  // report. The switch is read first but needed only by the league check at the end.
  const bool interBbs = CheckSettingsFile(files);
  CheckNodeFile(files);
  CheckScreenLibrary(files);
  CheckMaps(files);
  // These three files hold the same record type and share one check; they differ only in how their
  // absence is treated.
  const struct {
    std::string_view name;
    Presence presence;
    std::string_view why;
  } characterFiles[] = {
      {kPlayerFile, Presence::Noted, "the players; the game makes it when the first one plays"},
      {kNpcFile, Presence::Optional, {}},
      {kLeagueFile, Presence::Optional, {}},
  };
  for (const auto& file : characterFiles) {
    CheckRecordFile<CharacterRecord>(files, file.name, file.presence, file.why, CheckCharacter);
  }
  CheckRecordFile<MonsterRecord>(files, kMonsterFile, Presence::Optional, {}, CheckMonster);
  CheckRecordFile<WeaponRecord>(files, kWeaponFile, Presence::Optional, {}, CheckCatalogueWeapon);
  CheckRecordFile<ArmorRecord>(files, kArmorFile, Presence::Optional, {}, CheckCatalogueArmor);
  CheckLeagueSetup(files, interBbs);
  return report;
}

}  // namespace kv
