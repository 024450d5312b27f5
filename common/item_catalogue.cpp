// Reading and rewriting the item catalogues.
#include "common/item_catalogue.h"

#include <utility>

namespace kv {
namespace {

template <class Item>
Result<RecordList<Item>> ReadCatalogue(std::string_view dosPath) {
  Result<RecordList<Item>> items = ReadRecordList<Item>(dosPath);
  if (items.status() == Status::FileNotFound || items.status() == Status::PathNotFound) {
    return RecordList<Item>{};
  }
  return items;
}

template <class Item>
Result<std::vector<Item>> LoadCatalogue(std::string_view dosPath) {
  Result<RecordList<Item>> items = ReadCatalogue<Item>(dosPath);
  if (!items) return items.status();
  return std::move(items->records);
}

template <class Item>
Status SaveCatalogue(std::string_view dosPath, std::span<const Item> items,
                     std::span<const std::uint8_t> trailing) {
  return WriteRecordList<Item>(
      dosPath, items, [](const Item& item) { return BelongsInCatalogue(item); },
      [](Item& item) { item.ClearLinks(); }, trailing);
}

}  // namespace

Result<std::vector<WeaponRecord>> LoadWeaponCatalogue(std::string_view dosPath) {
  return LoadCatalogue<WeaponRecord>(dosPath);
}

Result<std::vector<ArmorRecord>> LoadArmorCatalogue(std::string_view dosPath) {
  return LoadCatalogue<ArmorRecord>(dosPath);
}

Result<RecordList<WeaponRecord>> ReadWeaponCatalogue(std::string_view dosPath) {
  return ReadCatalogue<WeaponRecord>(dosPath);
}

Result<RecordList<ArmorRecord>> ReadArmorCatalogue(std::string_view dosPath) {
  return ReadCatalogue<ArmorRecord>(dosPath);
}

bool BelongsInCatalogue(const WeaponRecord& weapon) {
  return !weapon.Deleted() && !weapon.IsNone();
}

bool BelongsInCatalogue(const ArmorRecord& armor) { return !armor.Deleted() && !armor.IsNone(); }

Status SaveWeaponCatalogue(std::string_view dosPath, std::span<const WeaponRecord> weapons,
                           std::span<const std::uint8_t> trailing) {
  return SaveCatalogue(dosPath, weapons, trailing);
}

Status SaveArmorCatalogue(std::string_view dosPath, std::span<const ArmorRecord> armors,
                          std::span<const std::uint8_t> trailing) {
  return SaveCatalogue(dosPath, armors, trailing);
}

}  // namespace kv
