// The layout of every record of a shared file as a table of fields: offset,
// width, and how to write and read each through the record's accessors.
// The layout tests check the records against these tables, and the test of
// docs/file-formats.md checks the document against them.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "common/character_record.h"
#include "common/game_settings.h"
#include "common/interbbs_settings.h"
#include "common/item_records.h"
#include "common/mail_record.h"
#include "common/map_records.h"
#include "common/monster_record.h"
#include "common/node_record.h"
#include "common/screen_record.h"
#include "common/town_record.h"
#include "migrate/old_map_cell.h"
#include "msgarea/stored_message_header.h"
#include "tests/common/field_table.h"

namespace kv::test {

// An item with every byte set, Links included, to see what an embedding
// accessor stores.
template <class Item>
Item FullItem(std::uint8_t seed) {
  Item item;
  // Byte i holds seed + i, cut to 8 bits, so neighbouring bytes differ. The bytes are raw: with
  // seed 0x20 the length byte of the first text is 32, above its capacity of 25, and the text
  // reads as 25 characters.
  for (std::size_t i = 0; i < Item::kSize; ++i)
    item.Bytes()[i] = static_cast<std::uint8_t>(seed + i);
  return item;
}

// The bytes an embedded item is stored as: as given, with zero Links.
template <class Item>
std::vector<std::uint8_t> StoredItem(Item item) {
  // The item came by value, so clearing its Links leaves the caller's copy as it was.
  item.ClearLinks();
  return {item.Bytes().begin(), item.Bytes().end()};
}

// Rows for an array of one-byte entries at `offset`, one row per entry.
template <class Record, class Set, class Get>
void AddByteArray(std::vector<Field<Record>>& rows, const std::string& name, std::size_t offset,
                  std::size_t count, std::size_t stride, Set set, Get get) {
  for (std::size_t i = 0; i < count; ++i) {
    // Each entry gets its own value, 0x40, 0x41 and so on, so a setter that hits the wrong index
    // is noticed.
    auto value = static_cast<std::uint8_t>(0x40 + i);
    // The lambdas copy i, value, set and get because the row outlives this loop. Capturing by
    // reference would leave them pointing at dead locals.
    rows.push_back({name + "[" + std::to_string(i) + "]",
                    offset + i * stride,
                    1,
                    {value},
                    [=](Record& r) { set(r, i, value); },
                    [=](const Record& r) { return get(r, i) == value; }});
  }
}

// Rows for the 64 bytes of a weapon. The width of a PText row is its capacity, and the length byte
// in front is extra: Name takes 0 to 25, so SecondName starts at 26 and Damage at 52.
inline std::vector<Field<WeaponRecord>> WeaponRecordLayout() {
  using R = WeaponRecord;
  // Damage and Bonus are given negative values so that a getter that drops the sign fails.
  return std::vector<Field<R>>({
      PText<R>("Name", 0, 25, &R::SetName, &R::Name),
      PText<R>("SecondName", 26, 25, &R::SetSecondName, &R::SecondName),
      Number<R, std::int8_t>("Damage", 52, 1, -3, &R::SetDamage, &R::Damage),
      Number<R, std::int8_t>("Bonus", 53, 1, -7, &R::SetBonus, &R::Bonus),
      Number<R, std::uint8_t>("Skill", 54, 1, 2, &R::SetSkill, &R::Skill),
      Number<R, bool>("Deleted", 55, 1, true, &R::SetDeleted, &R::Deleted),
      Reserved<R>("Links", 56, 8),
  });
}

// Here SecondName comes first and Name sits at 26, the reverse of a weapon. There is no Skill byte
// either, so Deleted is at 54, Links start at 55 and the record is 63 bytes long. Code that treats
// the two kinds of item alike must go through the accessors, not the offsets.
inline std::vector<Field<ArmorRecord>> ArmorRecordLayout() {
  using R = ArmorRecord;
  return std::vector<Field<R>>({
      PText<R>("SecondName", 0, 25, &R::SetSecondName, &R::SecondName),
      PText<R>("Name", 26, 25, &R::SetName, &R::Name),
      Number<R, std::int8_t>("Absorption", 52, 1, -5, &R::SetAbsorption, &R::Absorption),
      Number<R, std::int8_t>("Bonus", 53, 1, 9, &R::SetBonus, &R::Bonus),
      Number<R, bool>("Deleted", 54, 1, true, &R::SetDeleted, &R::Deleted),
      Reserved<R>("Links", 55, 8),
  });
}

// Rows for the 708 bytes of a character, added in order of offset. Plain fields come in batches,
// and arrays and embedded items in loops between them, so a new row belongs at the point where its
// offset falls. Each group ends where the next begins, which gives a quick check after a change.
inline std::vector<Field<CharacterRecord>> CharacterRecordLayout() {
  using R = CharacterRecord;
  using U8 = std::uint8_t;
  // Fields are packed without padding: UserName takes 1 + 40 bytes from offset 4, which puts the
  // two-byte HideInShadow at the odd offset 45.
  std::vector<Field<R>> rows = {
      Number<R, std::int32_t>("GameValueA", 0, 4, 0x0769ABCB, &R::SetGameValueA, &R::GameValueA),
      PText<R>("UserName", 4, 40, &R::SetUserName, &R::UserName),
      Number<R, std::uint16_t>("HideInShadow", 45, 2, 0xA1B2, &R::SetHideInShadow,
                               &R::HideInShadow),
      PText<R>("Alias", 47, 14, &R::SetAlias, &R::Alias),
      Number<R, std::int32_t>("GameValueB", 62, 4, -2, &R::SetGameValueB, &R::GameValueB),
      Number<R, bool>("IsAlive", 66, 1, true, &R::SetIsAlive, &R::IsAlive),
      Number<R, bool>("IsFemale", 67, 1, true, &R::SetIsFemale, &R::IsFemale),
      Number<R, bool>("KarnveldStatus", 68, 1, true, &R::SetKarnveldStatus, &R::KarnveldStatus),
  };
  // One byte per brand from offset 69, with room for four before the stats begin at 73.
  for (std::size_t b = 0; b < kBrandCount; ++b) {
    auto brand = static_cast<Brand>(b);
    rows.push_back({"Brands[" + std::to_string(b) + "]",
                    69 + b,
                    1,
                    {1},
                    [=](R& r) { r.SetBrand(brand, true); },
                    [=](const R& r) { return r.HasBrand(brand); }});
  }
  // Score and Spare alternate, two bytes per stat: Constitution, number 4, has its score at 81 and
  // its spare at 82. Six stats fill 73 to 84, just up to HitPoints.
  for (std::size_t s = 0; s < kStatCount; ++s) {
    auto stat = static_cast<Stat>(s);
    // The two ranges, 0x50 and 0x60 upward, do not overlap, so a score written to the spare byte
    // cannot pass for the right value.
    auto score = static_cast<U8>(0x50 + s);
    auto spare = static_cast<U8>(0x60 + s);
    rows.push_back({"Stats[" + std::to_string(s) + "].Score",
                    73 + 2 * s,
                    1,
                    {score},
                    [=](R& r) { r.SetStatScore(stat, score); },
                    [=](const R& r) { return r.StatScore(stat) == score; }});
    rows.push_back({"Stats[" + std::to_string(s) + "].Spare",
                    74 + 2 * s,
                    1,
                    {spare},
                    [=](R& r) { r.SetStatSpare(stat, spare); },
                    [=](const R& r) { return r.StatSpare(stat) == spare; }});
  }
  // -300 needs both bytes and the sign; a getter that read the field as unsigned would return
  // 65236.
  rows.push_back(
      Number<R, std::int16_t>("HitPoints", 85, 2, -300, &R::SetHitPoints, &R::HitPoints));
  // The two bytes of 0x1234 differ, so storing them in the wrong order fails.
  rows.push_back(Number<R, std::int16_t>("MaxHitPoints", 87, 2, 0x1234, &R::SetMaxHitPoints,
                                         &R::MaxHitPoints));
  // Ten spell skills fill 89 to 98, right before BaseMagic at 99.
  AddByteArray(
      rows, "SpellSkills", 89, kSpellCount, 1,
      [](R& r, std::size_t i, U8 v) { r.SetSpellSkill(i, v); },
      [](const R& r, std::size_t i) { return r.SpellSkill(i); });
  rows.push_back(Number<R, U8>("BaseMagic", 99, 1, 77, &R::SetBaseMagic, &R::BaseMagic));
  // Ten prayer skills fill 100 to 109, followed by BasePrayer at 110. Each base comes after its
  // own list, so BaseMagic stands between the two arrays.
  AddByteArray(
      rows, "PrayerSkills", 100, kPrayerCount, 1,
      [](R& r, std::size_t i, U8 v) { r.SetPrayerSkill(i, v); },
      [](const R& r, std::size_t i) { return r.PrayerSkill(i); });
  // The single bytes from 111 to 118 take the values 11 to 18, so that two neighbours with swapped
  // accessors are told apart.
  std::vector<Field<R>> rest = {
      Number<R, U8>("BasePrayer", 110, 1, 66, &R::SetBasePrayer, &R::BasePrayer),
      Number<R, U8>("ReadLanguages", 111, 1, 11, &R::SetReadLanguages, &R::ReadLanguages),
      Number<R, U8>("PickPockets", 112, 1, 12, &R::SetPickPockets, &R::PickPockets),
      Number<R, U8>("OpenLocks", 113, 1, 13, &R::SetOpenLocks, &R::OpenLocks),
      Number<R, U8>("MoveSilently", 114, 1, 14, &R::SetMoveSilently, &R::MoveSilently),
      Number<R, U8>("FindRemoveTraps", 115, 1, 15, &R::SetFindRemoveTraps, &R::FindRemoveTraps),
      Number<R, U8>("Slashing", 116, 1, 16, &R::SetSlashing, &R::Slashing),
      Number<R, U8>("Piercing", 117, 1, 17, &R::SetPiercing, &R::Piercing),
      Number<R, U8>("Bludgeoning", 118, 1, 18, &R::SetBludgeoning, &R::Bludgeoning),
      Number<R, std::int32_t>("ValueE", 119, 4, -123456789, &R::SetValueE, &R::ValueE),
      Number<R, std::int32_t>("ValueG", 123, 4, 0x11223344, &R::SetValueG, &R::ValueG),
      Number<R, std::int32_t>("GameValueC", 127, 4, 0x55667788, &R::SetGameValueC, &R::GameValueC),
  };
  rows.insert(rows.end(), rest.begin(), rest.end());
  // These items have their Links filled, while the expected bytes come from StoredItem with the
  // Links at zero. The rows therefore demand that the setters clear the Links when they embed an
  // item.
  const ArmorRecord armor = FullItem<ArmorRecord>(0x10);
  const WeaponRecord weapon = FullItem<WeaponRecord>(0x20);
  // The getter compares Name and not the whole item, because the Links read back differ from those
  // given. The 63 bytes from 131 end at 194, where the weapon starts.
  rows.push_back({"Armor", 131, 63, StoredItem(armor), [=](R& r) { r.SetArmor(armor); },
                  [=](const R& r) { return r.Armor().Name() == armor.Name(); }});
  // Damage is byte 52 of the item, so it reads 0x20 + 52 = 84. The weapon takes 64 bytes and ends
  // at 258.
  rows.push_back({"Weapon", 194, 64, StoredItem(weapon), [=](R& r) { r.SetWeapon(weapon); },
                  [=](const R& r) { return r.Weapon().Damage() == weapon.Damage(); }});
  // The vector can be used again because insert copied its rows; the assignment drops the old
  // ones.
  rest = {
      Number<R, std::int32_t>("GameValueD", 258, 4, 1407, &R::SetGameValueD, &R::GameValueD),
      Number<R, U8>("GameByteA", 262, 1, 3, &R::SetGameByteA, &R::GameByteA),
      Number<R, U8>("ValueH", 263, 1, 200, &R::SetValueH, &R::ValueH),
      Number<R, bool>("Deleted", 264, 1, true, &R::SetDeleted, &R::Deleted),
      Number<R, U8>("ValueF", 265, 1, 250, &R::SetValueF, &R::ValueF),
      Number<R, U8>("MagicPoints", 266, 1, 21, &R::SetMagicPoints, &R::MagicPoints),
      Number<R, U8>("PrayerPoints", 267, 1, 22, &R::SetPrayerPoints, &R::PrayerPoints),
  };
  // Must come before the spare items, which start at 268, right after PrayerPoints.
  rows.insert(rows.end(), rest.begin(), rest.end());
  // Slot 2 is at 268 + 128 = 396, and the third weapon ends at 460, where the spare armors begin.
  // The seed changes with the slot, so a setter that ignores the slot number writes the wrong
  // bytes.
  for (std::size_t slot = 0; slot < kSpareItemCount; ++slot) {
    WeaponRecord spare = FullItem<WeaponRecord>(static_cast<std::uint8_t>(0x30 + slot));
    // The lambdas hold copies of slot and spare, since spare lives for one turn of the loop.
    rows.push_back({"SpareWeapons[" + std::to_string(slot) + "]", 268 + 64 * slot, 64,
                    StoredItem(spare), [=](R& r) { r.SetSpareWeapon(slot, spare); },
                    [=](const R& r) { return r.SpareWeapon(slot).Name() == spare.Name(); }});
  }
  // The stride is 63 here, not 64: three armors run from 460 to 648 and GameByteB follows at 649.
  for (std::size_t slot = 0; slot < kSpareItemCount; ++slot) {
    ArmorRecord spare = FullItem<ArmorRecord>(static_cast<std::uint8_t>(0x40 + slot));
    rows.push_back({"SpareArmors[" + std::to_string(slot) + "]", 460 + 63 * slot, 63,
                    StoredItem(spare), [=](R& r) { r.SetSpareArmor(slot, spare); },
                    [=](const R& r) { return r.SpareArmor(slot).Name() == spare.Name(); }});
  }
  // The three blocks use the ranges 0xA1, 0xB1 and 0xC0 upward, so each byte tells which block it
  // belongs to and where.
  std::array<U8, 2> bytesA{0xA1, 0xA2};
  std::array<U8, 8> bytesB{0xB1, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6, 0xB7, 0xB8};
  std::array<U8, 33> bytesC{};
  // Fills 0xC0 to 0xE0, 33 different values.
  for (std::size_t i = 0; i < bytesC.size(); ++i) bytesC[i] = static_cast<U8>(0xC0 + i);
  // The blocks follow one another without a gap: 651 + 2 = 653, 653 + 8 = 661 and 661 + 33 = 694,
  // which is PlaysLeft.
  rest = {
      Number<R, U8>("GameByteB", 649, 1, 0x9B, &R::SetGameByteB, &R::GameByteB),
      Number<R, U8>("GameByteC", 650, 1, 0x9C, &R::SetGameByteC, &R::GameByteC),
      {"GameBytesA",
       651,
       2,
       {bytesA.begin(), bytesA.end()},
       [=](R& r) { r.SetGameBytesA(bytesA); },
       [=](const R& r) { return r.GameBytesA() == bytesA; }},
      {"GameBytesB",
       653,
       8,
       {bytesB.begin(), bytesB.end()},
       [=](R& r) { r.SetGameBytesB(bytesB); },
       [=](const R& r) { return r.GameBytesB() == bytesB; }},
      {"GameBytesC",
       661,
       33,
       {bytesC.begin(), bytesC.end()},
       [=](R& r) { r.SetGameBytesC(bytesC); },
       [=](const R& r) { return r.GameBytesC() == bytesC; }},
      Number<R, U8>("PlaysLeft", 694, 1, 3, &R::SetPlaysLeft, &R::PlaysLeft),
      Number<R, U8>("GameByteD", 695, 1, 0x9D, &R::SetGameByteD, &R::GameByteD),
      Number<R, U8>("GameByteE", 696, 1, 0x9E, &R::SetGameByteE, &R::GameByteE),
      PText<R>("HomeNodeId", 697, 2, &R::SetHomeNodeId, &R::HomeNodeId),
      Reserved<R>("Links", 700, 8),
  };
  rows.insert(rows.end(), rest.begin(), rest.end());
  return rows;
}

// Rows for the 134 bytes of the settings. The reserved rows at 90 and 97 fill the gaps between
// named fields, so the table covers the record from end to end.
inline std::vector<Field<GameSettings>> GameSettingsLayout() {
  using R = GameSettings;
  // PlaysPerDay is tried with 255, which a signed byte would read back as -1. The four game texts
  // take 9 bytes each, length included, from 98 to 133.
  return std::vector<Field<R>>({
      PText<R>("BbsName", 0, 25, &R::SetBbsName, &R::BbsName),
      PText<R>("SysopFirstName", 26, 25, &R::SetSysopFirstName, &R::SysopFirstName),
      PText<R>("SysopLastName", 52, 25, &R::SetSysopLastName, &R::SysopLastName),
      Number<R, bool>("SettingD", 78, 1, true, &R::SetSettingD, &R::SettingD),
      Number<R, std::uint8_t>("SettingE", 79, 1, 0xE0, &R::SetSettingE, &R::SettingE),
      Number<R, std::uint16_t>("SettingF", 80, 2, 0x01F2, &R::SetSettingF, &R::SettingF),
      Number<R, std::int32_t>("SettingG", 82, 4, -77777, &R::SetSettingG, &R::SettingG),
      Number<R, std::uint8_t>("SettingH", 86, 1, 0xA8, &R::SetSettingH, &R::SettingH),
      Number<R, bool>("AutoMode", 87, 1, true, &R::SetAutoMode, &R::AutoMode),
      Number<R, bool>("LockedDown", 88, 1, true, &R::SetLockedDown, &R::LockedDown),
      Number<R, std::uint8_t>("SettingK", 89, 1, 0xAB, &R::SetSettingK, &R::SettingK),
      Reserved<R>("reserved", 90, 4),
      Number<R, bool>("SettingJ", 94, 1, true, &R::SetSettingJ, &R::SettingJ),
      Number<R, bool>("InterBbsEnabled", 95, 1, true, &R::SetInterBbsEnabled, &R::InterBbsEnabled),
      Number<R, std::uint8_t>("PlaysPerDay", 96, 1, 255, &R::SetPlaysPerDay, &R::PlaysPerDay),
      Reserved<R>("reserved", 97, 1),
      PText<R>("GameText1", 98, 8, &R::SetGameText1, &R::GameText1),
      PText<R>("GameText2", 107, 8, &R::SetGameText2, &R::GameText2),
      PText<R>("GameText3", 116, 8, &R::SetGameText3, &R::GameText3),
      PText<R>("GameText4", 125, 8, &R::SetGameText4, &R::GameText4),
  });
}

// The rows up to offset 88 repeat those of GameSettingsLayout, so a change to one of these fields
// must be made in both tables. From 89 on the layouts part: SettingK lives there in GameSettings,
// while here the last 36 bytes, up to a length of 125, have no accessor.
inline std::vector<Field<EarlyGameSettings>> EarlyGameSettingsLayout() {
  using R = EarlyGameSettings;
  return std::vector<Field<R>>({
      PText<R>("BbsName", 0, 25, &R::SetBbsName, &R::BbsName),
      PText<R>("SysopFirstName", 26, 25, &R::SetSysopFirstName, &R::SysopFirstName),
      PText<R>("SysopLastName", 52, 25, &R::SetSysopLastName, &R::SysopLastName),
      Number<R, bool>("SettingD", 78, 1, true, &R::SetSettingD, &R::SettingD),
      Number<R, std::uint8_t>("SettingE", 79, 1, 0xE0, &R::SetSettingE, &R::SettingE),
      Number<R, std::uint16_t>("SettingF", 80, 2, 0x01F2, &R::SetSettingF, &R::SettingF),
      Number<R, std::int32_t>("SettingG", 82, 4, -77777, &R::SetSettingG, &R::SettingG),
      Number<R, std::uint8_t>("SettingH", 86, 1, 0xA8, &R::SetSettingH, &R::SettingH),
      Number<R, bool>("AutoMode", 87, 1, true, &R::SetAutoMode, &R::AutoMode),
      Number<R, bool>("LockedDown", 88, 1, true, &R::SetLockedDown, &R::LockedDown),
      Reserved<R>("not carried over", 89, 36),
  });
}

// Rows for the 44 bytes of a map list entry. Four reserved bytes stand at each end, and FileName
// takes 30 to 38, which puts Deleted at 39.
inline std::vector<Field<MapListEntry>> MapListEntryLayout() {
  using R = MapListEntry;
  return std::vector<Field<R>>({
      Reserved<R>("reserved", 0, 4),
      PText<R>("ReferenceName", 4, 25, &R::SetReferenceName, &R::ReferenceName),
      PText<R>("FileName", 30, 8, &R::SetFileName, &R::FileName),
      Number<R, bool>("Deleted", 39, 1, true, &R::SetDeleted, &R::Deleted),
      Reserved<R>("reserved", 40, 4),
  });
}

inline std::vector<Field<MapCell>> MapCellLayout() {
  using R = MapCell;
  // Six different bytes, so glyphs in the wrong order or swapped halves of a glyph change the
  // stored result.
  const CellLook look{Glyph{1, 2}, Glyph{3, 4}, Glyph{5, 6}};
  // Glyphs is stored like a text, a length byte of 6 and then three pairs, 7 bytes in all. The row
  // is written out by hand so that it can demand that SetGlyphs stores the length as well, which
  // GlyphsLength reads back. The record ends at 84.
  return std::vector<Field<R>>({
      Number<R, std::int32_t>("Position", 0, 4, 2317, &R::SetPosition, &R::Position),
      Number<R, CellKind>("Kind", 4, 1, CellKind::Dungeon, &R::SetKind, &R::Kind),
      PText<R>("Text", 5, 58, &R::SetText, &R::Text),
      {"Glyphs",
       64,
       7,
       {6, 1, 2, 3, 4, 5, 6},
       [=](R& r) { r.SetGlyphs(look); },
       [=](const R& r) { return r.Glyphs() == look && r.GlyphsLength() == 6; }},
      PText<R>("LinkName", 71, 8, &R::SetLinkName, &R::LinkName),
      Reserved<R>("reserved", 80, 4),
  });
}

// Rows for the 106 bytes of a town. TownText takes 35 to 95 with its length byte, so the flags
// start at 96.
inline std::vector<Field<TownRecord>> TownRecordLayout() {
  using R = TownRecord;
  std::vector<Field<R>> rows = {
      PText<R>("TownName", 0, 25, &R::SetTownName, &R::TownName),
      Reserved<R>("reserved", 26, 9),
      PText<R>("TownText", 35, 60, &R::SetTownText, &R::TownText),
  };
  // One byte per flag, with room for eight before TownNumberI at 104. Each row sets its own flag,
  // so the index must reach the right byte.
  for (std::size_t i = 0; i < kTownFlagCount; ++i) {
    rows.push_back({"TownFlags[" + std::to_string(i) + "]",
                    96 + i,
                    1,
                    {1},
                    [=](R& r) { r.SetTownFlag(i, true); },
                    [=](const R& r) { return r.TownFlag(i); }});
  }
  rows.push_back(
      Number<R, std::uint8_t>("TownNumberI", 104, 1, 99, &R::SetTownNumberI, &R::TownNumberI));
  rows.push_back(
      Number<R, std::uint8_t>("TownNumberJ", 105, 1, 42, &R::SetTownNumberJ, &R::TownNumberJ));
  return rows;
}

// Rows for the 204 bytes of a monster. The three texts take 21, 81 and 81 bytes with their
// lengths, which puts the first number at 183.
inline std::vector<Field<MonsterRecord>> MonsterRecordLayout() {
  using R = MonsterRecord;
  using U8 = std::uint8_t;
  // The single bytes hold different values, so a mixed-up minimum and maximum is noticed. 999 does
  // not fit one byte and so tests both bytes of ExpPerHitDie.
  std::vector<Field<R>> rows = {
      PText<R>("MonsterName", 0, 20, &R::SetMonsterName, &R::MonsterName),
      PText<R>("HitText", 21, 80, &R::SetHitText, &R::HitText),
      PText<R>("MissText", 102, 80, &R::SetMissText, &R::MissText),
      Number<R, U8>("HitPercentage", 183, 1, 40, &R::SetHitPercentage, &R::HitPercentage),
      Number<R, U8>("DamageModifier", 184, 1, 7, &R::SetDamageModifier, &R::DamageModifier),
      Number<R, U8>("HitDiceMin", 185, 1, 2, &R::SetHitDiceMin, &R::HitDiceMin),
      Number<R, U8>("HitDiceMax", 186, 1, 9, &R::SetHitDiceMax, &R::HitDiceMax),
      Number<R, U8>("DamageMin", 187, 1, 3, &R::SetDamageMin, &R::DamageMin),
      Number<R, U8>("DamageMax", 188, 1, 8, &R::SetDamageMax, &R::DamageMax),
      Number<R, U8>("AttackCount", 189, 1, 4, &R::SetAttackCount, &R::AttackCount),
      Number<R, std::uint16_t>("ExpPerHitDie", 190, 2, 999, &R::SetExpPerHitDie, &R::ExpPerHitDie),
  };
  // One byte per location from 192, with room for eight before the block at 200.
  for (std::size_t i = 0; i < kMonsterLocationCount; ++i) {
    auto location = static_cast<MonsterLocation>(i);
    rows.push_back({"Locations[" + std::to_string(i) + "]",
                    192 + i,
                    1,
                    {1},
                    [=](R& r) { r.SetLivesIn(location, true); },
                    [=](const R& r) { return r.LivesIn(location); }});
  }
  // Unlike the reserved bytes of other records, these have accessors, so they are written and read
  // back as a block of four.
  const std::array<U8, 4> reserved{0xF1, 0xF2, 0xF3, 0xF4};
  rows.push_back({"MonsterReserved",
                  200,
                  4,
                  {reserved.begin(), reserved.end()},
                  [=](R& r) { r.SetMonsterReserved(reserved); },
                  [=](const R& r) { return r.MonsterReserved() == reserved; }});
  return rows;
}

// Rows for the 167 bytes of these settings. A directory takes 80 bytes with its length and an id
// takes 3, hence the offsets 80, 160, 163 and 166.
inline std::vector<Field<InterBbsSettings>> InterBbsSettingsLayout() {
  using R = InterBbsSettings;
  return std::vector<Field<R>>({
      PText<R>("InboundDir", 0, 79, &R::SetInboundDir, &R::InboundDir),
      PText<R>("OutboundDir", 80, 79, &R::SetOutboundDir, &R::OutboundDir),
      PText<R>("LeagueId", 160, 2, &R::SetLeagueId, &R::LeagueId),
      PText<R>("NodeId", 163, 2, &R::SetNodeId, &R::NodeId),
      Number<R, std::uint8_t>("MailerType", 166, 1, 1, &R::SetMailerType, &R::MailerType),
  });
}

// Rows for the 106 bytes of a node. The record opens with a single byte, so the path has its
// length at 1 and its characters from 2 to 80. CommPort is tried with 255 to show that it is
// unsigned.
inline std::vector<Field<NodeRecord>> NodeRecordLayout() {
  using R = NodeRecord;
  return {
      Number<R, std::uint8_t>("DropFileKind", 0, 1, 4, &R::SetDropFileKind, &R::DropFileKind),
      PText<R>("DropFilePath", 1, 79, &R::SetDropFilePath, &R::DropFilePath),
      Number<R, std::uint8_t>("NodeSettingD", 81, 1, 7, &R::SetNodeSettingD, &R::NodeSettingD),
      Number<R, std::uint8_t>("CommPort", 82, 1, 255, &R::SetCommPort, &R::CommPort),
      PText<R>("NodeHexF", 83, 10, &R::SetNodeHexF, &R::NodeHexF),
      PText<R>("NodeHexG", 94, 10, &R::SetNodeHexG, &R::NodeHexG),
      Number<R, std::uint8_t>("CommKind", 105, 1, 2, &R::SetCommKind, &R::CommKind),
  };
}

// Rows for the 104 bytes of a mail record. MailValue is -40000, which does not fit 16 signed bits,
// so an accessor that handled two bytes would fail.
inline std::vector<Field<MailRecord>> MailRecordLayout() {
  using R = MailRecord;
  return {
      PText<R>("MailName1", 0, 14, &R::SetMailName1, &R::MailName1),
      PText<R>("MailName2", 15, 14, &R::SetMailName2, &R::MailName2),
      PText<R>("MailText", 30, 64, &R::SetMailText, &R::MailText),
      Number<R, std::uint8_t>("MailFlag", 95, 1, 0xF1, &R::SetMailFlag, &R::MailFlag),
      Number<R, std::int32_t>("MailValue", 96, 4, -40000, &R::SetMailValue, &R::MailValue),
      Reserved<R>("MailSpare", 100, 4),
  };
}

// Rows for the 85 bytes of a packet, tested through getters alone. Its texts have the capacities
// of MailName1 and MailText, 14 and 64, but sit at other offsets, because the packet starts with a
// type byte and the value.
inline std::vector<Field<MailPacket>> MailPacketLayout() {
  using R = MailPacket;
  // With no setter in play, each row states both the stored bytes and the value they must read as.
  // -123456 is 0xFFFE1DC0, so its bytes are C0 1D FE FF.
  return {
      ReadOnly<R, std::uint8_t>("PacketType", 0, {1}, 1, &R::PacketType),
      ReadOnly<R, std::int32_t>("Value", 1, LittleEndian(-123456, 4), -123456, &R::Value),
      ReadOnly<R, std::string>("Name", 5, TextBytes(14), FullText(14), &R::Name),
      ReadOnly<R, std::string>("MessageText", 20, TextBytes(64), FullText(64), &R::MessageText),
  };
}

// Rows for the 190 bytes of a message header. Its texts carry no length byte: the width is the
// whole field, so ToName starts at 36 and Subject at 72.
inline std::vector<Field<StoredMessageHeader>> StoredMessageHeaderLayout() {
  using R = StoredMessageHeader;
  // 19 characters, two blanks between date and time included; the zero added below brings it to
  // the 20 bytes of the field.
  const std::string dateTime = "24 Dec 95  18:05:00";
  std::vector<std::uint8_t> dateTimeBytes(dateTime.begin(), dateTime.end());
  dateTimeBytes.push_back(0);
  return {
      NulText<R>("FromName", 0, 36, &R::SetFromName, &R::FromName),
      NulText<R>("ToName", 36, 36, &R::SetToName, &R::ToName),
      NulText<R>("Subject", 72, 72, &R::SetSubject, &R::Subject),
      {"DateTime", 144, 20, dateTimeBytes,
       [=](R& r) {
         // The date part is the first 11 characters, both blanks included.
         r.SetDatePart(dateTime.substr(0, 11));
         // The time part is 8 characters and a zero, 9 bytes that fill the field after the 11 of
         // the date. DateTime must return the text without that zero.
         r.SetTimePart(dateTime.substr(11) + '\0');
       },
       [=](const R& r) { return r.DateTime() == dateTime; }},
      Number<R, std::uint16_t>("TimesRead", 164, 2, 0x1234, &R::SetTimesRead, &R::TimesRead),
      Number<R, std::uint16_t>("DestNode", 166, 2, 0x2345, &R::SetDestNode, &R::DestNode),
      Number<R, std::uint16_t>("OrigNode", 168, 2, 0x3456, &R::SetOrigNode, &R::OrigNode),
      Number<R, std::uint16_t>("Cost", 170, 2, 0x4567, &R::SetCost, &R::Cost),
      Number<R, std::uint16_t>("OrigNet", 172, 2, 0x5678, &R::SetOrigNet, &R::OrigNet),
      Number<R, std::uint16_t>("DestNet", 174, 2, 0x6789, &R::SetDestNet, &R::DestNet),
      Number<R, std::uint32_t>("DateWritten", 176, 4, 0x1F9890A0, &R::SetDateWritten,
                               &R::DateWritten),
      Number<R, std::uint32_t>("DateArrived", 180, 4, 0xFEDCBA98, &R::SetDateArrived,
                               &R::DateArrived),
      Number<R, std::uint16_t>("ReplyTo", 184, 2, 0x789A, &R::SetReplyTo, &R::ReplyTo),
      Number<R, std::uint16_t>("Attributes", 186, 2, 0x799F, &R::SetAttributes, &R::Attributes),
      Number<R, std::uint16_t>("NextReply", 188, 2, 0x89AB, &R::SetNextReply, &R::NextReply),
  };
}

// The record is 84 bytes long, as a MapCell is, but this table tests one field of it. Kind reads
// as a plain byte: 200 lies outside the cell kinds, which end at 13, and must come back unchanged.
inline std::vector<Field<OldMapCell>> OldMapCellLayout() {
  using R = OldMapCell;
  return {
      Reserved<R>("Position", 0, 4),
      ReadOnly<R, std::uint8_t>("Kind", 4, {200}, 200, &R::Kind),
      Reserved<R>("rest as MapCell", 5, 79),
  };
}

// Name and image are checked by value, and one reserved row covers the rest. Offsets and sizes
// come from the constants of ScreenRecord, not from literals as in the other tables, so a change
// of a constant moves the expected layout with it.
inline std::vector<Field<ScreenRecord>> ScreenRecordLayout() {
  using R = ScreenRecord;
  ScreenImage image;
  // The values run from 1 to 251 and start again, so byte 251 holds 1. None is zero, which makes a
  // byte left unwritten visible, and the odd period does not line up with rows of an even width.
  for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(1 + i % 251);
  return {
      PText<R>("Name", R::kNameOffset, R::kNameCapacity, &R::SetName, &R::Name),
      {"Image",
       R::kImageOffset,
       image.size(),
       {image.begin(), image.end()},
       [=](R& r) { r.SetImage(image); },
       [=](const R& r) { return r.Image() == image; }},
      Reserved<R>("SpareImage", R::kSpareImageOffset, R::kSize - R::kSpareImageOffset),
  };
}

}  // namespace kv::test
