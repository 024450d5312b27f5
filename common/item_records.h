// The two kinds of equipment item, weapons and armour, each a fixed-size
// record. The same bytes stand in the item catalogues (weapon.dat,
// armor.dat) and inside every character record, which carries its wielded
// weapon, its worn armour and three spare items of each kind whole.
//
// The two texts of a weapon and of an armour stand in opposite order: a
// weapon's name comes first, an armour's second. `Links` are the eight bytes
// in which a program holding a file as a linked list keeps its links in
// memory; they carry no data, readers ignore them, and writers of this
// toolkit put zeros there (ClearLinks).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/record_bytes.h"

namespace kv {

// The name that stands for "no item": it fills empty equipment slots, and
// the editors never write an item of that name to a catalogue. The test is
// exact; "none" or "NONE" is a real item.
inline constexpr std::string_view kNoneItemName = "None";

// Values of WeaponRecord::Skill: the fighting skill the weapon is used with.
enum class WeaponSkill : std::uint8_t { Bludgeoning = 0, Slashing = 1, Piercing = 2, None = 3 };

// The skill names by value (0 to 3); other values have no name.
inline constexpr std::array<std::string_view, 4> kWeaponSkillNames = {"Bludgeoning", "Slashing",
                                                                      "Piercing", "None"};

// A weapon, 64 bytes.
class WeaponRecord : public RecordBytes<64> {
 public:
  using RecordBytes::RecordBytes;

  // The weapon's name, capacity 25.
  std::string Name() const { return Text<0, 25>(); }
  void SetName(std::string_view name) { SetText<0, 25>(name); }
  // A second text kept with the weapon, capacity 25; the built-in weapons
  // repeat the name here.
  std::string SecondName() const { return Text<26, 25>(); }
  void SetSecondName(std::string_view name) { SetText<26, 25>(name); }
  std::int8_t Damage() const { return S8<52>(); }
  void SetDamage(std::int8_t damage) { SetS8<52>(damage); }
  std::int8_t Bonus() const { return S8<53>(); }
  void SetBonus(std::int8_t bonus) { SetS8<53>(bonus); }
  // A WeaponSkill value as stored; a foreign file may hold any byte here.
  std::uint8_t Skill() const { return U8<54>(); }
  void SetSkill(std::uint8_t skill) { SetU8<54>(skill); }
  void SetSkill(WeaponSkill skill) { SetU8<54>(static_cast<std::uint8_t>(skill)); }
  // Marked for deletion: the editor leaves such a record out of the file.
  bool Deleted() const { return Bool<55>(); }
  void SetDeleted(bool deleted) { SetBool<55>(deleted); }
  // The eight link bytes at offset 56, as read (not data).
  std::array<std::uint8_t, 8> Links() const { return Raw<56, 8>(); }
  void ClearLinks() { Zero<56, 8>(); }

  // True when the name is exactly "None": the record stands for no weapon.
  bool IsNone() const { return Name() == kNoneItemName; }
};
static_assert(sizeof(WeaponRecord) == 64);

// An armour, 63 bytes.
class ArmorRecord : public RecordBytes<63> {
 public:
  using RecordBytes::RecordBytes;

  // A second text kept with the armour, capacity 25; the built-in armours
  // repeat the name here. Only Name decides whether the armour is "None".
  std::string SecondName() const { return Text<0, 25>(); }
  void SetSecondName(std::string_view name) { SetText<0, 25>(name); }
  // The armour's name, capacity 25.
  std::string Name() const { return Text<26, 25>(); }
  void SetName(std::string_view name) { SetText<26, 25>(name); }
  std::int8_t Absorption() const { return S8<52>(); }
  void SetAbsorption(std::int8_t absorption) { SetS8<52>(absorption); }
  std::int8_t Bonus() const { return S8<53>(); }
  void SetBonus(std::int8_t bonus) { SetS8<53>(bonus); }
  bool Deleted() const { return Bool<54>(); }
  void SetDeleted(bool deleted) { SetBool<54>(deleted); }
  // The eight link bytes at offset 55, as read (not data).
  std::array<std::uint8_t, 8> Links() const { return Raw<55, 8>(); }
  void ClearLinks() { Zero<55, 8>(); }

  // True when the name is exactly "None": the record stands for no armour.
  bool IsNone() const { return Name() == kNoneItemName; }
};
static_assert(sizeof(ArmorRecord) == 63);

}  // namespace kv
