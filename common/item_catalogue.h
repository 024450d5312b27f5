// The item catalogues: the weapon file and the armour file, flat files of
// WeaponRecords (64 bytes) and ArmorRecords (63 bytes) without a header, in
// the catalogue's own order.
//
// The callers form the paths, as each names the file its own way
// (GameDirPrefix() + "\\data\\weapon.dat", GameDirPrefix() + "data\\Armor.dat");
// letter case does not matter on reading.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "common/item_records.h"
#include "common/record_list_file.h"
#include "platform/file_error.h"

namespace kv {

// Every whole record of the catalogue, in file order. A missing file (or a
// missing directory on the way) is an empty catalogue; a trailing part of a
// record is not a record. Other failures are answered.
Expected<std::vector<WeaponRecord>> LoadWeaponCatalogue(std::string_view dosPath);
Expected<std::vector<ArmorRecord>> LoadArmorCatalogue(std::string_view dosPath);

// The same for a rewrite: the records and the bytes after the last whole
// one, which the save then writes back.
Expected<RecordList<WeaponRecord>> ReadWeaponCatalogue(std::string_view dosPath);
Expected<RecordList<ArmorRecord>> ReadArmorCatalogue(std::string_view dosPath);

// Whether a record is written to its catalogue: not marked Deleted and not
// named exactly "None".
bool BelongsInCatalogue(const WeaponRecord& weapon);
bool BelongsInCatalogue(const ArmorRecord& armor);

// Replaces the whole catalogue file (creating it when missing) by the records
// that belong in it, in order, with zero Links, and then the trailing bytes.
// An empty list (and no trailing bytes) leaves an empty file. On failure the
// old file stays as it was.
[[nodiscard]] Status SaveWeaponCatalogue(std::string_view dosPath,
                                         std::span<const WeaponRecord> weapons,
                                         std::span<const std::uint8_t> trailing = {});
[[nodiscard]] Status SaveArmorCatalogue(std::string_view dosPath,
                                        std::span<const ArmorRecord> armors,
                                        std::span<const std::uint8_t> trailing = {});

}  // namespace kv
