// The built-in item tables: 32 weapons and 12 armours that every
// installation knows without a catalogue file. Entry 0 of each is the "None"
// item, which fills empty equipment slots and is the starting value of every
// new catalogue record. New non-player characters are armed from the
// weapon groups and the armour range below.
//
// The tables are never written to a catalogue file as a whole; a missing
// catalogue starts empty.
#pragma once

#include <array>
#include <cstddef>

#include "common/item_records.h"

namespace kv {

inline constexpr std::size_t kDefaultWeaponCount = 32;
inline constexpr std::size_t kDefaultArmorCount = 12;

// Three groups of ten weapons, one per fighting skill, Damage rising from 2
// to 11 in each. Entry 1 ("Fist") stands outside the groups.
inline constexpr std::size_t kFirstBludgeoningWeapon = 2;
inline constexpr std::size_t kFirstSlashingWeapon = 12;
inline constexpr std::size_t kFirstPiercingWeapon = 22;
inline constexpr std::size_t kWeaponGroupSize = 10;

// The armours a new non-player character may wear: "Leather" to "Field Plate".
inline constexpr std::size_t kFirstWornArmor = 2;
inline constexpr std::size_t kWornArmorCount = 9;

// Every entry has SecondName equal to Name, Bonus 0, Deleted 0, zero Links.
const std::array<WeaponRecord, kDefaultWeaponCount>& DefaultWeapons();
const std::array<ArmorRecord, kDefaultArmorCount>& DefaultArmors();

}  // namespace kv
