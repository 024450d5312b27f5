// The field checks of each record of the game's files: text lengths within
// their capacities, numbers within the ranges and sets of values their
// layouts give, flags written as 0 or 1. What ties a record to other files
// (a map cell to a town file, say) is checked by the file checks.
#pragma once

#include "check/check_report.h"
#include "common/character_record.h"
#include "common/game_settings.h"
#include "common/interbbs_settings.h"
#include "common/item_records.h"
#include "common/map_records.h"
#include "common/monster_record.h"
#include "common/node_record.h"
#include "common/screen_record.h"
#include "common/town_record.h"

namespace kv {

void CheckCharacter(const Place& place, const CharacterRecord& record);
void CheckWeapon(const Place& place, const WeaponRecord& record);
void CheckArmor(const Place& place, const ArmorRecord& record);
// An item of a catalogue: the item's fields, and what the editor never
// writes to a catalogue (a record marked deleted or named "None").
void CheckCatalogueWeapon(const Place& place, const WeaponRecord& record);
void CheckCatalogueArmor(const Place& place, const ArmorRecord& record);
void CheckMonster(const Place& place, const MonsterRecord& record);
void CheckTown(const Place& place, const TownRecord& record);
void CheckGameSettings(const Place& place, const GameSettings& record);
// The fields alone; the directories' presence is a file check.
void CheckInterBbsSettings(const Place& place, const InterBbsSettings& record);
void CheckNodeRecord(const Place& place, const NodeRecord& record);
void CheckMapListEntry(const Place& place, const MapListEntry& record);
// The fields of cell `index` of a map: kind, look, position, texts.
void CheckMapCell(const Place& place, const MapCell& record, std::size_t index);
void CheckScreenRecord(const Place& place, const ScreenRecord& record);

}  // namespace kv
