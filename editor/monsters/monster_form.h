// Writing a monster over its form: the values, the two sentence previews,
// the counters and the labels of the fields in edit mode.
#pragma once

#include <cstdint>

#include "common/monster_record.h"
#include "editor/monsters/monster_screen.h"
#include "platform/text_screen.h"

namespace kv {

// Every value of the record at its place, in the form's colours.
void ShowMonsterValues(TextScreen& screen, const MonsterRecord& monster);

// The name, one space and the sentence text on the sentence's line.
void ShowSentence(TextScreen& screen, const MonsterRecord& monster, const SentenceLine& line);

// Blanks a number field's cells in white on black, the cursor left on the
// first. A value from elsewhere may be wider than its field (a hit
// percentage of 100); the cells behind the field that such a value took, up
// to the widest number a field holds, are put back as the form has them.
void BlankNumberField(TextScreen& screen, const MonsterField& field);

// The record count and the current number (counted from 0, shown from 1).
void ShowMonsterCounters(TextScreen& screen, std::uint32_t current, std::uint32_t count);

// The field's labels and its group's heading in the given attribute.
void WriteFieldLabels(TextScreen& screen, const MonsterField& field, std::uint8_t attribute);

// Every label of every field in white on blue: nothing highlighted.
void WriteAllLabelsPlain(TextScreen& screen);

}  // namespace kv
