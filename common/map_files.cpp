// Reading and rewriting the map list and the map data files.
#include "common/map_files.h"

#include "common/record_list_file.h"
#include "platform/file.h"
#include "platform/file_ops.h"

namespace kv {

std::string MapDataFileName(std::string_view fileName) {
  return "data\\" + std::string(fileName) + ".dat";
}

Result<std::vector<MapListEntry>> LoadMapList(std::string_view dosPath) {
  Result<std::vector<MapListEntry>> entries = ReadRecordList<MapListEntry>(dosPath);
  if (entries) {
    for (MapListEntry& entry : *entries) entry.SetDeleted(false);
  }
  return entries;
}

Status SaveMapList(std::string_view dosPath, std::span<const MapListEntry> entries) {
  return WriteRecordList<MapListEntry>(
      dosPath, entries, [](const MapListEntry& entry) { return !entry.Deleted(); },
      [](MapListEntry& entry) { entry.SetDeleted(false); });
}

Status AppendMapListEntry(std::string_view dosPath, const MapListEntry& entry) {
  Result<RecordFile> file = RecordFile::Open(dosPath, OpenMode::ReadWrite, MapListEntry::kSize);
  if (!file) return file.status();
  MapListEntry appended = entry;
  appended.SetDeleted(false);
  if (Status status = file->Append(appended.Bytes()); status != Status::Ok) return status;
  return file->Close();
}

Result<std::vector<MapCell>> LoadMap(std::string_view dosPath) {
  Result<std::vector<std::uint8_t>> bytes = ReadWholeFile(dosPath);
  if (!bytes) return bytes.status();
  if (bytes->size() != kMapCellCount * MapCell::kSize) return Status::Corrupt;
  return RecordsOf<MapCell>(*bytes);
}

Status SaveMap(std::string_view dosPath, std::span<const MapCell> cells) {
  if (cells.size() != kMapCellCount) return Status::BadArgument;
  return WriteRecordList<MapCell>(
      dosPath, cells, [](const MapCell&) { return true; }, [](MapCell&) {});
}

std::optional<std::size_t> FindCellByPosition(std::span<const MapCell> cells,
                                              std::int32_t position) {
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (cells[i].Position() == position) return i;
  }
  return std::nullopt;
}

}  // namespace kv
