// Reading the screen library record by record.
#include "editor/console/screen_library.h"

namespace kv {

Expected<ScreenLibrary> ScreenLibrary::Open(std::string_view dosPath) {
  auto file = RecordFile::Open(dosPath, OpenMode::Read, kRecordSize);
  if (!file) return file.error();
  return ScreenLibrary(std::move(*file));
}

bool ScreenLibrary::Find(std::string_view name) {
  current_.SetName("");
  if (!file_.IsOpen() || file_.Seek(0) != Status::Ok) return false;
  // A torn last record is no record: read into a scratch buffer first.
  ScreenRecord next;
  while (current_.Name() != name) {
    if (file_.ReadNext(next.Bytes()) != Status::Ok) break;
    current_ = next;
  }
  return current_.Name() == name;
}

}  // namespace kv
