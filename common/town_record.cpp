// The new-town record and the operations on a town's file.
#include "common/town_record.h"

#include "common/single_record_file.h"

namespace kv {

std::string TownFileName(std::string_view linkName) {
  // The name goes in unchanged, so CAVE gives DATA\CAVE.dat.
  return "DATA\\" + std::string(linkName) + ".dat";
}

TownRecord NewTownRecord() {
  // The setters below touch only their own fields, so the reserved bytes 26 to 34 keep what the
  // record starts with.
  TownRecord town;
  town.SetTownName("DEFAULT");
  town.SetTownText("Dungeon");
  // Each switch has a byte of its own, which holds 1 when set.
  for (std::size_t i = 0; i < kTownFlagCount; ++i) town.SetTownFlag(i, true);
  town.SetTownNumberI(10);
  town.SetTownNumberJ(0);
  return town;
}

Expected<TownRecord> LoadTown(std::string_view dosPath) {
  return ReadRecordZero<TownRecord>(dosPath);
}

Status SaveTown(std::string_view dosPath, const TownRecord& town) {
  return WriteRecordZero(dosPath, town);
}

Status CreateTown(std::string_view dosPath) { return CreateRecordFile(dosPath, NewTownRecord()); }

}  // namespace kv
