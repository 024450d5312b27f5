// ArmorEditor: the armour catalogue (GameDirPrefix + "data\Armor.dat") on
// the "ARMOR" screen. Keys 1 to 5 edit the name, the second name, the
// absorption and the bonus, and toggle the deletion mark.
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

using Field = ItemField<ArmorRecord>;

// Each entry sets only the accessors its kind uses, because the shared editor calls through them
// without a null check. The deletion mark needs none: the editor calls Deleted and SetDeleted on
// the record itself.
constexpr std::array<Field, 5> kArmorFields = {{
    {.key = '1',
     .row = 4,
     .kind = ItemFieldKind::Text,
     .text = &ArmorRecord::Name,
     .setText = &ArmorRecord::SetName},
    {.key = '2',
     .row = 5,
     .kind = ItemFieldKind::Text,
     .text = &ArmorRecord::SecondName,
     .setText = &ArmorRecord::SetSecondName},
    {.key = '3',
     .row = 6,
     .kind = ItemFieldKind::SignedByte,
     .number = &ArmorRecord::Absorption,
     .setNumber = &ArmorRecord::SetAbsorption},
    {.key = '4',
     .row = 7,
     .kind = ItemFieldKind::SignedByte,
     .number = &ArmorRecord::Bonus,
     .setNumber = &ArmorRecord::SetBonus},
    {.key = '5', .row = 8, .kind = ItemFieldKind::DeletedMark},
}};

// The literal's closing null is dropped: 5 fields + 5 characters - 1 gives the 9 keys "12345Q*[]".
constexpr auto kArmorKeys = KeysOf(kArmorFields, "Q*[]");

// `keys` and `fields` are views into the two constants above, which must outlive this layout. "Q"
// has to be among the keys, as it is the editor's one way out of its key loop.
constexpr ItemEditorLayout<ArmorRecord> kArmorLayout = {
    .screenName = "ARMOR",
    .fileName = kEditedArmorFile,
    .keys = kArmorKeys.Text(),
    .fieldColumn = 47,
    .keyColumn = 40,
    .keyRow = 14,
    .fields = kArmorFields,
    .newItem = [] { return DefaultArmors()[0]; },
    .load = ReadArmorCatalogue,
    .save = SaveArmorCatalogue,
};

}  // namespace

void ArmorEditor(EditorState& state) { ItemListEditor(state, kArmorLayout); }

}  // namespace kv
