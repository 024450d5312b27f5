// EditLook: the panel in which the sysop types the three characters of a
// cell's look, each in the drawing colour: printable keys as they are, F1
// to F10 from the current character set; Backspace steps back; Alt+F2 and
// Alt+F3 change the colour and the set. Enter or Escape ends, and slots not
// typed keep the cell's earlier characters.
#include <string>

#include "editor/world/cell_editor.h"
#include "editor/world/map_panel.h"

namespace kv {
namespace {

constexpr int kLeft = 17, kTop = 4, kWidth = 51, kHeight = 7;
constexpr std::uint8_t kPanelAttribute = kWhite + 16 * kBlue;
constexpr std::uint8_t kKeyCharacterAttribute = kYellow + 16 * kBlue;
constexpr int kTypingColumn = 38;
constexpr int kPreviewRow = 7;
constexpr int kSlots = 3;
constexpr int kFunctionKeyRow = 10;

int TypingRow(int slot) { return 5 + slot; }
int PreviewColumn(int slot) { return 52 + slot; }

// "F1=" to "F10=", each followed by the character of that key in the set.
void WriteFunctionKeys(TextScreen& screen, const DrawingTools& tools) {
  const CharacterSet& set = tools.sets[static_cast<std::size_t>(tools.currentSet - 1)];
  int column = kLeft;
  screen.SetAttribute(kPanelAttribute);
  WriteAt(screen, kLeft, kFunctionKeyRow, std::string(kWidth, ' '));
  for (std::size_t key = 0; key < set.size(); ++key) {
    std::string label = "F";
    label += std::to_string(key + 1);
    label += '=';
    screen.SetAttribute(kPanelAttribute);
    WriteAt(screen, column, kFunctionKeyRow, label);
    column += static_cast<int>(label.size());
    screen.Put(column, kFunctionKeyRow, {set[key], kKeyCharacterAttribute});
    column += 2;
  }
}

void DrawLookPanel(TextScreen& screen, const DrawingTools& tools, const CellLook& look) {
  DrawPanel(screen, kLeft, kTop, kWidth, kHeight, kPanelAttribute);
  screen.SetAttribute(kPanelAttribute);
  WriteAt(screen, kLeft, kTop, " Alt-F2 Change Colors  Alt-F3 Change Character Set ");
  for (int slot = 1; slot <= kSlots; ++slot) {
    WriteAt(screen, 24, TypingRow(slot), "Character " + std::to_string(slot) + " :");
  }
  DrawPanel(screen, PreviewColumn(0), kPreviewRow - 1, kSlots + 2, 3, kPanelAttribute);
  for (int slot = 1; slot <= kSlots; ++slot) {
    const Glyph& glyph = look[static_cast<std::size_t>(slot - 1)];
    screen.Put(PreviewColumn(slot), kPreviewRow, {glyph.character, glyph.attribute});
  }
  WriteFunctionKeys(screen, tools);
}

// Runs a panel over the look panel and puts back what it covered.
template <class Panel>
void OverLookPanel(EditorState& state, DrawingTools& tools, Panel panel) {
  const ScreenImage under = state.screen.SaveImage();
  const int column = state.screen.CursorColumn();
  const int row = state.screen.CursorRow();
  panel(state, tools);
  state.screen.LoadImage(under);
  WriteColourSample(state.screen, tools.drawingColour);
  WriteFunctionKeys(state.screen, tools);
  state.screen.GotoXY(column, row);
}

}  // namespace

CellLook EditLook(EditorState& state, DrawingTools& tools, const CellLook& look) {
  TextScreen& screen = state.screen;
  TypingCursor cursor(screen);
  DrawLookPanel(screen, tools, look);
  CellLook slots = look;
  int slot = 1;
  auto store = [&](std::uint8_t character) {
    if (slot > kSlots) return;
    const Cell typed{character, tools.drawingColour};
    slots[static_cast<std::size_t>(slot - 1)] = Glyph{tools.drawingColour, character};
    screen.Put(kTypingColumn, TypingRow(slot), typed);
    screen.Put(PreviewColumn(slot), kPreviewRow, typed);
    ++slot;
  };
  for (;;) {
    screen.GotoXY(kTypingColumn, TypingRow(slot));
    const int code = state.keys.ReadKey();
    if (code == key::Enter || code == key::Escape) return slots;
    if (code == key::Backspace) {
      if (slot > 1) {
        --slot;
        screen.Put(kTypingColumn, TypingRow(slot), {' ', kPanelAttribute});
        screen.Put(PreviewColumn(slot), kPreviewRow, {' ', kPanelAttribute});
      }
    } else if (code >= 32) {
      store(static_cast<std::uint8_t>(code));
    } else if (code == key::Extended) {
      const int scanCode = state.keys.ReadKey();
      if (scanCode >= scan::F1 && scanCode <= scan::F10) {
        const CharacterSet& set = tools.sets[static_cast<std::size_t>(tools.currentSet - 1)];
        store(set[static_cast<std::size_t>(scanCode - scan::F1)]);
      } else if (scanCode == scan::AltF2) {
        OverLookPanel(state, tools, ChooseColour);
      } else if (scanCode == scan::AltF3) {
        OverLookPanel(state, tools, ChooseCharacterSet);
      }
    }
  }
}

}  // namespace kv
