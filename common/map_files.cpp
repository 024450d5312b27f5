// Reading and rewriting the map list and the map data files.
#include "common/map_files.h"

#include <utility>

#include "common/record_tail.h"
#include "platform/file.h"
#include "platform/file_ops.h"

namespace kv {

std::string MapDataFileName(std::string_view fileName) {
  // For example, "map" gives `data\map.dat`, the main map. The name is joined unchecked, so an
  // empty one gives `data\.dat`.
  return "data\\" + std::string(fileName) + ".dat";
}

Expected<std::vector<MapListEntry>> LoadMapList(std::string_view dosPath) {
  Expected<RecordList<MapListEntry>> file = ReadMapListFile(dosPath);
  // Unlike the item catalogues, a missing list is answered as a failure and not as an empty list.
  if (!file) return file.error();
  return std::move(file->records);
}

Expected<RecordList<MapListEntry>> ReadMapListFile(std::string_view dosPath) {
  Expected<RecordList<MapListEntry>> file = ReadRecordList<MapListEntry>(dosPath);
  if (file) {
    // A mark left in the file would otherwise make the next SaveMapList drop the entry.
    for (MapListEntry& entry : file->records) entry.SetDeleted(false);
  }
  return file;
}

Status SaveMapList(std::string_view dosPath, std::span<const MapListEntry> entries,
                   std::span<const std::uint8_t> trailing) {
  return WriteRecordList<MapListEntry>(
      dosPath, entries, [](const MapListEntry& entry) { return !entry.Deleted(); },
      [](MapListEntry& entry) { entry.SetDeleted(false); }, trailing);
}

Status AppendMapListEntry(std::string_view dosPath, const MapListEntry& entry) {
  Expected<RecordFile> file = RecordFile::Open(dosPath, OpenMode::ReadWrite, MapListEntry::kSize);
  if (!file) return file.status();
  // The caller's entry is const, so the mark is cleared on a copy. An entry marked Deleted is
  // therefore still appended, where SaveMapList would leave it out.
  MapListEntry appended = entry;
  appended.SetDeleted(false);
  if (Status status = AppendKeepingTail(*file, appended.Bytes()); status != Status::Ok) {
    return status;
  }
  return file->Close();
}

Expected<std::vector<MapCell>> LoadMap(std::string_view dosPath) {
  Expected<std::vector<std::uint8_t>> bytes = ReadWholeFile(dosPath);
  if (!bytes) return bytes.error();
  // The length must be exactly 576 * 84 = 48384 bytes; one byte more or less is Corrupt. Callers
  // can thus rely on a full map, the count SaveMap demands.
  if (bytes->size() != kMapCellCount * MapCell::kSize) {
    return FailedTo(Doing::Reading, dosPath, Status::Corrupt);
  }
  return RecordsOf<MapCell>(*bytes);
}

Status SaveMap(std::string_view dosPath, std::span<const MapCell> cells) {
  // Checked before the file is touched: 575 cells, say, would make a file that LoadMap refuses.
  if (cells.size() != kMapCellCount) return Status::BadArgument;
  // Every cell is kept and none altered, as leaving one out would break the fixed length.
  return WriteRecordList<MapCell>(
      dosPath, cells, [](const MapCell&) { return true; }, [](MapCell&) {});
}

std::optional<std::size_t> FindCellByPosition(std::span<const MapCell> cells,
                                              std::int32_t position) {
  // Searches from the front without assuming that cells are sorted by Position; with duplicates
  // the lowest index wins.
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (cells[i].Position() == position) return i;
  }
  return std::nullopt;
}

}  // namespace kv
