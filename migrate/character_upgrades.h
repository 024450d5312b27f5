// What each upgrade changes in every character record; every other byte of
// the record stays as it was.
#pragma once

#include "common/character_record.h"

namespace kv {

// Release 1.70: every character starts with three plays and GameByteD clear.
inline void UpgradeCharacterTo170(CharacterRecord& character) {
  character.SetPlaysLeft(3);
  character.SetGameByteD(0);
}

// Release 1.5: GameByteB set to 1 and the eight GameBytesB cleared.
inline void UpgradeCharacterTo15(CharacterRecord& character) {
  character.SetGameByteB(1);
  character.SetGameBytesB({});
}

}  // namespace kv
