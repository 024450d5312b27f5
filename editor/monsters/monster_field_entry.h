// The monster editor's own entry routines: a field of the record on screen
// edited in place on the form, as text, as a number of a few digits, or as
// a yes/no flag.
#pragma once

#include "common/monster_record.h"
#include "editor/console/console.h"
#include "editor/monsters/monster_screen.h"

namespace kv {

// Reads a new value for the field and stores it in the record. Enter with
// nothing typed keeps the field as it was. A new name cuts the hit and miss
// texts to their length limits and writes both sentence lines again.
void EnterMonsterField(Console& console, const MonsterField& field, MonsterRecord& monster);

// Where the cursor stands while the field has the focus: a sentence's entry
// begins one space after the name.
int EntryColumn(const MonsterField& field, const MonsterRecord& monster);

}  // namespace kv
