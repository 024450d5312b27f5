// One screen of the editor's screen library, data\editor.dat: a flat,
// read-only file of 8013-byte ScreenRecords in any order. Each holds a
// screen's name (a PString of 12, compared exactly), its 80x25 image and a
// spare image that the editor never shows.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/record_bytes.h"
#include "platform/text_screen.h"

namespace kv {

class ScreenRecord : public RecordBytes<8013> {
 public:
  using RecordBytes::RecordBytes;
  static constexpr std::size_t kNameOffset = 0;
  static constexpr std::size_t kNameCapacity = 12;
  static constexpr std::size_t kImageOffset = 13;
  static constexpr std::size_t kSpareImageOffset = 4013;

  std::string Name() const { return Text<kNameOffset, kNameCapacity>(); }
  void SetName(std::string_view name) { SetText<kNameOffset, kNameCapacity>(name); }
  ScreenImage Image() const;
  void SetImage(const ScreenImage& image);
};
static_assert(sizeof(ScreenRecord) == 8013);

// The screens the editor asks the library for: the main menu, the game
// settings, the map frame, the towns, the node setup, the two character
// forms and the two item catalogues. A library without one of them stops
// the editor when that screen is wanted.
inline constexpr std::array<std::string_view, 9> kEditorScreenNames = {
    "EDIT", "CONFIG", "MAP", "TOWN", "NODE", "PC", "NPC", "ARMOR", "WEAPON"};

}  // namespace kv
