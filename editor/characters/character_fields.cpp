// The character editor's main screen: the table of the fields written on
// the left of the "PC" and "NPC" forms, the full redraw of the current
// record, the entries made in place (alias, toggles, numbers) and the
// numeric entry that the sub-screens share.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "editor/characters/character_editing.h"

namespace kv {
namespace {

using CR = CharacterRecord;

// The alias, the toggles, the numbers and the browse line all start in this column; the user name
// has its own.
constexpr int kValueColumn = 24;
constexpr int kUserNameColumn = 16;
constexpr int kUserNameRow = 1;
constexpr int kAliasRow = 3;
constexpr int kAliasLength = 14;
constexpr int kBrowseRow = 23;
// Wide enough for any 32-bit number with its sign.
constexpr int kMainNumberLength = 11;

// The redraw and the key handling loop over the same table of these, so one entry serves both.
// EditMainField is asked before the key loop's own actions, so a key used here hides an action
// with the same key.
struct MainToggle {
  char key;
  int row;
  ToggleField field;
  std::string_view yes, no;  // of one width, so that each overwrites the other
};

constexpr std::array<MainToggle, 4> kMainToggles = {{
    {'B', 4, Toggle<&CR::IsAlive, &CR::SetIsAlive>(), "Alive", "Dead "},
    {'C', 5, Toggle<&CR::IsFemale, &CR::SetIsFemale>(), "Female", "Male  "},
    {'D', 6, Toggle<&CR::KarnveldStatus, &CR::SetKarnveldStatus>(), "YES", "NO "},
    {'@', 22, Toggle<&CR::Deleted, &CR::SetDeleted>(), "YES", "NO "},
}};

struct MainNumber {
  char key;
  int row;
  NumberField field;
};

// No entry passes a limit, so what is typed is bounded only by the range of the setter's type.
constexpr std::array<MainNumber, 6> kMainNumbers = {{
    {'E', 7, Number<&CR::ValueE, &CR::SetValueE>()},
    {'F', 8, Number<&CR::ValueF, &CR::SetValueF>()},
    {'G', 9, Number<&CR::ValueG, &CR::SetValueG>()},
    {'H', 10, Number<&CR::ValueH, &CR::SetValueH>()},
    {'I', 11, Number<&CR::HitPoints, &CR::SetHitPoints>()},
    {'J', 12, Number<&CR::MaxHitPoints, &CR::SetMaxHitPoints>()},
}};

// Clears the line from the position on, then writes the text there.
void WriteCleared(TextScreen& screen, int column, int row, std::string_view text) {
  screen.GotoXY(column, row);
  screen.ClearToEndOfLine();
  screen.Write(text);
}

void WriteToggle(TextScreen& screen, const CharacterRecord& record, const MainToggle& toggle) {
  bool set = toggle.field.read(record, toggle.field.index);
  WriteAt(screen, kValueColumn, toggle.row, set ? toggle.yes : toggle.no);
}

void EditAlias(CharacterSession& session) {
  EditorState& state = session.state;
  CharacterRecord& record = session.Current();
  state.screen.GotoXY(kValueColumn, kAliasRow);
  state.screen.ClearToEndOfLine();
  // The flag sits in the shared editor state, so it is cleared right after the input; otherwise it
  // would still be set for the next entry, such as a number.
  state.upperCaseInput = true;
  std::string alias = LineInput(state, kAliasLength, record.Alias());
  state.upperCaseInput = false;
  record.SetAlias(alias);
  // Shows the alias as read back from the record, not the typed text, so the screen agrees with
  // what was stored.
  WriteCleared(state.screen, kValueColumn, kAliasRow, record.Alias());
}

}  // namespace

std::string ValueText(const CharacterRecord& record, const NumberField& field) {
  return std::to_string(field.read(record, field.index));
}

void EnterNumber(CharacterSession& session, const NumberField& field, int column, int row,
                 int maxLength) {
  EditorState& state = session.state;
  CharacterRecord& record = session.Current();
  state.screen.GotoXY(column, row);
  state.screen.ClearToEndOfLine();
  const std::string typed = LineInput(state, maxLength, "");
  // When this yields no number the record is left untouched, and the write at the end puts the old
  // value back into the field cleared above.
  if (std::optional<std::int64_t> number = ParseNumberWithin(typed, field.low, field.high)) {
    // The store casts to the field's type without a check, so it relies on the number already
    // lying between low and high.
    field.store(record, field.index, *number);
    // The limit judges the value read back after storing. In a byte field an entry of 300 is
    // stored as 255, then becomes 100 with AtMost100 or 0 with ZeroAbove100; exactly 100 stays in
    // both cases.
    if (field.limit != Limit::None && field.read(record, field.index) > 100) {
      field.store(record, field.index, field.limit == Limit::AtMost100 ? 100 : 0);
    }
  }
  // Cleared behind the value, so that no typed character stays beside it.
  WriteCleared(state.screen, column, row, ValueText(record, field));
}

void DrawCharacterScreen(CharacterSession& session) {
  EditorState& state = session.state;
  TextScreen& screen = state.screen;
  const CharacterRecord& record = session.Current();
  screen.SetForeground(kWhite);
  // The form has to be drawn before the values, or it would cover them.
  DrawScreen(state);
  WriteCleared(screen, kUserNameColumn, kUserNameRow, record.UserName());
  WriteCleared(screen, kValueColumn, kAliasRow, record.Alias());
  for (const MainToggle& toggle : kMainToggles) WriteToggle(screen, record, toggle);
  for (const MainNumber& number : kMainNumbers) {
    WriteCleared(screen, kValueColumn, number.row, ValueText(record, number.field));
  }
  screen.GotoXY(kValueColumn, kBrowseRow);
  WriteMenuEntry(screen, '[', ") Previous     ");
  WriteMenuEntry(screen, ']', ") Next");
  // White is set again so that the caller goes on in the colour of the values, whatever the menu
  // entries left behind.
  screen.SetForeground(kWhite);
}

// On true the key loop goes straight to the next key, so each branch must bring its own part of
// the screen up to date. On false the loop tries its action table and redraws everything.
bool EditMainField(CharacterSession& session, char key) {
  TextScreen& screen = session.state.screen;
  screen.SetForeground(kWhite);
  if (key == 'A') {
    EditAlias(session);
    return true;
  }
  for (const MainToggle& toggle : kMainToggles) {
    if (toggle.key != key) continue;
    CharacterRecord& record = session.Current();
    // The flipped value goes into the record first, because WriteToggle reads the record again to
    // choose the text.
    toggle.field.store(record, toggle.field.index, !toggle.field.read(record, toggle.field.index));
    WriteToggle(screen, record, toggle);
    return true;
  }
  for (const MainNumber& number : kMainNumbers) {
    if (number.key != key) continue;
    EnterNumber(session, number.field, kValueColumn, number.row, kMainNumberLength);
    // The key counts as handled even when the entry kept the old value, since EnterNumber has
    // already rewritten the field.
    return true;
  }
  return false;
}

}  // namespace kv
