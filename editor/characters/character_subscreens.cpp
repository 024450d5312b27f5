// The character editor's six sub-screens, drawn over the right half of the
// main screen: thieving skills, magic, fighting skills, prayer, brands and
// player stats. Each is a table of rows (key, label, field); one loop draws
// any of them, waits for one of its keys, makes the entry and draws the
// sub-screen again, until Q.
#include <array>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "editor/characters/character_editing.h"

namespace kv {
namespace {

using CR = CharacterRecord;

constexpr int kLeftColumn = 40;
constexpr int kFirstRow = 3;
constexpr int kNumberLength = 3;
constexpr char kQuitKey = 'Q';

// One row of the sub-screen: a number, a yes/no value, or (monostate) the
// row that leaves.
struct SubScreenRow {
  char key;
  int row;
  std::string label;  // the text after the key, from ")" up to the value
  std::variant<std::monostate, NumberField, ToggleField> field;
};

struct SubScreen {
  int valueColumn;
  std::vector<SubScreenRow> rows;
};

// Rows keyed 1, 2, 3, ... from row 3 down, then the quit row.
template <class Field>
struct ListEntry {
  std::string_view label;
  Field field;
};

constexpr int kListValueColumn = 61;

constexpr std::array<ListEntry<NumberField>, 6> kThievingSkills = {{
    {")  Pick Pockets  : ", Number<&CR::PickPockets, &CR::SetPickPockets>(Limit::AtMost100)},
    {")  Open Locks    : ", Number<&CR::OpenLocks, &CR::SetOpenLocks>(Limit::AtMost100)},
    {")  F/R Traps     : ",
     Number<&CR::FindRemoveTraps, &CR::SetFindRemoveTraps>(Limit::AtMost100)},
    {")  Move Silently : ", Number<&CR::MoveSilently, &CR::SetMoveSilently>(Limit::AtMost100)},
    {")  Hide In Shadow: ", Number<&CR::HideInShadow, &CR::SetHideInShadow>(Limit::AtMost100)},
    {")  Read Languages: ", Number<&CR::ReadLanguages, &CR::SetReadLanguages>(Limit::AtMost100)},
}};

constexpr std::array<ListEntry<NumberField>, 3> kFightingSkills = {{
    {")  Slashing      : ", Number<&CR::Slashing, &CR::SetSlashing>(Limit::AtMost100)},
    {")  Bludgeoning   : ", Number<&CR::Bludgeoning, &CR::SetBludgeoning>(Limit::AtMost100)},
    {")  Piercing      : ", Number<&CR::Piercing, &CR::SetPiercing>(Limit::AtMost100)},
}};

constexpr NumberField StatField(Stat stat) {
  return Number<&CR::StatScore, &CR::SetStatScore>(Limit::AtMost100,
                                                   static_cast<std::size_t>(stat));
}

// The last label keeps the editor's long-standing spelling.
constexpr std::array<ListEntry<NumberField>, kStatCount> kPlayerStats = {{
    {")  Strength      : ", StatField(Stat::Strength)},
    {")  Intelligence  : ", StatField(Stat::Intelligence)},
    {")  Wisdom        : ", StatField(Stat::Wisdom)},
    {")  Dexterity     : ", StatField(Stat::Dexterity)},
    {")  Constitution  : ", StatField(Stat::Constitution)},
    {")  Charsima      : ", StatField(Stat::Charisma)},
}};

constexpr ToggleField BrandField(Brand brand) {
  return Toggle<&CR::HasBrand, &CR::SetBrand>(static_cast<std::size_t>(brand));
}

constexpr std::array<ListEntry<ToggleField>, kBrandCount> kBrands = {{
    {")  Sword Brand   : ", BrandField(Brand::Sword)},
    {")  Cross Brand   : ", BrandField(Brand::Cross)},
    {")  Sceptre Brand : ", BrandField(Brand::Sceptre)},
    {")  Key Brand     : ", BrandField(Brand::Key)},
}};

template <class Field, std::size_t Count>
SubScreen ListSubScreen(const std::array<ListEntry<Field>, Count>& entries,
                        std::string_view quitLabel) {
  SubScreen screen{kListValueColumn, {}};
  int row = kFirstRow;
  for (const ListEntry<Field>& entry : entries) {
    char key = static_cast<char>('1' + (row - kFirstRow));
    screen.rows.push_back({key, row++, std::string(entry.label), entry.field});
  }
  screen.rows.push_back({kQuitKey, row, std::string(quitLabel), std::monostate{}});
  return screen;
}

// Magic and prayer: the base value on row 3 under key *, then the ten
// named skills on rows 5 to 14 under the keys 1 to 9 and 0, then Q.
struct SkillBook {
  std::string_view baseLabel;
  NumberField base;
  std::array<std::string_view, kSpellCount> names;
  NumberField skill;  // of the first name; the others differ in index only
  std::string_view quitLabel;
};
static_assert(kSpellCount == kPrayerCount);

constexpr int kBookValueColumn = 67;
constexpr std::size_t kSkillNameWidth = 20;
constexpr std::string_view kSkillKeys = "1234567890";

constexpr SkillBook kMagic = {
    ") Base Magic           : ", Number<&CR::BaseMagic, &CR::SetBaseMagic>(Limit::AtMost100),
    kSpellNames, Number<&CR::SpellSkill, &CR::SetSpellSkill>(Limit::ZeroAbove100),
    ") Quit Magic Skills"};

constexpr SkillBook kPrayer = {
    ") Base Prayer          : ", Number<&CR::BasePrayer, &CR::SetBasePrayer>(Limit::AtMost100),
    kPrayerNames, Number<&CR::PrayerSkill, &CR::SetPrayerSkill>(Limit::ZeroAbove100),
    ") Quit Prayer Skills"};

SubScreen BookSubScreen(const SkillBook& book) {
  SubScreen screen{kBookValueColumn, {}};
  screen.rows.push_back({'*', kFirstRow, std::string(book.baseLabel), book.base});
  for (std::size_t n = 0; n < book.names.size(); ++n) {
    std::string label = ") " + std::string(book.names[n]);
    label.resize(2 + kSkillNameWidth, ' ');
    label += " : ";
    NumberField skill = book.skill;
    skill.index = n;
    screen.rows.push_back({kSkillKeys[n], kFirstRow + 2 + static_cast<int>(n), label, skill});
  }
  int quitRow = kFirstRow + 2 + static_cast<int>(book.names.size());
  screen.rows.push_back({kQuitKey, quitRow, std::string(book.quitLabel), std::monostate{}});
  return screen;
}

void Draw(CharacterSession& session, const SubScreen& sub) {
  TextScreen& screen = session.state.screen;
  const CharacterRecord& record = session.Current();
  for (const SubScreenRow& row : sub.rows) {
    screen.GotoXY(kLeftColumn, row.row);
    screen.ClearToEndOfLine();
    WriteMenuEntry(screen, row.key, row.label);
    screen.SetForeground(kWhite);
    if (const auto* number = std::get_if<NumberField>(&row.field)) {
      screen.Write(ValueText(record, *number));
    } else if (const auto* toggle = std::get_if<ToggleField>(&row.field)) {
      screen.Write(toggle->read(record, toggle->index) ? "YES" : "NO ");
    }
  }
}

void Run(CharacterSession& session, const SubScreen& sub) {
  std::string keys;
  for (const SubScreenRow& row : sub.rows) keys += row.key;
  TextScreen& screen = session.state.screen;
  for (;;) {
    Draw(session, sub);
    screen.GotoXY(kKeyColumn, kKeyRow);
    char key = MenuKey(session.state, keys);
    if (key == kQuitKey) return;
    for (const SubScreenRow& row : sub.rows) {
      if (row.key != key) continue;
      if (const auto* number = std::get_if<NumberField>(&row.field)) {
        EnterNumber(session, *number, sub.valueColumn, row.row, kNumberLength);
      } else if (const auto* toggle = std::get_if<ToggleField>(&row.field)) {
        CharacterRecord& record = session.Current();
        toggle->store(record, toggle->index, !toggle->read(record, toggle->index));
      }
    }
  }
}

}  // namespace

void EditThievingSkills(CharacterSession& session) {
  Run(session, ListSubScreen(kThievingSkills, ")  Quit Thieving Skills"));
}

void EditMagic(CharacterSession& session) { Run(session, BookSubScreen(kMagic)); }

void EditFightingSkills(CharacterSession& session) {
  Run(session, ListSubScreen(kFightingSkills, ")  Quit Fighting Skills"));
}

void EditPrayer(CharacterSession& session) { Run(session, BookSubScreen(kPrayer)); }

void EditBrands(CharacterSession& session) {
  Run(session, ListSubScreen(kBrands, ")  Quit Brands"));
}

void EditPlayerStats(CharacterSession& session) {
  Run(session, ListSubScreen(kPlayerStats, ")  Quit Player Stats"));
}

}  // namespace kv
