// The built-in item tables, the "None" rule and the item catalogues.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/default_items.h"
#include "common/item_catalogue.h"
#include "tests/common/test_files.h"

namespace kv {
namespace {

using test::DosPath;
using test::ForeignRecord;
using test::TempDir;

// Compares the built-in weapon and armor tables slot by slot with the names listed here, then
// tries the None rule on single records, and last loads and saves catalogues in a temporary
// directory. The position of a name is the index of its item, so the order of both lists matters.
// The file tests write raw bytes through TempDir and hand the same place to the catalogue
// functions as a DOS path made by DosPath. Lengths are worked out from 64 bytes per weapon and 63
// per armor.
constexpr std::array<std::string_view, 32> kWeaponNames = {"None",          "Fist",
                                                           "Staff",         "Hammer",
                                                           "Belaying Pin",  "Bo Stick",
                                                           "Iron Club",     "Lucern Hammer",
                                                           "Mace",          "Flail",
                                                           "Morning Star",  "War Hammer",
                                                           "Knife",         "Dagger",
                                                           "Hand Axe",      "Short Sword",
                                                           "Scimitar",      "Long Sword",
                                                           "Battle Axe",    "Broad Sword",
                                                           "Great Axe",     "Two-Handed Sword",
                                                           "Dart",          "Dirk",
                                                           "Sai",           "Stiletto",
                                                           "Rapier",        "Spear",
                                                           "Spetum",        "Pike",
                                                           "Fauchard-Fork", "Halberd"};

// Indices 2 to 10 are the worn armors, Leather to Field Plate; Full Plate at 11 lies past that
// range.
constexpr std::array<std::string_view, 12> kArmorNames = {
    "None",        "Clothes",    "Leather",     "Studded Leather",   "Ring Mail",
    "Scale Mail",  "Chain Mail", "Banded Mail", "Bronze Plate Mail", "Plate Mail",
    "Field Plate", "Full Plate"};

TEST(DefaultItems, WeaponsAreTheNoneItemTheFistAndThreeGroupsOfTen) {
  const auto& weapons = DefaultWeapons();
  // The same i indexes kWeaponNames, so a weapon added to the table needs its name added there
  // too.
  for (std::size_t i = 0; i < weapons.size(); ++i) {
    SCOPED_TRACE(i);
    const WeaponRecord& w = weapons[i];
    EXPECT_EQ(w.Name(), kWeaponNames[i]);
    EXPECT_EQ(w.SecondName(), w.Name());
    EXPECT_EQ(w.Bonus(), 0);
    EXPECT_FALSE(w.Deleted());
    EXPECT_EQ(w.Links(), (std::array<std::uint8_t, 8>{}));
    if (i < kFirstBludgeoningWeapon) {
      // Below the groups the damage equals the index: 0 for None, 1 for the Fist.
      EXPECT_EQ(w.Damage(), static_cast<int>(i));
      EXPECT_EQ(w.Skill(), i == 0 ? 3 : 0);
    } else {
      // Index 16, the Scimitar, gives group (16 - 2) / 10 = 1 and place 4, so it must be Slashing
      // with damage 6.
      std::size_t group = (i - kFirstBludgeoningWeapon) / kWeaponGroupSize;
      std::size_t place = (i - kFirstBludgeoningWeapon) % kWeaponGroupSize;
      // Damage starts again in each group and runs from 2 to 11.
      EXPECT_EQ(w.Damage(), static_cast<int>(place + 2));
      // The order here must follow the order of the groups in the table, as group is the index
      // into it.
      constexpr std::array<WeaponSkill, 3> kGroupSkills = {
          WeaponSkill::Bludgeoning, WeaponSkill::Slashing, WeaponSkill::Piercing};
      EXPECT_EQ(w.Skill(), static_cast<std::uint8_t>(kGroupSkills[group]));
    }
  }
  EXPECT_TRUE(weapons[0].IsNone());
  // The loop compares skill numbers; this ties the number of the last weapon, the Halberd, to its
  // printed name.
  EXPECT_EQ(kWeaponSkillNames[weapons[31].Skill()], "Piercing");
}

TEST(DefaultItems, ArmorsRunFromNoneToFullPlate) {
  const auto& armors = DefaultArmors();
  for (std::size_t i = 0; i < armors.size(); ++i) {
    SCOPED_TRACE(i);
    const ArmorRecord& a = armors[i];
    EXPECT_EQ(a.Name(), kArmorNames[i]);
    EXPECT_EQ(a.SecondName(), a.Name());
    // None and Clothes absorb nothing; from Leather at index 2 the value is the index less one, so
    // Full Plate at 11 absorbs 10.
    EXPECT_EQ(a.Absorption(), i < 2 ? 0 : static_cast<int>(i - 1));
    EXPECT_EQ(a.Bonus(), 0);
    EXPECT_FALSE(a.Deleted());
    EXPECT_EQ(a.Links(), (std::array<std::uint8_t, 8>{}));
  }
  EXPECT_EQ(armors[kFirstWornArmor].Name(), "Leather");
  EXPECT_EQ(armors[kFirstWornArmor + kWornArmorCount - 1].Name(), "Field Plate");
}

TEST(ItemCatalogue, OnlyTheExactNameNoneStandsForNoItem) {
  struct Case {
    std::string_view name;
    bool none;
  };
  // Case and a trailing blank both count, so four of the five names are ordinary items.
  for (Case c : {Case{"None", true}, Case{"none", false}, Case{"NONE", false}, Case{"None ", false},
                 Case{"Plate", false}}) {
    SCOPED_TRACE(c.name);
    WeaponRecord weapon;
    weapon.SetName(c.name);
    EXPECT_EQ(weapon.IsNone(), c.none);
    EXPECT_EQ(BelongsInCatalogue(weapon), !c.none);
    ArmorRecord armor;
    armor.SetName(c.name);
    // With SecondName set to None in each case, a rule that looked at it would fail for the four
    // ordinary names.
    armor.SetSecondName("None");
    EXPECT_EQ(armor.IsNone(), c.none) << "only Name decides";
    EXPECT_EQ(BelongsInCatalogue(armor), !c.none);
    // The mark alone keeps a record out, even one whose name would let it in.
    armor.SetDeleted(true);
    EXPECT_FALSE(BelongsInCatalogue(armor));
  }
}

TEST(ItemCatalogue, AMissingFileIsAnEmptyCatalogueAndOnlyWholeRecordsCount) {
  TempDir dir;
  Expected<std::vector<WeaponRecord>> none =
      LoadWeaponCatalogue(DosPath(dir, "\\data\\weapon.dat"));
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->empty());

