// Writing a monster over its form: the values, the two sentence previews,
// the counters and the labels of the fields in edit mode.
#pragma once

#include <cstdint>

#include "common/monster_record.h"
#include "editor/monster_screen.h"
#include "platform/text_screen.h"

namespace kv {

// Every value of the record at its place, in the form's colours.
void ShowMonsterValues(TextScreen& screen, const MonsterRecord& monster);

// The name, one space and the sentence text on the sentence's line.
void ShowSentence(TextScreen& screen, const MonsterRecord& monster, const SentenceLine& line);

// The record count and the current number (counted from 0, shown from 1).
void ShowMonsterCounters(TextScreen& screen, std::uint32_t current, std::uint32_t count);

// The field's labels and its group's heading in the given attribute.
void WriteFieldLabels(TextScreen& screen, const MonsterField& field, std::uint8_t attribute);

// Every label of every field in white on blue: nothing highlighted.
void WriteAllLabelsPlain(TextScreen& screen);

}  // namespace kv
