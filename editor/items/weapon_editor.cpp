// WeaponEditor: the weapon catalogue (GameDirPrefix + "\data\weapon.dat")
// on the "WEAPON" screen. Keys 1 to 6 edit the name, the second name, the
// damage and the bonus, step the skill and toggle the deletion mark.
#include <array>

#include "common/default_items.h"
#include "common/game_file_names.h"
#include "common/item_catalogue.h"
#include "common/item_records.h"
#include "editor/commands.h"
#include "editor/console/table_keys.h"
#include "editor/items/item_list_editor.h"

namespace kv {
namespace {

using Field = ItemField<WeaponRecord>;

// The order here is the order of drawing and of the accepted digits. A field's key must not be Q,
// *, [ or ], since the editor tests those before it looks through the fields. Skill steps from
// code 0 to 1 and so on, and from the last name back to 0; a code beyond the names shows blank and
// stays as it is. The cast picks the SetSkill that takes a byte, the type `setCode` holds.
constexpr std::array<Field, 6> kWeaponFields = {{
    {.key = '1',
     .row = 4,
     .kind = ItemFieldKind::Text,
     .text = &WeaponRecord::Name,
     .setText = &WeaponRecord::SetName},
    {.key = '2',
     .row = 5,
     .kind = ItemFieldKind::Text,
     .text = &WeaponRecord::SecondName,
     .setText = &WeaponRecord::SetSecondName},
    {.key = '3',
     .row = 6,
     .kind = ItemFieldKind::SignedByte,
     .number = &WeaponRecord::Damage,
     .setNumber = &WeaponRecord::SetDamage},
    {.key = '4',
     .row = 7,
     .kind = ItemFieldKind::SignedByte,
     .number = &WeaponRecord::Bonus,
     .setNumber = &WeaponRecord::SetBonus},
    {.key = '5',
     .row = 8,
     .kind = ItemFieldKind::Stepped,
     .code = &WeaponRecord::Skill,
     .setCode = static_cast<void (WeaponRecord::*)(std::uint8_t)>(&WeaponRecord::SetSkill),
     .codeNames = kWeaponSkillNames},
    {.key = '6', .row = 9, .kind = ItemFieldKind::DeletedMark},
}};

// 6 fields + 5 characters - 1 gives the 10 keys "123456Q*[]", so a field added to the table is
// accepted without a change here.
constexpr auto kWeaponKeys = KeysOf(kWeaponFields, "Q*[]");

// Showing a record clears each field's row from column 46 to its end, so nothing the form draws
// there survives.
constexpr ItemEditorLayout<WeaponRecord> kWeaponLayout = {
    .screenName = "WEAPON",
    .fileName = kEditedWeaponFile,
    .keys = kWeaponKeys.Text(),
    .fieldColumn = 46,
    .keyColumn = 40,
    .keyRow = 16,
    .fields = kWeaponFields,
    .newItem = [] { return DefaultWeapons()[0]; },
    .load = ReadWeaponCatalogue,
    .save = SaveWeaponCatalogue,
};

}  // namespace

// The session keeps a reference to the layout, which is a constant and so outlasts it.
void WeaponEditor(EditorState& state) { ItemListEditor(state, kWeaponLayout); }

}  // namespace kv
