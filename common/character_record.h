// One character of the game, player or non-player: a 708-byte record. The
// player file (data\prec.dat), the non-player file (data\npcrec.dat) and the
// league file (data\league.dat) are flat files of these records.
//
// Fields named GameValue*, GameByte*, GameBytes* and the Spare byte of each
// stat belong to the game: the toolkit copies them unchanged and sets them
// only where a command says so. The record's own Links (the last eight
// bytes) carry no data; every writer of this library stores zeros there.
//
// Numbered fields are indexed from 0: spell index 0 is the first spell of
// kSpellNames ("Magic Dart"), stats, brands and item slots likewise. An index
// outside a field reads as 0 (or a zero record) and writes nothing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/item_records.h"
#include "platform/record_bytes.h"

namespace kv {

// The six stats, in their order in the record.
enum class Stat : std::uint8_t {
  Strength,
  Intelligence,
  Wisdom,
  Dexterity,
  Constitution,
  Charisma
};
inline constexpr std::size_t kStatCount = 6;

// The four brands, in their order in the record; league bulletins count the
// set ones as quests.
enum class Brand : std::uint8_t { Sword, Cross, Sceptre, Key };
inline constexpr std::size_t kBrandCount = 4;

inline constexpr std::size_t kSpellCount = 10;
inline constexpr std::size_t kPrayerCount = 10;
inline constexpr std::size_t kSpareItemCount = 3;

// The magic spells and the prayers, by index in SpellSkill and PrayerSkill.
// Each name is at most 20 characters.
inline constexpr std::array<std::string_view, kSpellCount> kSpellNames = {
    "Magic Dart", "Flame Finger", "Invisibility", "Magic Darts", "Identify",
    "Fireball",   "Web",          "Haste",        "Life Steal",  "Death Strike"};
inline constexpr std::array<std::string_view, kPrayerCount> kPrayerNames = {"Cure Light Wounds",
                                                                            "Bless",
                                                                            "Spiritual Fist",
                                                                            "Blind",
                                                                            "Spiritual Armor",
                                                                            "Cure Serious Wounds",
                                                                            "Spiritual Weapon",
                                                                            "Flame Strike",
                                                                            "Heal",
                                                                            "Disintegrate"};

class CharacterRecord : public RecordBytes<708> {
 public:
  using RecordBytes::RecordBytes;

  std::int32_t GameValueA() const { return S32<0>(); }
  void SetGameValueA(std::int32_t value) { SetS32<0>(value); }
  // The BBS user who owns the character, capacity 40; "NPC" for a non-player.
  std::string UserName() const { return Text<4, 40>(); }
  void SetUserName(std::string_view name) { SetText<4, 40>(name); }
  // The thieving skill "Hide In Shadow", the only 16-bit skill.
  std::uint16_t HideInShadow() const { return U16<45>(); }
  void SetHideInShadow(std::uint16_t skill) { SetU16<45>(skill); }
  // The character's name in the game and in league bulletins, capacity 14.
  std::string Alias() const { return Text<47, 14>(); }
  void SetAlias(std::string_view alias) { SetText<47, 14>(alias); }
  std::int32_t GameValueB() const { return S32<62>(); }
  void SetGameValueB(std::int32_t value) { SetS32<62>(value); }
  bool IsAlive() const { return Bool<66>(); }
  void SetIsAlive(bool alive) { SetBool<66>(alive); }
  bool IsFemale() const { return Bool<67>(); }
  void SetIsFemale(bool female) { SetBool<67>(female); }
  // The Karnveld status of the game's final stage.
  bool KarnveldStatus() const { return Bool<68>(); }
  void SetKarnveldStatus(bool status) { SetBool<68>(status); }

  bool HasBrand(Brand brand) const { return U8In<69, kBrandCount>(Index(brand)) != 0; }
  void SetBrand(Brand brand, bool set) { SetU8In<69, kBrandCount>(Index(brand), set ? 1 : 0); }