  // 138 bytes hold two whole weapons and a tail of 10 bytes that must be ignored.
  std::vector<std::uint8_t> bytes(64 * 2 + 10, 'w');
  dir.Write("data/weapon.dat", bytes);
  // 251 bytes are three armors and a fourth that lacks its last byte, which must not count.
  bytes.assign(63 * 3 + 62, 'a');
  dir.Write("data/armor.dat", bytes);
  Expected<std::vector<WeaponRecord>> weapons =
      LoadWeaponCatalogue(DosPath(dir, "\\data\\weapon.dat"));
  ASSERT_TRUE(weapons);
  EXPECT_EQ(weapons->size(), 2u);
  Expected<std::vector<ArmorRecord>> armors = LoadArmorCatalogue(DosPath(dir, "data\\Armor.dat"));
  ASSERT_TRUE(armors);
  EXPECT_EQ(armors->size(), 3u);
}

TEST(ItemCatalogue, SavingKeepsTheOrderAndLeavesOutNoneAndDeletedRecords) {
  TempDir dir;
  dir.MakeDir("data");
  std::vector<WeaponRecord> weapons;
  for (std::string_view name : {"Sling", "None", "none", "Club", "Axe"}) {
    // The name and the Deleted mark are set after the fill because those two decide what is saved.
    WeaponRecord weapon = ForeignRecord<WeaponRecord>(name.size());
    weapon.SetName(name);
    weapon.SetDeleted(false);
    weapons.push_back(weapon);
  }
  weapons[3].SetDeleted(true);
  std::string path = DosPath(dir, "\\data\\weapon.dat");
  ASSERT_EQ(SaveWeaponCatalogue(path, weapons), Status::Ok);

  Expected<std::vector<WeaponRecord>> saved = LoadWeaponCatalogue(path);
  ASSERT_TRUE(saved);
  ASSERT_EQ(saved->size(), 3u);
  // Index 1 is None and index 3 is the deleted Club; the lower-case "none" at index 2 stays.
  const std::size_t kept[] = {0, 2, 4};
  for (std::size_t i = 0; i < 3; ++i) {
    WeaponRecord expected = weapons[kept[i]];
    expected.ClearLinks();
    EXPECT_EQ((*saved)[i], expected) << "every byte but the Links is kept";
  }

  // An empty list still leaves a file behind, one of length zero.
  ASSERT_EQ(SaveArmorCatalogue(DosPath(dir, "data\\Armor.dat"), {}), Status::Ok);
  EXPECT_TRUE(dir.Exists("data/Armor.dat"));
  EXPECT_EQ(dir.Read("data/Armor.dat").size(), 0u);
}

TEST(ItemCatalogue, AFailedSaveKeepsTheOldCatalogue) {
  TempDir dir;
  std::vector<std::uint8_t> old(63 * 2, 'o');
  dir.Write("data/armor.dat", old);
  int code = test::InChildWithFileSizeLimit(1024, [&] {
    // Item 3 is Studded Leather, neither None nor deleted, so 100 records of 63 bytes make 6300
    // bytes, well over the limit of 1024.
    std::vector<ArmorRecord> armors(100, DefaultArmors()[3]);
    Status status = SaveArmorCatalogue(DosPath(dir, "\\data\\armor.dat"), armors);
    return status == Status::DiskFull ? 0 : 1;
  });
  EXPECT_EQ(code, 0);
  // The two old records must be there byte for byte, so a save that cut or overwrote the file
  // before it failed would show here.
  EXPECT_EQ(dir.Read("data/armor.dat"), old);
}

}  // namespace
}  // namespace kv
