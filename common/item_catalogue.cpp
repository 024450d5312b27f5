// Reading and rewriting the item catalogues.
#include "common/item_catalogue.h"

#include <utility>

namespace kv {
namespace {

template <class Item>
Expected<RecordList<Item>> ReadCatalogue(std::string_view dosPath) {
  Expected<RecordList<Item>> items = ReadRecordList<Item>(dosPath);
  // Both statuses give an empty list without trailing bytes. Other failures pass through, so a
  // caller can tell an unreadable catalogue from an empty one before it saves.
  if (items.status() == Status::FileNotFound || items.status() == Status::PathNotFound) {
    return RecordList<Item>{};
  }
  return items;
}

template <class Item>
Expected<std::vector<Item>> LoadCatalogue(std::string_view dosPath) {
  Expected<RecordList<Item>> items = ReadCatalogue<Item>(dosPath);
  if (!items) return items.error();
  // Only the records are handed on and the trailing bytes are dropped. A caller that means to save
  // needs ReadCatalogue's result, or the rewrite loses those bytes.
  return std::move(items->records);
}

template <class Item>
Status SaveCatalogue(std::string_view dosPath, std::span<const Item> items,
                     std::span<const std::uint8_t> trailing) {
  // BelongsInCatalogue is overloaded, so the lambda lets the compiler pick the version for Item.
  return WriteRecordList<Item>(
      dosPath, items, [](const Item& item) { return BelongsInCatalogue(item); },
      [](Item& item) { item.ClearLinks(); }, trailing);
}

}  // namespace

Expected<std::vector<WeaponRecord>> LoadWeaponCatalogue(std::string_view dosPath) {
  return LoadCatalogue<WeaponRecord>(dosPath);
}

Expected<std::vector<ArmorRecord>> LoadArmorCatalogue(std::string_view dosPath) {
  return LoadCatalogue<ArmorRecord>(dosPath);
}

Expected<RecordList<WeaponRecord>> ReadWeaponCatalogue(std::string_view dosPath) {
  return ReadCatalogue<WeaponRecord>(dosPath);
}

Expected<RecordList<ArmorRecord>> ReadArmorCatalogue(std::string_view dosPath) {
  return ReadCatalogue<ArmorRecord>(dosPath);
}

// Either condition alone keeps a weapon out: one marked Deleted whatever its name, and one named
// "None" even when unmarked. A weapon named "none" stays.
bool BelongsInCatalogue(const WeaponRecord& weapon) {
  return !weapon.Deleted() && !weapon.IsNone();
}

// An armour whose SecondName is "None" is still written, since IsNone looks at Name alone.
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
