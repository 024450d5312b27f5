// Reading and rewriting the item catalogues.
#include "common/item_catalogue.h"

#include "common/record_list_file.h"

namespace kv {
namespace {

template <class Item>
Result<std::vector<Item>> LoadCatalogue(std::string_view dosPath) {
  Result<std::vector<Item>> items = ReadRecordList<Item>(dosPath);
  if (items.status() == Status::FileNotFound || items.status() == Status::PathNotFound) {
    return std::vector<Item>{};
  }
  return items;
}

template <class Item>
Status SaveCatalogue(std::string_view dosPath, std::span<const Item> items) {
  return WriteRecordList<Item>(
      dosPath, items, [](const Item& item) { return BelongsInCatalogue(item); },
      [](Item& item) { item.ClearLinks(); });
}

}  // namespace

Result<std::vector<WeaponRecord>> LoadWeaponCatalogue(std::string_view dosPath) {
  return LoadCatalogue<WeaponRecord>(dosPath);
}

Result<std::vector<ArmorRecord>> LoadArmorCatalogue(std::string_view dosPath) {
  return LoadCatalogue<ArmorRecord>(dosPath);
}

bool BelongsInCatalogue(const WeaponRecord& weapon) {
  return !weapon.Deleted() && !weapon.IsNone();
}

bool BelongsInCatalogue(const ArmorRecord& armor) { return !armor.Deleted() && !armor.IsNone(); }

Status SaveWeaponCatalogue(std::string_view dosPath, std::span<const WeaponRecord> weapons) {
  return SaveCatalogue(dosPath, weapons);
}

Status SaveArmorCatalogue(std::string_view dosPath, std::span<const ArmorRecord> armors) {
  return SaveCatalogue(dosPath, armors);
}

}  // namespace kv
