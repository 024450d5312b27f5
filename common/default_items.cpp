// The built-in item tables, built once from their rows.
#include "common/default_items.h"

#include <string_view>

namespace kv {
namespace {

// The name views a string literal, so it stays valid for the whole run.
struct WeaponRow {
  std::string_view name;
  std::int8_t damage;
  WeaponSkill skill;
};

constexpr WeaponSkill kB = WeaponSkill::Bludgeoning;
constexpr WeaponSkill kS = WeaponSkill::Slashing;
constexpr WeaponSkill kP = WeaponSkill::Piercing;

// The row number becomes the index in DefaultWeapons, so inserting or moving a row renumbers those
// after it. Damage rises by one per row within a skill: bludgeoning in rows 1 to 11 has damage 1
// to 11, slashing in rows 12 to 21 and piercing in rows 22 to 31 have 2 to 11. A missing row would
// still compile and leave an empty name at the end.
constexpr std::array<WeaponRow, kDefaultWeaponCount> kWeaponRows = {{
    {"None", 0, WeaponSkill::None},
    {"Fist", 1, kB},
    {"Staff", 2, kB},
    {"Hammer", 3, kB},
    {"Belaying Pin", 4, kB},
    {"Bo Stick", 5, kB},
    {"Iron Club", 6, kB},
    {"Lucern Hammer", 7, kB},
    {"Mace", 8, kB},
    {"Flail", 9, kB},
    {"Morning Star", 10, kB},
    {"War Hammer", 11, kB},
    {"Knife", 2, kS},
    {"Dagger", 3, kS},
    {"Hand Axe", 4, kS},
    {"Short Sword", 5, kS},
    {"Scimitar", 6, kS},
    {"Long Sword", 7, kS},
    {"Battle Axe", 8, kS},
    {"Broad Sword", 9, kS},
    {"Great Axe", 10, kS},
    {"Two-Handed Sword", 11, kS},
    {"Dart", 2, kP},
    {"Dirk", 3, kP},
    {"Sai", 4, kP},
    {"Stiletto", 5, kP},
    {"Rapier", 6, kP},
    {"Spear", 7, kP},
    {"Spetum", 8, kP},
    {"Pike", 9, kP},
    {"Fauchard-Fork", 10, kP},
    {"Halberd", 11, kP},
}};

struct ArmorRow {
  std::string_view name;
  std::int8_t absorption;
};

// From row 1 on, absorption is the row number less one: Clothes in row 1 has 0, Full Plate in row
// 11 has 10.
constexpr std::array<ArmorRow, kDefaultArmorCount> kArmorRows = {{
    {"None", 0},
    {"Clothes", 0},
    {"Leather", 1},
    {"Studded Leather", 2},
    {"Ring Mail", 3},
    {"Scale Mail", 4},
    {"Chain Mail", 5},
    {"Banded Mail", 6},
    {"Bronze Plate Mail", 7},
    {"Plate Mail", 8},
    {"Field Plate", 9},
    {"Full Plate", 10},
}};

// The one name of a row fills both name fields; whatever is not set here stays as in a new record.
std::array<WeaponRecord, kDefaultWeaponCount> BuildWeapons() {
  std::array<WeaponRecord, kDefaultWeaponCount> weapons{};
  for (std::size_t i = 0; i < kDefaultWeaponCount; ++i) {
    weapons[i].SetName(kWeaponRows[i].name);
    weapons[i].SetSecondName(kWeaponRows[i].name);
    weapons[i].SetDamage(kWeaponRows[i].damage);
    weapons[i].SetSkill(kWeaponRows[i].skill);
  }
  return weapons;
}

std::array<ArmorRecord, kDefaultArmorCount> BuildArmors() {
  std::array<ArmorRecord, kDefaultArmorCount> armors{};
  for (std::size_t i = 0; i < kDefaultArmorCount; ++i) {
    armors[i].SetName(kArmorRows[i].name);
    armors[i].SetSecondName(kArmorRows[i].name);
    armors[i].SetAbsorption(kArmorRows[i].absorption);
  }
  return armors;
}

}  // namespace

// The table is built on the first call; later calls return the same array, which lives until the
// program ends.
const std::array<WeaponRecord, kDefaultWeaponCount>& DefaultWeapons() {
  static const std::array<WeaponRecord, kDefaultWeaponCount> weapons = BuildWeapons();
  return weapons;
}

const std::array<ArmorRecord, kDefaultArmorCount>& DefaultArmors() {
  static const std::array<ArmorRecord, kDefaultArmorCount> armors = BuildArmors();
  return armors;
}

}  // namespace kv