  // Each stat is a Score byte followed by a Spare byte that only the game reads.
  std::uint8_t StatScore(Stat stat) const { return U8In<73, 2 * kStatCount>(2 * Index(stat)); }
  void SetStatScore(Stat stat, std::uint8_t score) {
    SetU8In<73, 2 * kStatCount>(2 * Index(stat), score);
  }
  std::uint8_t StatSpare(Stat stat) const { return U8In<73, 2 * kStatCount>(2 * Index(stat) + 1); }
  void SetStatSpare(Stat stat, std::uint8_t spare) {
    SetU8In<73, 2 * kStatCount>(2 * Index(stat) + 1, spare);
  }

  std::int16_t HitPoints() const { return S16<85>(); }
  void SetHitPoints(std::int16_t points) { SetS16<85>(points); }
  std::int16_t MaxHitPoints() const { return S16<87>(); }
  void SetMaxHitPoints(std::int16_t points) { SetS16<87>(points); }

  // Skill 0..100 in spell `index` of kSpellNames.
  std::uint8_t SpellSkill(std::size_t index) const { return U8In<89, kSpellCount>(index); }
  void SetSpellSkill(std::size_t index, std::uint8_t skill) {
    SetU8In<89, kSpellCount>(index, skill);
  }
  std::uint8_t BaseMagic() const { return U8<99>(); }
  void SetBaseMagic(std::uint8_t value) { SetU8<99>(value); }
  // Skill 0..100 in prayer `index` of kPrayerNames.
  std::uint8_t PrayerSkill(std::size_t index) const { return U8In<100, kPrayerCount>(index); }
  void SetPrayerSkill(std::size_t index, std::uint8_t skill) {
    SetU8In<100, kPrayerCount>(index, skill);
  }
  std::uint8_t BasePrayer() const { return U8<110>(); }
  void SetBasePrayer(std::uint8_t value) { SetU8<110>(value); }

  // Thieving skills.
  std::uint8_t ReadLanguages() const { return U8<111>(); }
  void SetReadLanguages(std::uint8_t skill) { SetU8<111>(skill); }
  std::uint8_t PickPockets() const { return U8<112>(); }
  void SetPickPockets(std::uint8_t skill) { SetU8<112>(skill); }
  std::uint8_t OpenLocks() const { return U8<113>(); }
  void SetOpenLocks(std::uint8_t skill) { SetU8<113>(skill); }
  std::uint8_t MoveSilently() const { return U8<114>(); }
  void SetMoveSilently(std::uint8_t skill) { SetU8<114>(skill); }
  // "F/R Traps".
  std::uint8_t FindRemoveTraps() const { return U8<115>(); }
  void SetFindRemoveTraps(std::uint8_t skill) { SetU8<115>(skill); }

  // Fighting skills.
  std::uint8_t Slashing() const { return U8<116>(); }
  void SetSlashing(std::uint8_t skill) { SetU8<116>(skill); }
  std::uint8_t Piercing() const { return U8<117>(); }
  void SetPiercing(std::uint8_t skill) { SetU8<117>(skill); }
  std::uint8_t Bludgeoning() const { return U8<118>(); }
  void SetBludgeoning(std::uint8_t skill) { SetU8<118>(skill); }

  // Values edited with the keys E and G of the character editor.
  std::int32_t ValueE() const { return S32<119>(); }
  void SetValueE(std::int32_t value) { SetS32<119>(value); }
  std::int32_t ValueG() const { return S32<123>(); }
  void SetValueG(std::int32_t value) { SetS32<123>(value); }
  std::int32_t GameValueC() const { return S32<127>(); }
  void SetGameValueC(std::int32_t value) { SetS32<127>(value); }

  // The armour worn and the weapon wielded, whole item records. Setting one
  // stores the item with zero Links; reading gives the bytes as they stand.
  ArmorRecord Armor() const { return Embedded<131, ArmorRecord>(); }
  void SetArmor(const ArmorRecord& armor) { SetEmbedded<131>(WithoutLinks(armor)); }
  WeaponRecord Weapon() const { return Embedded<194, WeaponRecord>(); }
  void SetWeapon(const WeaponRecord& weapon) { SetEmbedded<194>(WithoutLinks(weapon)); }

