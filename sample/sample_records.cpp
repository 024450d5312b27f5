// The sample's characters, monsters, catalogues and nodelist, each from a
// table. The characters are drawn as the editor draws new non-player
// characters, from a fixed seed, so every sample is the same.
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "common/default_items.h"
#include "common/non_player_character.h"
#include "platform/random.h"
#include "sample/sample_game.h"

namespace kv {
namespace {

// What the table fixes for one character; everything else in the record comes from the random draw
// in Characters.
struct SampleCharacter {
  std::string_view userName;
  std::string_view alias;
  bool female;
  bool karnveld;
};

constexpr std::array<SampleCharacter, 4> kPlayers = {{
    {"Alice Marsh", "SELKA", true, false},
    {"Bert Oakley", "GRIMTOOTH", false, true},
    {"Carla Ness", "MORWEN", true, false},
    {"Dan Whitby", "BRAND", false, false},
}};

constexpr std::array<SampleCharacter, 3> kNonPlayers = {{
    {"NPC", "OLD TOBIN", false, false},
    {"NPC", "MAELIS", true, false},
    {"NPC", "KORR", false, false},
}};

// One generator serves the whole table, so each character's draw starts where the previous one
// stopped. Entries added at the end leave the earlier characters as they were, while an insertion
// or a reordering changes the draws of those after it.
std::vector<CharacterRecord> Characters(std::span<const SampleCharacter> table,
                                        std::uint64_t seed) {
  Random random(seed);
  std::vector<CharacterRecord> characters;
  for (const SampleCharacter& entry : table) {
    CharacterRecord character = NewNonPlayerCharacter(random);
    // The table's values are set after the draw, so they replace whatever it put in these four
    // fields.
    character.SetUserName(entry.userName);
    character.SetAlias(entry.alias);
    character.SetIsFemale(entry.female);
    character.SetKarnveldStatus(entry.karnveld);
    characters.push_back(character);
  }
  return characters;
}

// The entries of kMonsters are positional, so the order of these fields gives the numbers their
// meaning. Cave Bear's 55, 3, 5, 2, 10, 2, 20 read as hit percentage 55, hit dice 3 to 5, damage 2
// to 10, two attacks and 20 experience per hit die.
struct SampleMonster {
  std::string_view name, hit, miss;
  std::uint8_t hitPercentage, hitDiceMin, hitDiceMax, damageMin, damageMax, attacks;
  std::uint16_t expPerHitDie;
  // Name two locations in each entry: a missing second one would become the enumerator of value 0
  // and be set like a chosen one.
  std::array<MonsterLocation, 2> livesIn;
};

constexpr std::array<SampleMonster, 6> kMonsters = {{
    {"Goblin",
     "slashes you for",
     "stumbles and misses",
     40,
     1,
     2,
     1,
     6,
     1,
     5,
     {MonsterLocation::Forest, MonsterLocation::Hills}},
    {"Cave Bear",
     "mauls you for",
     "swipes at the air",
     55,
     3,
     5,
     2,
     10,
     2,
     20,
     {MonsterLocation::Mountains, MonsterLocation::Forest}},
    {"Sand Wraith",
     "drains you for",
     "howls past you",
     50,
     2,
     4,
     1,
     8,
     1,
     15,
     {MonsterLocation::Desert, MonsterLocation::Undead}},
    {"Hill Troll",
     "clubs you for",
     "swings wide and misses",
     45,
     4,
     6,
     3,
     12,
     1,
     30,
     {MonsterLocation::Hills, MonsterLocation::Mountains}},
    {"Marsh Serpent",
     "bites you for",
     "snaps at nothing",
     60,
     2,
     3,
     1,
     6,
     2,
     12,
     {MonsterLocation::Water, MonsterLocation::Scrubs}},
    {"Skeleton",
     "strikes you for",
     "rattles and misses",
     35,
     1,
     3,
     1,
     6,
     1,
     8,
     {MonsterLocation::Undead, MonsterLocation::Plains}},
}};

// Shared by weapons and armour. The armour table gives WeaponSkill::None because SampleArmors does
// not read the skill.
struct SampleItem {
  std::string_view name;
  std::int8_t strength;  // damage or absorption
  std::int8_t bonus;
  WeaponSkill skill;
};

constexpr std::array<SampleItem, 4> kWeapons = {{
    {"Elven Blade", 8, 2, WeaponSkill::Slashing},
    {"Dwarven Maul", 10, 1, WeaponSkill::Bludgeoning},
    {"Hunting Spear", 6, 0, WeaponSkill::Piercing},
    {"Rune Staff", 4, 3, WeaponSkill::Bludgeoning},
}};

constexpr std::array<SampleItem, 3> kArmors = {{
    {"Elven Mail", 6, 1, WeaponSkill::None},
    {"Troll Hide", 4, 0, WeaponSkill::None},
    {"Mithril Coat", 8, 2, WeaponSkill::None},
}};

// The item records of a table: the first default item of the kind, named
// after the entry (both names) with its bonus, the rest set by `fill`.
template <class Item, class Fill>
std::vector<Item> SampleItems(std::span<const SampleItem> entries, const Item& base, Fill fill) {
  std::vector<Item> items;
  for (const SampleItem& entry : entries) {
    // Each item starts as a fresh copy of the base, so fields that neither the lines below nor
    // `fill` set keep the default item's values.
    Item item = base;
    item.SetName(entry.name);
    item.SetSecondName(entry.name);
    item.SetBonus(entry.bonus);
    fill(item, entry);
    items.push_back(item);
  }
  return items;
}

struct SampleBbs {
  std::string_view id, name, address, region;
};

// The first entry is the sample's own system: its id matches the node id in SampleInterBbs and its
// name the BBS name in SampleSettings, so change them together.
constexpr std::array<SampleBbs, 3> kLeague = {{
    {"01", "Karnveld Sample BBS", "1:234/5", "Northreach"},
    {"02", "Dragon's Lair BBS", "1:234/17", "Westmarch"},
    {"03", "Lost Coast Online", "2:250/33.1", "Coastlands"},
}};

}  // namespace

// Players go through the same draw as non-player characters; a different seed gives the two tables
// separate sequences.
std::vector<CharacterRecord> SamplePlayers() { return Characters(kPlayers, 1970); }

std::vector<CharacterRecord> SampleNonPlayers() { return Characters(kNonPlayers, 1984); }

std::vector<MonsterRecord> SampleMonsters() {
  std::vector<MonsterRecord> monsters;
  for (const SampleMonster& entry : kMonsters) {
    MonsterRecord monster = DefaultMonster();
    monster.SetMonsterName(entry.name);
    monster.SetHitText(entry.hit);
    monster.SetMissText(entry.miss);
    monster.SetHitPercentage(entry.hitPercentage);
    monster.SetHitDiceMin(entry.hitDiceMin);
    monster.SetHitDiceMax(entry.hitDiceMax);
    monster.SetDamageMin(entry.damageMin);
    monster.SetDamageMax(entry.damageMax);
    monster.SetAttackCount(entry.attacks);
    monster.SetExpPerHitDie(entry.expPerHitDie);
    // Locations are only switched on here, so one already set in DefaultMonster would remain
    // beside the two of the entry.
    for (MonsterLocation location : entry.livesIn) monster.SetLivesIn(location, true);
    monsters.push_back(monster);
  }
  return monsters;
}

std::vector<WeaponRecord> SampleWeapons() {
  // Element 0 is taken without a check, so the default list must hold at least one weapon.
  return SampleItems(kWeapons, DefaultWeapons()[0],
                     [](WeaponRecord& weapon, const SampleItem& entry) {
                       weapon.SetDamage(entry.strength);
                       weapon.SetSkill(entry.skill);
                     });
}

std::vector<ArmorRecord> SampleArmors() {
  return SampleItems(kArmors, DefaultArmors()[0], [](ArmorRecord& armor, const SampleItem& entry) {
    armor.SetAbsorption(entry.strength);
  });
}

// Five lines per BBS (id, name, address, region, a separator), each ended
// with carriage return and line feed.
std::string SampleNodelist() {
  std::string text;
  for (const SampleBbs& bbs : kLeague) {
    // The separator is wrapped in a string_view because a braced list in a range-for needs
    // elements of one type; a bare literal would not compile.
    for (std::string_view line :
         {bbs.id, bbs.name, bbs.address, bbs.region, std::string_view("-----")}) {
      // The first entry adds 4 + 21 + 9 + 12 + 7 = 53 bytes, line ends included.
      text.append(line).append("\r\n");
    }
  }
  return text;
}

}  // namespace kv
