// The map list, the maps, and the files and maps their cells name.
#include "check/map_checks.h"

#include <charconv>
#include <set>

#include "check/record_checks.h"
#include "common/game_file_names.h"
#include "common/map_files.h"
#include "common/upper_case.h"

namespace kv {
namespace {

// Walks from the map list to each map, and from each map cell to the town file or script it names.
// CheckMaps makes one WorldCheck for the whole list, so its set of checked names spans all the
// maps and a shared file is read and reported once. When the list is missing or empty, the main
// map alone is still checked, as a world of one map. Links to other maps are only compared with
// the length of the list and never followed, so maps that point at each other cause no loop.
constexpr std::size_t kScriptRecordSize = 256;
constexpr std::string_view kScriptExtension = ".SCR";

// The checks that follow references: each town file and script is read
// once however many cells name it.
class WorldCheck {
 public:
  // Keeps a reference to `files`, which must outlive the object. `mapCount` must be at least 1,
  // since the range message subtracts 1 from it; CheckMaps passes 1 or the size of a list that is
  // not empty.
  WorldCheck(const GameFiles& files, std::size_t mapCount) : files_(files), mapCount_(mapCount) {}

  void CheckMap(const std::string& relativeName, std::string_view why) {
    auto bytes = files_.Read(relativeName, Presence::Required, why);
    if (!bytes) return;
    const Place place = files_.At(relativeName);
    // The expected size is 576 * 84 = 48384 bytes. A wrong size does not end the check: the whole
    // records that are there are still looked at. A file of 48400 bytes gets two problems, this
    // one and the 16 bytes over from WholeRecords.
    if (bytes->size() != kMapCellCount * MapCell::kSize) {
      place.Problem("size", std::to_string(bytes->size()) + " bytes",
                    std::to_string(kMapCellCount * MapCell::kSize) + " (576 cells of 84 bytes)");
    }
    std::vector<MapCell> cells = WholeRecords<MapCell>(place, *bytes);
    for (std::size_t index = 0; index < cells.size(); ++index) {
      const Place cell = place.Record(index);
      CheckMapCell(cell, cells[index], index);
      CheckReference(cell, cells[index]);
    }
  }

 private:
  void CheckReference(const Place& cell, const MapCell& record) {
    switch (record.Kind()) {
      case CellKind::Town:
        CheckTownReference(cell, record.LinkName());
        break;
      case CellKind::AnotherMap:
        CheckMapReference(cell, record.LinkName());
        break;
      case CellKind::ScriptFile:
        CheckScriptReference(cell, record.LinkName());
        break;
      default:
        break;
    }
  }

  void CheckTownReference(const Place& cell, const std::string& link) {
    if (link.empty()) {
      cell.Problem("LinkName", "\"\"", "the name of the town's file");
      return;
    }
    const std::string name = TownFileName(link);
    // The name goes in before the read, so a missing town file is told once, for the first cell
    // that names it. Upper-casing makes names that differ only in case one file.
    if (!checked_.insert(UpperCase(name)).second) return;
    auto bytes = files_.Read(name, Presence::Required,
                             "the town file that " + cell.File() + " names in a town cell");
    if (!bytes) return;
    const Place town = files_.At(name);
    if (auto record = OnlyRecord<TownRecord>(town, *bytes)) CheckTown(town.Record(0), *record);
  }

  void CheckMapReference(const Place& cell, const std::string& link) {
    std::size_t number = 0;
    // The whole link must be digits: "3x" stops early, and "-1" or " 3" does not parse at all.
    // With 5 maps, "4" passes and "5" is out of range.
    auto [end, error] = std::from_chars(link.data(), link.data() + link.size(), number);
    if (link.empty() || error != std::errc() || end != link.data() + link.size()) {
      cell.Problem("LinkName", Quoted(link), "a map number in decimal");
    } else if (number >= mapCount_) {
      cell.Problem("LinkName", Quoted(link),
                   "a map number of the map list (0 to " + std::to_string(mapCount_ - 1) + ")");
    }
  }

  void CheckScriptReference(const Place& cell, const std::string& link) {
    if (link.empty()) {
      cell.Problem("LinkName", "\"\"", "the name of a compiled script");
      return;
    }
    const std::string name = link + std::string(kScriptExtension);
    // Towns and scripts share this set, so the key is the full file name with its extension, not
    // the bare link.
    if (!checked_.insert(UpperCase(name)).second) return;
    auto bytes = files_.Read(
        name, Presence::Required,
        "the compiled script that " + cell.File() + " names in a script cell; lorecomp makes it");
    if (!bytes) return;
    const Place script = files_.At(name);
    if (bytes->size() % kScriptRecordSize != 0) {
      script.Problem("size", std::to_string(bytes->size()) + " bytes",
                     "a whole number of 256-byte records");
    }
    // Only whole records are visited: 600 bytes give records 0 and 1, and the last 88 bytes are
    // covered by the size problem above. The first byte of a record is its length.
    for (std::size_t at = 0, line = 0; at + kScriptRecordSize <= bytes->size();
         at += kScriptRecordSize, ++line) {
      if ((*bytes)[at] == 0) {
        script.Record(line).Problem("length", "0", "1 to 255 (a compiled line is never empty)");
      }
    }
  }

  const GameFiles& files_;
  std::size_t mapCount_;
  std::set<std::string> checked_;
};

}  // namespace

void CheckMaps(const GameFiles& files) {
  auto list = files.Read(kMapListFile, Presence::Required, "the map list");
  if (!list) {
    WorldCheck(files, 1).CheckMap(std::string(kMainMapFile), "the main map");
    return;
  }
  const Place place = files.At(kMapListFile);
  std::vector<MapListEntry> entries = WholeRecords<MapListEntry>(place, *list);
  if (entries.empty()) {
    place.Problem("", "no entry", "at least one entry, the main map \"map\"");
    WorldCheck(files, 1).CheckMap(std::string(kMainMapFile), "the main map");
    return;
  }
  // Compared without regard to case; a wrong first entry is a problem, but its map is still
  // checked below.
  if (UpperCase(entries[0].FileName()) != UpperCase(MainMapListEntry().FileName())) {
    place.Record(0).Problem("FileName", Quoted(entries[0].FileName()),
                            Quoted(MainMapListEntry().FileName()) + ", the main map first");
  }
  WorldCheck world(files, entries.size());
  std::set<std::string> mapFiles;
  for (std::size_t index = 0; index < entries.size(); ++index) {
    const Place entry = place.Record(index);
    CheckMapListEntry(entry, entries[index]);
    const std::string fileName = entries[index].FileName();
    if (fileName.empty()) {
      entry.Problem("FileName", "\"\"", "the name of the map's data file");
      continue;
    }
    // A repeated file name skips only the second reading of the map; the list entry itself has
    // already been checked.
    if (!mapFiles.insert(UpperCase(fileName)).second) continue;
    world.CheckMap(MapDataFileName(fileName),
                   "the map data file of map list entry " + std::to_string(index));
  }
}

}  // namespace kv
