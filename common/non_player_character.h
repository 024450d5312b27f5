// Making a new non-player character, as the character editor does when the
// non-player file is empty and when the sysop adds one.
#pragma once

#include "common/character_record.h"
#include "platform/random.h"

namespace kv {

// A new record drawn from `random` in a fixed order of draws, so that a
// seeded generator always gives the same character: stats 3..9, hit points
// 10..15 per point of Constitution, one skill limit (50, 75 or 100) for every
// skill of the character, spell and prayer skills for the first
// BaseMagic / 10 + 1 (BasePrayer / 10 + 1) entries, at most ten, a weapon of
// the group of its best fighting skill (ties go to piercing, then
// bludgeoning, then slashing), an armour from "Leather" to "Field Plate",
// and "None" in every spare slot. UserName is "NPC", Alias "CONNER".
CharacterRecord NewNonPlayerCharacter(RandomSource& random);

}  // namespace kv
