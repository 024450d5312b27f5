// The character editor's weapon and armour choices. The choice list holds
// the built-in items, then the catalogue file's records in file order (none
// when the file is missing or unreadable), then a copy of the character's
// own item, which is where the choice starts. [ and ] step through the list
// and the character wears each item stepped to at once; Q keeps the last.
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/default_items.h"
#include "common/game_file_names.h"
#include "common/item_catalogue.h"
#include "editor/characters/character_editing.h"

namespace kv {
namespace {

constexpr int kLeftColumn = 41;
constexpr int kTitleRow = 3;
constexpr std::string_view kChoiceKeys = "[]Q";

// A line of the item shown: a green label, the value in white.
template <class Item>
struct ItemLine {
  std::string_view label;
  std::string (*value)(const Item& item);
};

struct ChoiceEntry {
  char key;
  std::string_view text;
};

template <class Item>
struct ChoiceKind {
  std::string_view catalogue;  // joined to GameDirPrefix as it stands
  Expected<std::vector<Item>> (*load)(std::string_view dosPath);
  std::span<const Item> (*defaults)();
  Item (*worn)(const CharacterRecord& record);
  void (*wear)(CharacterRecord& record, const Item& item);
  std::string_view title;
  std::span<const ItemLine<Item>> lines;  // from the row below the title on
  std::array<ChoiceEntry, 3> entries;     // below the lines
};

std::string SkillName(const WeaponRecord& weapon) {
  return weapon.Skill() < kWeaponSkillNames.size() ? std::string(kWeaponSkillNames[weapon.Skill()])
                                                   : std::string();
}

constexpr std::array<ItemLine<WeaponRecord>, 4> kWeaponLines = {{
    {": ", [](const WeaponRecord& weapon) { return weapon.Name(); }},
    {"Weapon Damage     : ",
     [](const WeaponRecord& weapon) { return std::to_string(weapon.Damage()); }},
    {"Weapon Bonus      : ",
     [](const WeaponRecord& weapon) { return std::to_string(weapon.Bonus()); }},
    {"Weapon Skill      : ", SkillName},
}};

constexpr ChoiceKind<WeaponRecord> kWeaponChoice = {
    kEditedWeaponFile,
    LoadWeaponCatalogue,
    [] { return std::span<const WeaponRecord>(DefaultWeapons()); },
    [](const CharacterRecord& record) { return record.Weapon(); },
    [](CharacterRecord& record, const WeaponRecord& weapon) { record.SetWeapon(weapon); },
    "Weapon Name ",
    kWeaponLines,
    {{{'[', ")   Previous Weapon"}, {']', ")   Next Weapon"}, {'Q', ")   Quit Weapon"}}},
};

constexpr std::array<ItemLine<ArmorRecord>, 3> kArmorLines = {{
    {": ", [](const ArmorRecord& armor) { return armor.Name(); }},
    {"Armor Absorption : ",
     [](const ArmorRecord& armor) { return std::to_string(armor.Absorption()); }},
    {"Armor Bonus      : ", [](const ArmorRecord& armor) { return std::to_string(armor.Bonus()); }},
}};

constexpr ChoiceKind<ArmorRecord> kArmorChoice = {
    kChosenArmorFile,
    LoadArmorCatalogue,
    [] { return std::span<const ArmorRecord>(DefaultArmors()); },
    [](const CharacterRecord& record) { return record.Armor(); },
    [](CharacterRecord& record, const ArmorRecord& armor) { record.SetArmor(armor); },
    "Armor Name ",
    kArmorLines,
    {{{'[', ")   Previous Armor"}, {']', ")   Next Armor"}, {'Q', ")   Quit Armor"}}},
};

template <class Item>
void Show(TextScreen& screen, const ChoiceKind<Item>& kind, const Item& item) {
  int row = kTitleRow;
  screen.GotoXY(kLeftColumn, row++);
  screen.SetForeground(kGreen);
  screen.Write(kind.title);
  // Each line is cleared behind its value, so that nothing of a longer
  // value shown before stays.
  for (const ItemLine<Item>& line : kind.lines) {
    screen.GotoXY(kLeftColumn, row++);
    screen.SetForeground(kGreen);
    screen.Write(line.label);
    screen.SetForeground(kWhite);
    screen.Write(line.value(item));
    screen.ClearToEndOfLine();
  }
  for (const ChoiceEntry& entry : kind.entries) {
    screen.GotoXY(kLeftColumn, row++);
    WriteMenuEntry(screen, entry.key, entry.text);
  }
  screen.SetForeground(kWhite);
}

template <class Item>
void Choose(CharacterSession& session, const ChoiceKind<Item>& kind) {
  EditorState& state = session.state;
  CharacterRecord& record = session.Current();
  std::span<const Item> defaults = kind.defaults();
  std::vector<Item> choices(defaults.begin(), defaults.end());
  if (Expected<std::vector<Item>> catalogue = kind.load(state.Path(kind.catalogue))) {
    choices.insert(choices.end(), catalogue->begin(), catalogue->end());
  }
  choices.push_back(kind.worn(record));
  std::size_t at = choices.size() - 1;
  for (;;) {
    Show(state.screen, kind, choices[at]);
    state.screen.GotoXY(kKeyColumn, kKeyRow);
    char key = MenuKey(state, kChoiceKeys);
    if (key == 'Q') return;
    if (key == '[' && at > 0) {
      kind.wear(record, choices[--at]);
    } else if (key == ']' && at + 1 < choices.size()) {
      kind.wear(record, choices[++at]);
    }
  }
}

}  // namespace

void ChooseWeapon(CharacterSession& session) { Choose(session, kWeaponChoice); }

void ChooseArmor(CharacterSession& session) { Choose(session, kArmorChoice); }

}  // namespace kv
