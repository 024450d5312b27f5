// A town's record file: DATA\ + LinkName + .dat under the game directory,
// named by the LinkName of a Town cell of the main map. It holds one
// 106-byte TownRecord as record 0. The nine reserved bytes at offset 26 are
// never read or changed by the toolkit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/file_error.h"
#include "platform/record_bytes.h"

namespace kv {

inline constexpr std::size_t kTownFlagCount = 8;

class TownRecord : public RecordBytes<106> {
 public:
  using RecordBytes::RecordBytes;

  // Capacity 25.
  std::string TownName() const { return Text<0, 25>(); }
  void SetTownName(std::string_view name) { SetText<0, 25>(name); }
  // Capacity 60.
  std::string TownText() const { return Text<35, 60>(); }
  void SetTownText(std::string_view text) { SetText<35, 60>(text); }
  // Switches 0 to 7 (the editor's keys A to H).
  bool TownFlag(std::size_t index) const { return U8In<96, kTownFlagCount>(index) != 0; }
  void SetTownFlag(std::size_t index, bool set) { SetU8In<96, kTownFlagCount>(index, set ? 1 : 0); }
  // 0 to 99 in the editor (keys I and J).
  std::uint8_t TownNumberI() const { return U8<104>(); }
  void SetTownNumberI(std::uint8_t value) { SetU8<104>(value); }
  std::uint8_t TownNumberJ() const { return U8<105>(); }
  void SetTownNumberJ(std::uint8_t value) { SetU8<105>(value); }
};
static_assert(sizeof(TownRecord) == 106);

// The relative name of a town's file: DATA\ + linkName + .dat (an empty
// LinkName gives DATA\.dat).
std::string TownFileName(std::string_view linkName);

// A new town: "DEFAULT", "Dungeon", every switch set, TownNumberI 10 and
// zero bytes everywhere else.
TownRecord NewTownRecord();

// Record 0 of the file. A file shorter than one record is Corrupt; a missing
// one is FileNotFound.
Expected<TownRecord> LoadTown(std::string_view dosPath);

// Writes the record as record 0 of the existing file, in place (a missing
// file is created holding it).
[[nodiscard]] Status SaveTown(std::string_view dosPath, const TownRecord& town);

// Creates the missing file holding the new-town record; FileExists when the
// file is there already, which is then left as it was.
[[nodiscard]] Status CreateTown(std::string_view dosPath);

}  // namespace kv
