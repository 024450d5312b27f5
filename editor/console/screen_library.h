// The screen library: the editor's ready-made text screens (menus, forms,
// the map frame), kept in one read-only file of 8013-byte ScreenRecords
// (common/screen_record.h). The library stays open for the whole run and
// every search starts at its first record, so the first of two records with
// one name wins.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/screen_record.h"
#include "platform/file.h"
#include "platform/file_error.h"
#include "platform/text_screen.h"

namespace kv {

class ScreenLibrary {
 public:
  static constexpr std::size_t kRecordSize = ScreenRecord::kSize;

  ScreenLibrary() = default;
  static Expected<ScreenLibrary> Open(std::string_view dosPath);

  // Reads from the first record until one carries the name; false when none
  // does. The current screen is then the last record read (or empty).
  bool Find(std::string_view name);
  const ScreenRecord& Current() const { return current_; }

 private:
  explicit ScreenLibrary(RecordFile file) : file_(std::move(file)) {}
  RecordFile file_;
  ScreenRecord current_;
};

}  // namespace kv
