// The settings record of releases 1.0 and 1.1: 125 bytes, record 0 of
// karnveld.cfg before the upgrade to release 1.5.
//
// Its first 89 bytes hold the fields BbsName to LockedDown with the widths
// and offsets they still have in GameSettings; the 36 bytes after them belong
// to the old game alone and are not carried over.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "common/record_bytes.h"

namespace kv {

class OldGameSettings : public RecordBytes<125> {
 public:
  using RecordBytes::RecordBytes;

  // BbsName, SysopFirstName, SysopLastName, SettingD, SettingE, SettingF,
  // SettingG, SettingH, AutoMode and LockedDown, as stored.
  static constexpr std::size_t kCarriedOverSize = 89;

  std::span<const std::uint8_t, kCarriedOverSize> CarriedOver() const {
    return Bytes().first<kCarriedOverSize>();
  }
};
static_assert(sizeof(OldGameSettings) == OldGameSettings::kSize);

}  // namespace kv
