// The monster's values and the form's labels, written over MonsterScreen.
#include "editor/monsters/monster_form.h"

#include <string>

#include "editor/console/console.h"

namespace kv {
namespace {

// The digits of the widest number a field holds (16 bits).
constexpr int kWidestNumber = 5;

std::string Blanks(int count) { return std::string(static_cast<std::size_t>(count), ' '); }

// An empty text is skipped altogether, so a field without a heading or with a spare label writes
// nothing there.
void WriteFormText(TextScreen& screen, const FormText& text) {
  if (!text.text.empty()) WriteAt(screen, text.column, text.row, text.text);
}

}  // namespace

void ShowSentence(TextScreen& screen, const MonsterRecord& monster, const SentenceLine& line) {
  screen.SetAttribute(kMonsterLabelColour);
  // The whole line is blanked first, or the tail of a longer sentence would stay behind a shorter
  // one.
  WriteAt(screen, kSentenceColumn, line.row, Blanks(line.blanks));
  // A record from elsewhere may break the length limits; its preview is
  // cut at the end of its line rather than running over the form.
  std::string sentence = monster.MonsterName() + " " + (monster.*line.text)();
  if (sentence.size() > static_cast<std::size_t>(line.blanks)) {
    sentence.resize(static_cast<std::size_t>(line.blanks));
  }
  WriteAt(screen, kSentenceColumn, line.row, sentence);
}

void BlankNumberField(TextScreen& screen, const MonsterField& field) {
  const ScreenImage& form = MonsterScreen();
  // A field of width 2 at column 30 gets columns 32 to 34 back from the form, where a number of up
  // to five digits may have run on.
  for (int column = field.column + field.width; column < field.column + kWidestNumber; ++column) {
    // The image holds two bytes for each cell, character and then attribute, row after row. On 80
    // columns, row 2, column 5 is cell 84, at byte 168.
    std::size_t at = 2 * static_cast<std::size_t>((field.row - 1) * kScreenColumns + column - 1);
    screen.Put(column, field.row, {form[at], form[at + 1]});
  }
  screen.SetAttribute(kMonsterValueColour);
  WriteAt(screen, field.column, field.row, Blanks(field.width));
  screen.GotoXY(field.column, field.row);
}

void ShowMonsterValues(TextScreen& screen, const MonsterRecord& monster) {
  screen.SetAttribute(kMonsterValueColour);
  WriteAt(screen, kMonsterNameColumn, kMonsterNameRow, Blanks(kMonsterNameWidth));
  WriteAt(screen, kMonsterNameColumn, kMonsterNameRow, monster.MonsterName());
  for (const SentenceLine& line : kSentenceLines) ShowSentence(screen, monster, line);
  // ShowSentence leaves the label colour set, so the value colour is chosen again for the flags.
  screen.SetAttribute(kMonsterValueColour);
  for (const MonsterField& field : kMonsterFields) {
    if (field.kind == MonsterFieldKind::Number) {
      BlankNumberField(screen, field);
      // The number goes in at the cursor, which BlankNumberField has left on the first cell in the
      // value colour.
      screen.Write(std::to_string(field.number.value(monster)));
    } else if (field.kind == MonsterFieldKind::Flag) {
      // The blank is needed to remove an X left by the monster shown before.
      WriteAt(screen, field.column, field.row, monster.LivesIn(field.location) ? "X" : " ");
    }
  }
}

void ShowMonsterCounters(TextScreen& screen, std::uint32_t current, std::uint32_t count) {
  screen.SetAttribute(kMonsterHighlightColour);
  WriteAt(screen, kCurrentRecordColumn, kCounterRow, Blanks(5));
  WriteAt(screen, kCurrentRecordColumn, kCounterRow, std::to_string(current + 1));
  // The blanks behind the count cover old digits when it gets shorter, as from 10 to 9 after a
  // deletion.
  WriteAt(screen, kRecordCountColumn, kCounterRow, std::to_string(count) + Blanks(4));
}

// Fields of one group can share a heading, so when the focus moves, the old field is written plain
// before the new one is highlighted; the other order would leave the shared heading plain.
void WriteFieldLabels(TextScreen& screen, const MonsterField& field, std::uint8_t attribute) {
  screen.SetAttribute(attribute);
  WriteFormText(screen, field.heading);
  for (const FormText& label : field.labels) WriteFormText(screen, label);
}

void WriteAllLabelsPlain(TextScreen& screen) {
  for (const MonsterField& field : kMonsterFields) {
    WriteFieldLabels(screen, field, kMonsterLabelColour);
  }
}

}  // namespace kv