  std::int32_t GameValueD() const { return S32<258>(); }
  void SetGameValueD(std::int32_t value) { SetS32<258>(value); }
  std::uint8_t GameByteA() const { return U8<262>(); }
  void SetGameByteA(std::uint8_t value) { SetU8<262>(value); }
  // Edited with key H.
  std::uint8_t ValueH() const { return U8<263>(); }
  void SetValueH(std::uint8_t value) { SetU8<263>(value); }
  // Marked for deletion: left out when the file is saved, skipped by the
  // league bulletins, purged by the league merge.
  bool Deleted() const { return Bool<264>(); }
  void SetDeleted(bool deleted) { SetBool<264>(deleted); }
  // Edited with key F; the editor's restore sets it from the settings.
  std::uint8_t ValueF() const { return U8<265>(); }
  void SetValueF(std::uint8_t value) { SetU8<265>(value); }
  std::uint8_t MagicPoints() const { return U8<266>(); }
  void SetMagicPoints(std::uint8_t points) { SetU8<266>(points); }
  std::uint8_t PrayerPoints() const { return U8<267>(); }
  void SetPrayerPoints(std::uint8_t points) { SetU8<267>(points); }

  // Items carried, slots 0 to 2; an empty slot holds the "None" item.
  WeaponRecord SpareWeapon(std::size_t slot) const {
    return EmbeddedIn<268, kSpareItemCount, WeaponRecord>(slot);
  }
  void SetSpareWeapon(std::size_t slot, const WeaponRecord& weapon) {
    SetEmbeddedIn<268, kSpareItemCount>(slot, WithoutLinks(weapon));
  }
  ArmorRecord SpareArmor(std::size_t slot) const {
    return EmbeddedIn<460, kSpareItemCount, ArmorRecord>(slot);
  }
  void SetSpareArmor(std::size_t slot, const ArmorRecord& armor) {
    SetEmbeddedIn<460, kSpareItemCount>(slot, WithoutLinks(armor));
  }

  std::uint8_t GameByteB() const { return U8<649>(); }
  void SetGameByteB(std::uint8_t value) { SetU8<649>(value); }
  std::uint8_t GameByteC() const { return U8<650>(); }
  void SetGameByteC(std::uint8_t value) { SetU8<650>(value); }
  std::array<std::uint8_t, 2> GameBytesA() const { return Raw<651, 2>(); }
  void SetGameBytesA(const std::array<std::uint8_t, 2>& bytes) { SetRaw<651>(bytes); }
  std::array<std::uint8_t, 8> GameBytesB() const { return Raw<653, 8>(); }
  void SetGameBytesB(const std::array<std::uint8_t, 8>& bytes) { SetRaw<653>(bytes); }
  std::array<std::uint8_t, 33> GameBytesC() const { return Raw<661, 33>(); }
  void SetGameBytesC(const std::array<std::uint8_t, 33>& bytes) { SetRaw<661>(bytes); }
  // Plays the character has left today.
  std::uint8_t PlaysLeft() const { return U8<694>(); }
  void SetPlaysLeft(std::uint8_t plays) { SetU8<694>(plays); }
  std::uint8_t GameByteD() const { return U8<695>(); }
  void SetGameByteD(std::uint8_t value) { SetU8<695>(value); }
  std::uint8_t GameByteE() const { return U8<696>(); }
  void SetGameByteE(std::uint8_t value) { SetU8<696>(value); }
  // In the league file: the NodeId of the BBS the character plays on,
  // capacity 2.
  std::string HomeNodeId() const { return Text<697, 2>(); }
  void SetHomeNodeId(std::string_view id) { SetText<697, 2>(id); }

  // The eight link bytes at offset 700, as read (not data).
  std::array<std::uint8_t, 8> Links() const { return Raw<700, 8>(); }
  void ClearLinks() { Zero<700, 8>(); }

 private:
  template <class Enum>
  static constexpr std::size_t Index(Enum value) {
    return static_cast<std::size_t>(value);
  }
  template <class Item>
  static Item WithoutLinks(Item item) {
    item.ClearLinks();
    return item;
  }
};
static_assert(sizeof(CharacterRecord) == 708);

}  // namespace kv
