// Text, number and flag entry on the monster form. Texts are read like
// LineInput, never upper-cased; numbers take decimal digits only; a flag
// takes one of X, Y or N.
#include "editor/monsters/monster_field_entry.h"

#include <optional>
#include <string>

#include "common/upper_case.h"
#include "editor/monsters/monster_form.h"

namespace kv {
namespace {

// Blanks the cells and leaves the cursor on the first.
void BlankAt(TextScreen& screen, int column, int row, int width) {
  WriteAt(screen, column, row, std::string(static_cast<std::size_t>(width), ' '));
  screen.GotoXY(column, row);
}

// Upper-casing is a setting of the shared console, so it is switched off only for this entry and
// then put back as it was for the entries that follow.
std::string TextEntry(Console& console, std::size_t maxLength, std::string_view current) {
  bool upperCase = console.upperCaseInput;
  console.upperCaseInput = false;
  std::string text = LineInput(console, static_cast<int>(maxLength), current);
  console.upperCaseInput = upperCase;
  return text;
}

// The text is cut at its end until name and text keep the line's limit.
void KeepWithinLimit(MonsterRecord& monster, const SentenceLine& line) {
  std::size_t nameLength = monster.MonsterName().size();
  std::string text = (monster.*line.text)();
  if (nameLength + text.size() > line.limit) {
    // With a limit of 60, a name of 20 and a text of 45 make 65, so the text keeps its first 40
    // characters. The subtraction is unsigned and relies on a name no longer than the limit.
    text.resize(line.limit - nameLength);
    (monster.*line.setText)(text);
  }
}

void EnterName(Console& console, MonsterRecord& monster) {
  TextScreen& screen = console.screen;
  screen.SetAttribute(kMonsterValueColour);
  BlankAt(screen, kMonsterNameColumn, kMonsterNameRow, kMonsterNameWidth);
  // The name is stored before the loop because both calls in it read the name from the record: its
  // length decides how much of each text stays.
  monster.SetMonsterName(TextEntry(console, kMonsterNameWidth, monster.MonsterName()));
  for (const SentenceLine& line : kSentenceLines) {
    KeepWithinLimit(monster, line);
    ShowSentence(screen, monster, line);
  }
}

void EnterSentence(Console& console, const SentenceLine& line, MonsterRecord& monster) {
  TextScreen& screen = console.screen;
  screen.SetAttribute(kMonsterLabelColour);
  // The old preview goes first, then the name is written again as a fixed start that the sysop
  // cannot edit. After a name of 5 characters the text begins at kSentenceColumn + 6, where
  // EntryColumn also puts the cursor.
  BlankAt(screen, kSentenceColumn, line.row, line.blanks);
  std::string name = monster.MonsterName();
  screen.Write(name);
  screen.GotoXY(kSentenceColumn + 1 + static_cast<int>(name.size()), line.row);
  (monster.*line.setText)(TextEntry(console, line.limit - name.size(), (monster.*line.text)()));
}

void EnterNumber(Console& console, const MonsterField& field, MonsterRecord& monster) {
  TextScreen& screen = console.screen;
  BlankNumberField(screen, field);
  std::string digits;
  for (KeyPress press = ReadKeyPress(console); press != KeyPress{key::Enter};
       press = ReadKeyPress(console)) {
    // The code of an extended key is a scan code, which can equal the character code of a digit or
    // letter, so it must not reach the tests below.
    if (press.extended) continue;
    const int code = press.code;
    // Digits beyond the field's width are ignored, so a field of width 3 takes 999 at most and the
    // typing stays inside the blanked cells.
    if (code >= '0' && code <= '9' && digits.size() < static_cast<std::size_t>(field.width)) {
      digits.push_back(static_cast<char>(code));
      screen.Write(static_cast<char>(code));
    } else if (code == key::Backspace && !digits.empty()) {
      digits.pop_back();
      screen.Write("\b \b");
    }
  }
  // With no digits the record keeps its number, though the cells are blank now; the editor shows
  // the old value again through ShowMonsterValues. Leading zeros do no harm: "007" stores 7.
  if (!digits.empty())
    field.number.setValue(monster, static_cast<std::uint16_t>(std::stoi(digits)));
}

void EnterFlag(Console& console, const MonsterField& field, MonsterRecord& monster) {
  TextScreen& screen = console.screen;
  screen.SetAttribute(kMonsterValueColour);
  BlankAt(screen, field.column, field.row, 1);
  bool typed = false;  // one of X, Y and N stands in the cell
  bool livesThere = false;
  for (KeyPress press = ReadKeyPress(console); press != KeyPress{key::Enter};
       press = ReadKeyPress(console)) {
    if (press.extended) continue;
    const char letter = UpperCase(static_cast<char>(press.code));
    // One letter fills the cell; another is taken only after Backspace has removed the first.
    if (!typed && (letter == 'X' || letter == 'Y' || letter == 'N')) {
      typed = true;
      livesThere = letter != 'N';
      // X and Y both show as X. N writes a blank, which looks like an empty cell but moves the
      // cursor on, so that Backspace works the same way after each letter.
      screen.Write(livesThere ? 'X' : ' ');
    } else if (press.code == key::Backspace && typed) {
      typed = false;
      screen.Write("\b \b");
    }
  }
  // The flag typed tells an N, which clears the location, from plain Enter, which leaves it as it
  // was.
  if (typed) monster.SetLivesIn(field.location, livesThere);
}

}  // namespace

void EnterMonsterField(Console& console, const MonsterField& field, MonsterRecord& monster) {
  switch (field.kind) {
    case MonsterFieldKind::Name:
      EnterName(console, monster);
      break;
    case MonsterFieldKind::Sentence:
      // A field of this kind must have its sentence pointer set, as it is followed without a test.
      EnterSentence(console, *field.sentence, monster);
      break;
    case MonsterFieldKind::Number:
      EnterNumber(console, field, monster);
      break;
    case MonsterFieldKind::Flag:
      EnterFlag(console, field, monster);
      break;
  }
}

int EntryColumn(const MonsterField& field, const MonsterRecord& monster) {
  if (field.kind != MonsterFieldKind::Sentence) return field.column;
  return kSentenceColumn + 1 + static_cast<int>(monster.MonsterName().size());
}

}  // namespace kv
