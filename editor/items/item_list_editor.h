// The weapon and armour editors are one editor over two record layouts: the
// catalogue is read whole into a list, one record is shown at a time over
// its library screen, digit keys edit its fields, "*" appends a "None"
// record, "[" and "]" step through the list, and "Q" saves the whole list
// (leaving out deleted records and records named exactly "None") and
// returns to the main menu. Bytes after the catalogue's last whole record
// are told of once and written back after its last record. Each editor
// describes itself by a layout.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/record_list_file.h"
#include "editor/editor_state.h"
#include "platform/file_error.h"

namespace kv {

enum class ItemFieldKind : std::uint8_t {
  Text,         // a name of up to 25 characters
  SignedByte,   // typed in 3 characters, stored as the low 8 bits read as signed
  Stepped,      // a code stepped on through its names, the last back to the first
  DeletedMark,  // the Deleted flag, toggled
};

// One field: the key that edits it, its row, and its accessors (those of
// its kind; the others stay null).
template <class Item>
struct ItemField {
  char key;
  int row;
  ItemFieldKind kind;
  std::string (Item::*text)() const = nullptr;
  void (Item::*setText)(std::string_view) = nullptr;
  std::int8_t (Item::*number)() const = nullptr;
  void (Item::*setNumber)(std::int8_t) = nullptr;
  std::uint8_t (Item::*code)() const = nullptr;
  void (Item::*setCode)(std::uint8_t) = nullptr;
  std::span<const std::string_view> codeNames = {};  // a code outside them shows as nothing
};

template <class Item>
struct ItemEditorLayout {
  std::string_view screenName;  // the library screen
  std::string_view fileName;    // joined to GameDirPrefix as it stands
  std::string_view keys;        // the keys MenuKey accepts
  int fieldColumn;              // every field starts in this column
  int keyColumn, keyRow;        // the cursor while waiting for a key
  std::span<const ItemField<Item>> fields;
  Item (*newItem)();  // the record "*" appends and an empty catalogue shows
  Expected<RecordList<Item>> (*load)(std::string_view dosPath);
  Status (*save)(std::string_view dosPath, std::span<const Item> items,
                 std::span<const std::uint8_t> trailing);
};

// Runs the editor until "Q". A catalogue that cannot be read or created is
// told and the editor not entered; a save that fails is told, and the file
// on disk then stays as it was.
template <class Item>
void ItemListEditor(EditorState& state, const ItemEditorLayout<Item>& layout);

}  // namespace kv
