// The map list as the map editor shows it: a heading, a double-line box of
// five lines with its shadow, and a walk through the list by pages of five,
// shared by choosing a map and by picking the target of an Another Map cell.
#include <string>

#include "common/upper_case.h"
#include "editor/world/map_list.h"
#include "editor/world/map_panel.h"

namespace kv {
namespace {

constexpr int kBoxLeft = 19, kBoxTop = 2, kBoxWidth = 43, kBoxHeight = 7;
// The box without its frame: columns 20 to 60 and rows 3 to 7. Its five rows must match
// kPageLines.
constexpr int kInsideLeft = 20, kInsideTop = 3, kInsideRight = 60, kInsideBottom = 7;
constexpr int kPageLines = 5;
// Counted inside the window: 20 + 29 - 1 = 48 is the screen column where the heading's "Map File
// Name" starts.
constexpr int kFileNameColumn = 29;
constexpr std::uint8_t kBoxAttribute = kYellow + 16 * kCyan;         // 62
constexpr std::uint8_t kShadowAttribute = kBlack + 16 * kLightGrey;  // 112
constexpr std::uint8_t kEntryAttribute = kBlack + 16 * kCyan;        // 48
constexpr std::uint8_t kShadowCharacter = 0xB2;

// Callers pass indexes past the end on purpose, to ask whether a next line or page exists.
bool HasEntry(const std::vector<MapListEntry>& list, std::size_t index) {
  return index < list.size();
}

}  // namespace

// The heading's position is the screen's, so the window that ShowMapListPage leaves set must be
// reset before this is called again.
void DrawMapListFrame(TextScreen& screen) {
  screen.SetAttribute(kWhite);
  WriteAt(screen, 20, 1, "Map Reference Name          Map File Name");
  DrawPanel(screen, kBoxLeft, kBoxTop, kBoxWidth, kBoxHeight, kBoxAttribute, FrameLines::Double);
  // The shadow lies one cell right of and below the box: column 62 from row 3, and row 9 from
  // column 20, meeting at the corner.
  for (int row = kBoxTop + 1; row <= kBoxTop + kBoxHeight; ++row) {
    screen.Put(kBoxLeft + kBoxWidth, row, {kShadowCharacter, kShadowAttribute});
  }
  for (int column = kBoxLeft + 1; column <= kBoxLeft + kBoxWidth; ++column) {
    screen.Put(column, kBoxTop + kBoxHeight, {kShadowCharacter, kShadowAttribute});
  }
}

void ShowMapListPage(TextScreen& screen, const std::vector<MapListEntry>& list,
                     const MapListPosition& position) {
  screen.SetWindow(kInsideLeft, kInsideTop, kInsideRight, kInsideBottom);
  screen.SetAttribute(kEntryAttribute);
  // Clears only the window, so the frame survives and a short last page keeps no lines of the page
  // before.
  screen.ClearScreen();
  for (int line = 1; line <= kPageLines; ++line) {
    const std::size_t index = position.pageStart + static_cast<std::size_t>(line) - 1;
    if (!HasEntry(list, index)) break;
    WriteAt(screen, 1, line, list[index].ReferenceName() + "  ");
    WriteAt(screen, kFileNameColumn, line, UpperCase(list[index].FileName() + ".DAT"));
  }
  screen.GotoXY(1, position.line);
}

// The page at `position` must already be shown, since this draws one only when the page changes.
// `position` is updated in place, and the caller reads the selection from it.
MapListKey WalkMapList(EditorState& state, const std::vector<MapListEntry>& list,
                       MapListPosition& position, bool takeInsertAndDelete) {
  TextScreen& screen = state.screen;
  auto showPage = [&](std::size_t pageStart, int line) {
    position.pageStart = pageStart;
    position.line = line;
    ShowMapListPage(screen, list, position);
  };
  for (;;) {
    const KeyPress press = ReadKeyPress(state);
    if (press == KeyPress{key::Enter} && HasEntry(list, position.Selected())) {
      return MapListKey::Enter;
    }
    if (press == KeyPress{key::Escape}) return MapListKey::Escape;
    // Plain keys end here, including Enter on an empty list.
    if (!press.extended) continue;
    const std::size_t nextPage = position.pageStart + kPageLines;
    if (press.Is(scan::Up)) {
      if (position.line > 1) {
        --position.line;
      } else if (position.pageStart > 0) {
        // Page starts must be multiples of five, or this unsigned subtraction could wrap. The top
        // line gets selected: from index 5, Up goes to index 0.
        showPage(position.pageStart - kPageLines, 1);
      }
    } else if (press.Is(scan::Down)) {
      if (position.line < kPageLines) {
        if (HasEntry(list, position.Selected() + 1)) ++position.line;
      } else if (HasEntry(list, position.Selected() + 1)) {
        showPage(nextPage, 1);
      }
    } else if (press.Is(scan::PageUp)) {
      if (position.pageStart > 0) {
        showPage(position.pageStart - kPageLines, 1);
      } else {
        position.line = 1;
      }
    } else if (press.Is(scan::PageDown)) {
      if (HasEntry(list, nextPage)) {
        showPage(nextPage, 1);
      } else if (!list.empty()) {
        position.line = static_cast<int>(list.size() - position.pageStart);  // the last entry
      }
    } else if (takeInsertAndDelete && press.Is(scan::Insert)) {
      // Insert needs no entry, so the first map can be added to an empty list.
      return MapListKey::Insert;
    } else if (takeInsertAndDelete && press.Is(scan::Delete)) {
      if (HasEntry(list, position.Selected())) return MapListKey::Delete;
    }
    // The cursor alone marks the selected line, so a move within the page needs no redraw.
    screen.GotoXY(1, position.line);
  }
}

}  // namespace kv
