// The editor shared by the weapon and armour catalogues. The list is held in
// memory in the file's order from the start of the command to "Q"; the
// form is drawn once and the fields are rewritten in place.
#include "editor/items/item_list_editor.h"

#include <optional>
#include <utility>

#include "common/item_records.h"
#include "editor/file_failure.h"
#include "editor/trailing_bytes_notice.h"
#include "platform/file_ops.h"

namespace kv {
namespace {

void ClearForMessage(TextScreen& screen) {
  screen.SetAttribute(kLightGrey);
  screen.ClearScreen();
}

template <class Item>
class ItemListSession {
 public:
  ItemListSession(EditorState& state, const ItemEditorLayout<Item>& layout, RecordList<Item> file)
      : state_(state),
        screen_(state.screen),
        layout_(layout),
        items_(std::move(file.records)),
        trailing_(std::move(file.trailing)) {}

  void Run() {
    LoadScreen(state_, layout_.screenName);
    DrawScreen(state_);
    screen_.SetAttribute(kWhite);  // the values, over the library's form
    Show();
    for (;;) {
      char key = MenuKey(state_, layout_.keys);
      if (key == 'Q') return Save();
      if (key == '*') {
        items_.push_back(layout_.newItem());
        current_ = items_.size() - 1;
        Show();
      } else if (key == '[') {
        if (current_ > 0) --current_;
        Show();
      } else if (key == ']') {
        if (current_ + 1 < items_.size()) ++current_;
        Show();
      } else {
        for (const ItemField<Item>& field : layout_.fields) {
          if (field.key == key) Edit(field);
        }
        WaitAtKey();
      }
    }
  }

 private:
  void WaitAtKey() { screen_.GotoXY(layout_.keyColumn, layout_.keyRow); }

  // Every field of the current record, each row cleared after its value.
  void Show() {
    for (const ItemField<Item>& field : layout_.fields) {
      WriteAt(screen_, layout_.fieldColumn, field.row, ValueText(field));
      screen_.ClearToEndOfLine();
    }
    WaitAtKey();
  }

  std::string ValueText(const ItemField<Item>& field) const {
    const Item& item = items_[current_];
    switch (field.kind) {
      case ItemFieldKind::Text:
        return (item.*field.text)();
      case ItemFieldKind::SignedByte:
        return std::to_string((item.*field.number)());
      case ItemFieldKind::Stepped: {
        std::uint8_t code = (item.*field.code)();
        return code < field.codeNames.size() ? std::string(field.codeNames[code]) : std::string();
      }
      case ItemFieldKind::DeletedMark:
        return item.Deleted() ? "Yes" : "No";
    }
    return {};
  }

  // The field's row cleared from the field on, the cursor at the field.
  void ClearField(const ItemField<Item>& field) {
    screen_.GotoXY(layout_.fieldColumn, field.row);
    screen_.ClearToEndOfLine();
  }

  void Edit(const ItemField<Item>& field) {
    Item& item = items_[current_];
    switch (field.kind) {
      case ItemFieldKind::Text:
        ClearField(field);
        (item.*field.setText)(LineInput(state_, 25, (item.*field.text)()));
        ClearField(field);
        screen_.Write(ValueText(field));
        break;
      case ItemFieldKind::SignedByte:
        ClearField(field);
        if (std::optional<std::int8_t> typed = SignedByteInput()) (item.*field.setNumber)(*typed);
        ClearField(field);
        screen_.Write(ValueText(field));
        break;
      case ItemFieldKind::Stepped:
        if (std::uint8_t code = (item.*field.code)(); code < field.codeNames.size()) {
          (item.*field.setCode)(static_cast<std::uint8_t>((code + 1) % field.codeNames.size()));
        }
        WriteAt(screen_, layout_.fieldColumn, field.row, ValueText(field));
        screen_.ClearToEndOfLine();
        break;
      case ItemFieldKind::DeletedMark:
        item.SetDeleted(!item.Deleted());
        WriteAt(screen_, layout_.fieldColumn, field.row, item.Deleted() ? "Yes" : "No ");
        break;
    }
  }

  // Three characters read as a signed byte; a number beyond it takes the
  // nearer end (200 gives 127, -99 stays). Nothing typed, or no number,
  // gives nothing and the field keeps its value.
  std::optional<std::int8_t> SignedByteInput() {
    return ParseNumberFor<std::int8_t>(LineInput(state_, 3, ""));
  }

  // The list replaces the file; on failure the file keeps what it held.
  void Save() {
    const std::string path = state_.Path(layout_.fileName);
    Status status = layout_.save(path, items_, trailing_);
    if (status == Status::Ok) return;
    ClearForMessage(screen_);
    screen_.WriteLine(FileFailureLine("Error writing", path, status));
    screen_.WriteLine("Nothing was saved: the file on disk is as it was before.");
    screen_.Write("Press a Key > ");
    WaitForKey(state_);
  }

  EditorState& state_;
  TextScreen& screen_;
  const ItemEditorLayout<Item>& layout_;
  std::vector<Item> items_;
  std::vector<std::uint8_t> trailing_;
  std::size_t current_ = 0;
};

// The catalogue as a list (a missing file reads as an empty one, and is
// then created empty); nothing, after telling why, when the file can be
// neither read nor created.
template <class Item>
std::optional<RecordList<Item>> LoadList(EditorState& state, const ItemEditorLayout<Item>& layout) {
  const std::string path = state.Path(layout.fileName);
  Expected<RecordList<Item>> items = layout.load(path);
  if (!items) {
    ClearForMessage(state.screen);
    ReportFailedRead(state, layout.fileName, items.status());
    return std::nullopt;
  }
  if (!FileExists(path)) {
    if (Status created = WriteWholeFile(path, {}); created != Status::Ok) {
      ClearForMessage(state.screen);
      ReportFailedWrite(state, layout.fileName, created);
      return std::nullopt;
    }
  }
  if (items->records.empty()) items->records.push_back(layout.newItem());
  TellTrailingBytes(state, layout.fileName, items->trailing.size(), Item::kSize);
  return std::move(items).value();
}

}  // namespace

template <class Item>
void ItemListEditor(EditorState& state, const ItemEditorLayout<Item>& layout) {
  std::optional<RecordList<Item>> items = LoadList(state, layout);
  if (!items) return;
  ItemListSession<Item> session(state, layout, std::move(*items));
  session.Run();
}

template void ItemListEditor<WeaponRecord>(EditorState&, const ItemEditorLayout<WeaponRecord>&);
template void ItemListEditor<ArmorRecord>(EditorState&, const ItemEditorLayout<ArmorRecord>&);

}  // namespace kv
