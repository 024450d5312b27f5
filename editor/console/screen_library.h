// The screen library: the editor's ready-made text screens (menus, forms,
// the map frame), kept in one read-only file of 8013-byte records. Each
// record holds a screen's name (a PString of 12, compared exactly), its
// 80x25 image and a spare image that the editor never shows. The library
// stays open for the whole run and every search starts at its first record,
// so the first of two records with one name wins.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/record_bytes.h"
#include "platform/file.h"
#include "platform/result.h"
#include "platform/text_screen.h"

namespace kv {

class ScreenRecord : public RecordBytes<8013> {
 public:
  using RecordBytes::RecordBytes;
  static constexpr std::size_t kNameOffset = 0;
  static constexpr std::size_t kImageOffset = 13;
  static constexpr std::size_t kSpareImageOffset = 4013;

  std::string Name() const { return Text<kNameOffset, 12>(); }
  void SetName(std::string_view name) { SetText<kNameOffset, 12>(name); }
  ScreenImage Image() const;
  void SetImage(const ScreenImage& image);
};
static_assert(sizeof(ScreenRecord) == 8013);

class ScreenLibrary {
 public:
  static constexpr std::size_t kRecordSize = ScreenRecord::kSize;

  ScreenLibrary() = default;
  static Result<ScreenLibrary> Open(std::string_view dosPath);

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
