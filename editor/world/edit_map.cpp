// EditMap: the map cell editor. A cross-hair walks over the 24 x 24 grid
// with 8, 2, 4 and 6; the other keys give the cell under it a kind, its
// texts and its look, or open the panels for details, help, colour and
// character set. The cells change in memory; Escape writes the map back,
// and only when something changed.
//
// The grid is drawn once into a clean copy of the screen; the cross-hair and
// every panel are shown by putting a fresh copy with the cross-hair's
// colours on the screen, so walking never redraws the cells and only what
// the cross-hair changes reaches the terminal. The whole map is drawn again
// only after a kind changed and when the information box changes sides.
#include <array>
#include <string>

#include "common/map_files.h"
#include "common/upper_case.h"
#include "editor/file_failure.h"
#include "editor/world/cell_editor.h"
#include "editor/world/map_panel.h"
#include "editor/world/map_session.h"
#include "editor/world/typed_file_name.h"

namespace kv {
namespace {

constexpr std::uint8_t kCrossHairAttribute = kBlack + 16 * kRed;  // 64
constexpr std::uint8_t kInfoAttribute = kWhite + 16 * kRed;
constexpr std::uint8_t kDialogueAttribute = kWhite + 16 * kBlue;
constexpr int kInfoBoxColumn = 61, kInfoBoxWidth = 15, kInfoBoxHeight = 3;
constexpr int kKindNameColumn = 63;
// The information box stands at the top while the cursor is on this screen
// row or below, else at the bottom.
constexpr int kLowerHalfFirstRow = 13;

class CellEditor {
 public:
  CellEditor(EditorState& state, MapSession& session)
      : state_(state), session_(session), tools_(StartingDrawingTools()) {}

  EditorState& State() { return state_; }
  TextScreen& Screen() { return state_.screen; }
  MapSession& Session() { return session_; }
  DrawingTools& Tools() { return tools_; }

  int ScreenRow() const { return row_ + 2; }
  bool InfoBoxAtTop() const { return ScreenRow() >= kLowerHalfFirstRow; }

  // The cell under the cursor: the one whose Position is column * 100 + row.
  MapCell* Cell() {
    std::optional<std::size_t> index =
        FindCellByPosition(session_.cells, MapCellPosition(column_, row_));
    return index ? &session_.cells[*index] : nullptr;
  }

  // Moves by a step unless that leaves the grid; true when it moved.
  bool Move(int columnStep, int rowStep) {
    const int column = column_ + columnStep;
    const int row = row_ + rowStep;
    if (column < 0 || column >= kMapColumns || row < 0 || row >= kMapRows) return false;
    column_ = column;
    row_ = row;
    return true;
  }

  void DrawAll();
  void ShowCrossHair();

