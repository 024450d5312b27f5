// What the parts of the character editor share: the editing session (the
// mode, the records of the file held in memory and the current record), the descriptions of the
// fields its screens edit, and the screens themselves, each in its own file: character_fields.cpp
// (the main screen and the numeric entry), character_subscreens.cpp (the six skill, stat and brand
// screens), equipment_choice.cpp (the weapon and armour choice lists) and character_editor.cpp
// (loading, the key loop and saving).
//
// A field is a pair of the record's own accessors, so the editor never
// names an offset: Number<&CharacterRecord::OpenLocks,
// &CharacterRecord::SetOpenLocks>(Limit::AtMost100) is the Open Locks skill.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "common/character_record.h"
#include "editor/commands.h"

namespace kv {

struct CharacterSession {
  CharacterSession(EditorState& stateIn, CharacterMode modeIn, std::vector<CharacterRecord> list)
      : state(stateIn), mode(modeIn), records(std::move(list)) {}

  EditorState& state;
  CharacterMode mode;
  std::vector<CharacterRecord> records;  // the whole file, in file order; never empty
  std::vector<std::uint8_t> trailing;    // the bytes after its last whole record, kept
  std::size_t current = 0;               // the record shown; every key acts on it

  CharacterRecord& Current() { return records[current]; }
};

// What happens to a stored skill above 100 after a numeric entry.
enum class Limit : std::uint8_t {
  None,
  AtMost100,     // it becomes 100
  ZeroAbove100,  // it becomes 0 (spell and prayer skills)
};

// A number in the record, `low` to `high` as its type holds them. `store`
// takes a number within them; `read` gives the stored value as the
// field's type reads it.
struct NumberField {
  std::int64_t (*read)(const CharacterRecord& record, std::size_t index);
  void (*store)(CharacterRecord& record, std::size_t index, std::int64_t number);
  std::size_t index;  // the spell, prayer or stat; 0 for a field of one value
  Limit limit;
  std::int64_t low, high;
};

// A yes/no value in the record.
struct ToggleField {
  bool (*read)(const CharacterRecord& record, std::size_t index);
  void (*store)(CharacterRecord& record, std::size_t index, bool value);
  std::size_t index;  // the brand; 0 for a field of one value
};

namespace character_access {

template <class Setter>
struct SetterTraits;
template <class T>
struct SetterTraits<void (CharacterRecord::*)(T)> {
  using Value = T;
  static constexpr bool kIndexed = false;
};
template <class I, class T>
struct SetterTraits<void (CharacterRecord::*)(I, T)> {
  using Index = I;
  using Value = T;
  static constexpr bool kIndexed = true;
};

// Calls a getter and a setter of the record, with the field's index when
// they take one.
template <auto Get, auto Set>
struct Accessors {
  using Traits = SetterTraits<decltype(Set)>;
  using Value = typename Traits::Value;

  static Value Read(const CharacterRecord& record, std::size_t index) {
    if constexpr (Traits::kIndexed) {
      return (record.*Get)(static_cast<typename Traits::Index>(index));
    } else {
      return (record.*Get)();
    }
  }
  static void Store(CharacterRecord& record, std::size_t index, Value value) {
    if constexpr (Traits::kIndexed) {
      (record.*Set)(static_cast<typename Traits::Index>(index), value);
    } else {
      (record.*Set)(value);
    }
  }
};

}  // namespace character_access

template <auto Get, auto Set>
constexpr NumberField Number(Limit limit = Limit::None, std::size_t index = 0) {
  using Access = character_access::Accessors<Get, Set>;
  return {[](const CharacterRecord& record, std::size_t at) -> std::int64_t {
            return Access::Read(record, at);
          },
          [](CharacterRecord& record, std::size_t at, std::int64_t number) {
            Access::Store(record, at, static_cast<typename Access::Value>(number));
          },
          index,
          limit,
          std::numeric_limits<typename Access::Value>::min(),
          std::numeric_limits<typename Access::Value>::max()};
}

template <auto Get, auto Set>
constexpr ToggleField Toggle(std::size_t index = 0) {
  using Access = character_access::Accessors<Get, Set>;
  return {&Access::Read, &Access::Store, index};
}

// The stored value as the screens show it: a decimal number.
std::string ValueText(const CharacterRecord& record, const NumberField& field);

// The numeric entry of every number field: blanks the field at the
// position and reads at most maxLength characters. Enter alone, or a text
// that is no number, keeps the field's value; a number the field's type
// cannot hold takes the nearest value it can (300 in a byte is 255), and
// then the field's limit applies. The stored value is written back,
// clearing what is left of the line.
void EnterNumber(CharacterSession& session, const NumberField& field, int column, int row,
                 int maxLength);

// Main screen (character_fields.cpp). The full redraw: the form, every value
// of the current record in white and the browse line.
void DrawCharacterScreen(CharacterSession& session);
// The alias, toggle and numeric entries of the keys A to J and @, which are
// made in place without a redraw. False for any other key.
bool EditMainField(CharacterSession& session, char key);

// Sub-screens (character_subscreens.cpp), keys K to P; each leaves with Q.
void EditThievingSkills(CharacterSession& session);
void EditMagic(CharacterSession& session);
void EditFightingSkills(CharacterSession& session);
void EditPrayer(CharacterSession& session);
void EditBrands(CharacterSession& session);
void EditPlayerStats(CharacterSession& session);

// Choice lists (equipment_choice.cpp), keys 1 and 2: the built-in items,
// the catalogue's, then the character's own; each step wears the item
// stepped to at once.
void ChooseWeapon(CharacterSession& session);
void ChooseArmor(CharacterSession& session);

// Where the editor waits for every key, main screen and sub-screens alike.
inline constexpr int kKeyColumn = 26;
inline constexpr int kKeyRow = 25;

}  // namespace kv
