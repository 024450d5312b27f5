// Every record layout against its table: each field at its offset with its
// width, written and read through the record's accessors.
#include <gtest/gtest.h>

#include "tests/common/record_layouts.h"

namespace kv::test {
namespace {

TEST(Layout, WeaponRecord) { ExpectLayout(WeaponRecordLayout()); }

TEST(Layout, ArmorRecord) { ExpectLayout(ArmorRecordLayout()); }

TEST(Layout, CharacterRecord) { ExpectLayout(CharacterRecordLayout()); }

TEST(Layout, GameSettings) { ExpectLayout(GameSettingsLayout()); }

TEST(Layout, EarlyGameSettingsSharesTheFirst89Bytes) { ExpectLayout(EarlyGameSettingsLayout()); }

TEST(Layout, MapListEntry) { ExpectLayout(MapListEntryLayout()); }

TEST(Layout, MapCell) { ExpectLayout(MapCellLayout()); }

TEST(Layout, TownRecord) { ExpectLayout(TownRecordLayout()); }

TEST(Layout, MonsterRecord) { ExpectLayout(MonsterRecordLayout()); }

TEST(Layout, InterBbsSettings) { ExpectLayout(InterBbsSettingsLayout()); }

TEST(Layout, NodeRecord) { ExpectLayout(NodeRecordLayout()); }

TEST(Layout, MailRecord) { ExpectLayout(MailRecordLayout()); }

TEST(Layout, MailPacket) { ExpectLayout(MailPacketLayout()); }

TEST(Layout, ScreenRecord) { ExpectLayout(ScreenRecordLayout()); }

TEST(Layout, OldMapCell) { ExpectLayout(OldMapCellLayout()); }

TEST(Layout, StoredMessageHeader) { ExpectLayout(StoredMessageHeaderLayout()); }

// Signed bytes read as signed; a length byte above the capacity reads as the
// capacity; an index outside a numbered field touches nothing.
TEST(Layout, ForeignBytesReadSafely) {
  WeaponRecord weapon;
  weapon.Bytes()[52] = 255;
  weapon.Bytes()[53] = 128;
  EXPECT_EQ(weapon.Damage(), -1);
  EXPECT_EQ(weapon.Bonus(), -128);
  ArmorRecord armor;
  armor.Bytes()[52] = 255;
  EXPECT_EQ(armor.Absorption(), -1);

  CharacterRecord character;
  character.Bytes()[47] = 200;  // Alias, capacity 14
  for (std::size_t i = 48; i < 62; ++i) character.Bytes()[i] = 'A';
  EXPECT_EQ(character.Alias(), std::string(14, 'A'));

  CharacterRecord untouched = character;
  character.SetSpellSkill(10, 99);
  character.SetPrayerSkill(10, 99);
  character.SetBrand(static_cast<Brand>(kBrandCount), true);
  character.SetSpareWeapon(kSpareItemCount, FullItem<WeaponRecord>(1));
  character.SetSpareArmor(kSpareItemCount, FullItem<ArmorRecord>(1));
  EXPECT_EQ(character, untouched);
  EXPECT_EQ(character.SpellSkill(10), 0);
  EXPECT_EQ(character.SpareWeapon(kSpareItemCount), WeaponRecord{});
}

}  // namespace
}  // namespace kv::test