 private:
  EditorState& state_;
  MapSession& session_;
  DrawingTools tools_;
  int column_ = 0;
  int row_ = 0;
  ScreenImage clean_{};
};

void CellEditor::DrawAll() {
  TextScreen& screen = Screen();
  DrawMap(state_, session_.cells, MapPurpose::Editing);
  DrawPanel(screen, kInfoBoxColumn, InfoBoxAtTop() ? 2 : 23, kInfoBoxWidth, kInfoBoxHeight,
            kInfoAttribute);
  clean_ = screen.SaveImage();
}

void CellEditor::ShowCrossHair() {
  TextScreen& screen = Screen();
  ScreenImage image = clean_;
  auto mark = [&image](int column, int row) {
    image[static_cast<std::size_t>(((row - 1) * kScreenColumns + column - 1) * 2 + 1)] =
        kCrossHairAttribute;
  };
  const int firstColumn = 4 + 3 * column_;
  for (int row = 2; row <= kScreenRows; ++row) {
    for (int column = firstColumn; column < firstColumn + 3; ++column) mark(column, row);
  }
  for (int column = 4; column <= 75; ++column) mark(column, ScreenRow());
  screen.LoadImage(image);
  WriteColourSample(screen, tools_.drawingColour);
  if (const MapCell* cell = Cell()) {
    if (const CellKindInfo* info = FindCellKind(cell->Kind())) {
      screen.SetAttribute(kInfoAttribute);
      WriteAt(screen, kKindNameColumn, InfoBoxAtTop() ? 3 : 24, info->name);
    }
  }
  screen.GotoXY(79, 2);
}

// What follows a key: the cross-hair again, the whole map again, or the end.
enum class Next : std::uint8_t { CrossHair, Redraw, Leave };

struct EditKey {
  int code;       // the key, or the scan code of an extended key
  bool extended;  // read after a 0
  Next (*act)(CellEditor& editor, const EditKey& key);
  int columnStep = 0;
  int rowStep = 0;
};

Next MoveCursor(CellEditor& editor, const EditKey& key) {
  const bool wasAtTop = editor.InfoBoxAtTop();
  if (!editor.Move(key.columnStep, key.rowStep)) return Next::CrossHair;
  return editor.InfoBoxAtTop() == wasAtTop ? Next::CrossHair : Next::Redraw;
}

void MarkModified(CellEditor& editor) { editor.Session().modified = true; }

void GiveStandardLook(MapCell& cell, const CellKindInfo& info) {
  cell.SetKind(info.kind);
  if (info.standardLook) cell.SetGlyphs(*info.standardLook);
}

void GiveStandardLook(MapCell& cell, CellKind kind) {
  if (const CellKindInfo* info = FindCellKind(kind)) GiveStandardLook(cell, *info);
}

Next SetStandardKind(CellEditor& editor, const EditKey& key) {
  MapCell* cell = editor.Cell();
  const CellKindInfo* info = FindCellKindByKey(static_cast<char>(key.code));
  if (cell == nullptr || info == nullptr) return Next::CrossHair;
  GiveStandardLook(*cell, *info);
  MarkModified(editor);
  return Next::Redraw;
}

// A one-line question in a box from column 9, 67 wide, rows top to top + 3;
// the answer (at most maxLength characters, nothing when Enter alone) is
// typed at column 10 of the third row.
std::string AskInBox(CellEditor& editor, int top, std::string_view question, int maxLength) {
  TextScreen& screen = editor.Screen();
  DrawPanel(screen, 9, top, 67, 4, kDialogueAttribute);
  screen.SetAttribute(kDialogueAttribute);
  WriteAt(screen, 10, top + 1, question);
  screen.GotoXY(10, top + 2);
  TypingCursor cursor(screen);
  return LineInput(editor.State(), maxLength, "");
}

// A small menu box at column 30 from row 10; answers the key taken.
char AskChoice(CellEditor& editor, std::initializer_list<std::string_view> lines,
               std::string_view keys) {
  TextScreen& screen = editor.Screen();
  DrawPanel(screen, 30, 10, 20, static_cast<int>(lines.size()) + 2, kDialogueAttribute);
  screen.SetAttribute(kDialogueAttribute);
  int row = 11;
  for (std::string_view line : lines) WriteAt(screen, 32, row++, line);
  return MenuKey(editor.State(), keys);
}

void RunEditLook(CellEditor& editor, MapCell& cell) {
  cell.SetGlyphs(EditLook(editor.State(), editor.Tools(), cell.Glyphs()));
}

// A typed name that is no file name: said in a box below the question,
// until a key is pressed.
void RefuseFileName(CellEditor& editor, std::string_view typed) {
  TextScreen& screen = editor.Screen();
  DrawPanel(screen, 9, 20, 67, 5, kDialogueAttribute);
  screen.SetAttribute(kDialogueAttribute);
  WriteAt(screen, 10, 21, "Not a file name: \"" + std::string(typed) + "\"");
  WriteAt(screen, 10, 22, kFileNameRule);
  WriteAt(screen, 10, 23, "Nothing was changed.  Press a Key > ");
  WaitForKey(editor.State());
}

Next MakeTown(CellEditor& editor, const EditKey&) {
  MapCell* cell = editor.Cell();
  if (cell == nullptr) return Next::CrossHair;
  const std::string name =
      AskInBox(editor, 16, "Enter Name of the Town Record File {No Extension}", 8);
  if (!IsDataFileName(name)) {
    RefuseFileName(editor, name);
    return Next::Redraw;
  }
  cell->SetLinkName(name);
  GiveStandardLook(*cell, CellKind::Town);
  MarkModified(editor);
  return Next::Redraw;
}

Next MakeScriptFile(CellEditor& editor, const EditKey&) {
  MapCell* cell = editor.Cell();
  if (cell == nullptr) return Next::CrossHair;
  const char choice = AskChoice(
      editor, {"(1) Once A Day", "(2) Automatic", "(3) Ask User", "(ESC) Abort"}, "123\x1b");
  if (choice == key::Escape) return Next::Redraw;
  if (choice == '1') cell->SetText("ONCE");
  if (choice == '2') cell->SetText("AUTO");
  if (choice == '3') {
    cell->SetText("");
    cell->SetText(
        AskInBox(editor, 16, "Enter the description of the encounter to pass to the user.", 58));
  }
  cell->SetLinkName("");
  cell->SetLinkName(AskInBox(editor, 20, "Enter Name of the Script File to use {NO Extension}", 8));
  GiveStandardLook(*cell, CellKind::ScriptFile);
  MarkModified(editor);
  RunEditLook(editor, *cell);
  return Next::Redraw;
}

Next MakeDoor(CellEditor& editor, const EditKey&) {
  MapCell* cell = editor.Cell();
  if (cell == nullptr) return Next::CrossHair;
  const char choice = AskChoice(editor, {"(1) Locked", "(2) Open"}, "12\x1b");
  if (choice == key::Escape) return Next::Redraw;
  cell->SetText(choice == '1' ? "LOCKED" : "OPEN");
  cell->SetKind(CellKind::Door);
  MarkModified(editor);
  RunEditLook(editor, *cell);
  return Next::Redraw;
}

Next MakeWall(CellEditor& editor, const EditKey&) {
  MapCell* cell = editor.Cell();
  if (cell == nullptr) return Next::CrossHair;
  cell->SetKind(CellKind::Wall);
  MarkModified(editor);
  RunEditLook(editor, *cell);
  return Next::Redraw;
}

Next MakeAnotherMap(CellEditor& editor, const EditKey&) {
  MapCell* cell = editor.Cell();
  if (cell == nullptr) return Next::CrossHair;
  const std::vector<MapListEntry>& list = editor.Session().list;
  if (std::optional<std::size_t> target = PickTargetMap(editor.State(), list)) {
    const MapListEntry& entry = list[*target];
    cell->SetKind(CellKind::AnotherMap);
    cell->SetLinkName(std::to_string(*target));
    cell->SetText(UpperCase(entry.FileName() + ".dat ") + entry.ReferenceName());
    RunEditLook(editor, *cell);
    MarkModified(editor);
  }
  return Next::Redraw;
}

Next ShowDetails(CellEditor& editor, const EditKey&) {
  if (const MapCell* cell = editor.Cell()) ShowCellDetails(editor.State(), *cell);
  return Next::CrossHair;
}

Next ShowHelp(CellEditor& editor, const EditKey&) {
  ShowMapHelp(editor.State());
  return Next::CrossHair;
}

Next ChangeColour(CellEditor& editor, const EditKey&) {
  ChooseColour(editor.State(), editor.Tools());
  return Next::CrossHair;
}

Next ChangeCharacterSet(CellEditor& editor, const EditKey&) {
  ChooseCharacterSet(editor.State(), editor.Tools());
  return Next::CrossHair;
}

Next ChangeLook(CellEditor& editor, const EditKey&) {
  MapCell* cell = editor.Cell();
  if (cell == nullptr) return Next::CrossHair;
  const CellLook before = cell->Glyphs();
  const CellLook after = EditLook(editor.State(), editor.Tools(), before);
  if (after != before) {
    cell->SetGlyphs(after);
    MarkModified(editor);
  }
  return Next::Redraw;
}

// Writes the map when it changed. A failed write keeps the file as it was
// and lets the sysop go back to the map, so that no change is lost unasked.
Next Leave(CellEditor& editor, const EditKey&) {
  MapSession& session = editor.Session();
  if (!session.modified) return Next::Leave;
  const std::string path = editor.State().Path(MapDataFileName(session.fileName));
  const Status status = SaveMap(path, session.cells);
  if (status == Status::Ok) return Next::Leave;
  TextScreen& screen = editor.Screen();
  screen.SetAttribute(kLightGrey);
  screen.ClearScreen();
  screen.WriteLine(FileFailureLine("Error writing", path, status));
  screen.WriteLine("The map on disk is unchanged.");
  screen.Write("Press ESC to leave without saving, any other key to go back to the map > ");
  TypingCursor cursor(screen);
  return ReadKeyPress(editor.State()) == KeyPress{key::Escape} ? Next::Leave : Next::Redraw;
}

// The arrow keys walk the cross-hair as 8, 2, 4 and 6 do.
constexpr std::array<EditKey, 28> kEditKeys = {{
    {'8', false, MoveCursor, 0, -1},
    {'2', false, MoveCursor, 0, 1},
    {'4', false, MoveCursor, -1, 0},
    {'6', false, MoveCursor, 1, 0},
    {scan::Up, true, MoveCursor, 0, -1},
    {scan::Down, true, MoveCursor, 0, 1},
    {scan::Left, true, MoveCursor, -1, 0},
    {scan::Right, true, MoveCursor, 1, 0},
    {'F', false, SetStandardKind},
    {'W', false, SetStandardKind},
    {'M', false, SetStandardKind},
    {'A', false, SetStandardKind},
    {'I', false, SetStandardKind},
    {'S', false, SetStandardKind},
    {'R', false, SetStandardKind},
    {'B', false, SetStandardKind},
    {'D', false, SetStandardKind},
    {'T', false, MakeTown},
    {'E', false, MakeScriptFile},
    {'1', false, MakeDoor},
    {'0', false, MakeWall},
    {'N', false, MakeAnotherMap},
    {key::Enter, false, ShowDetails},
    {key::Escape, false, Leave},
    {scan::F1, true, ShowHelp},
    {scan::F2, true, ChangeColour},
    {scan::F3, true, ChangeCharacterSet},
    {scan::F4, true, ChangeLook},
}};

// Waits for a key of the table; other keys, and cursor and function keys
// the table does not name, are dropped.
const EditKey& ReadEditKey(EditorState& state) {
  for (;;) {
    KeyPress press = ReadKeyPress(state);
    if (!press.extended) press.code = UpperCase(static_cast<char>(press.code)) & 0xFF;
    for (const EditKey& key : kEditKeys) {
      if (key.code == press.code && key.extended == press.extended) return key;
    }
  }
}

}  // namespace

void EditMap(EditorState& state, MapSession& session) {
  CellEditor editor(state, session);
  Next next = Next::Redraw;
  for (;;) {
    if (next == Next::Redraw) editor.DrawAll();
    editor.ShowCrossHair();
    const EditKey& key = ReadEditKey(state);
    next = key.act(editor, key);
    if (next == Next::Leave) break;
  }
  state.screen.ShowCursor();
  state.screen.SetAttribute(kLightGrey);
}

}  // namespace kv
