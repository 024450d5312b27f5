// ChooseCharacterSet: the panel of the 15 character sets, the current one
// marked; 8 and 2 move the mark (round from the first to the last and
// back), Enter or Escape close the panel.
#include <string>

#include "editor/world/cell_editor.h"
#include "editor/world/map_panel.h"

namespace kv {
namespace {

constexpr int kLeft = 12, kTop = 4, kWidth = 58, kHeight = 19;
constexpr std::uint8_t kPanelAttribute = kWhite + 16 * kBlue;
constexpr std::uint8_t kMarkAttribute = kYellow + 16 * kBlue;
// The mark takes columns 58 to 67, clear of the F10 characters in column 55 (19 + 4 * 9).
constexpr int kMarkColumn = 58;
constexpr std::string_view kMark = "<--Current";
constexpr int kFirstKeyColumn = 19;

// Sets count from 1, so set 1 lies on row 7 and set 15 on row 21.
int SetRow(int set) { return set + 6; }

void DrawSetsPanel(TextScreen& screen, const DrawingTools& tools) {
  DrawPanel(screen, kLeft, kTop, kWidth, kHeight, kPanelAttribute);
  screen.SetAttribute(kPanelAttribute);
  WriteAt(screen, 14, 5, "SET");
  for (int key = 0; key < 10; ++key) {
    std::string label = "F";
    label += std::to_string(key + 1);
    WriteAt(screen, kFirstKeyColumn + 4 * key, 5, label);
  }
  for (int set = 1; set <= kCharacterSetCount; ++set) {
    const std::string number = std::to_string(set);
    WriteAt(screen, 14, SetRow(set), number.size() < 2 ? " " + number : number);
    // The array counts from 0: set 15 is read from index 14.
    const CharacterSet& characters = tools.sets[static_cast<std::size_t>(set - 1)];
    for (std::size_t key = 0; key < characters.size(); ++key) {
      screen.Put(kFirstKeyColumn + 4 * static_cast<int>(key), SetRow(set),
                 {characters[key], kPanelAttribute});
    }
  }
}

void WriteMark(TextScreen& screen, int set, bool shown) {
  screen.SetAttribute(shown ? kMarkAttribute : kPanelAttribute);
  // Blanks of the mark's own length wipe it without touching the characters to its left.
  WriteAt(screen, kMarkColumn, SetRow(set), shown ? kMark : std::string(kMark.size(), ' '));
}

}  // namespace

// The panel stays on the screen on return; the callers put back what it covered.
void ChooseCharacterSet(EditorState& state, DrawingTools& tools) {
  TextScreen& screen = state.screen;
  DrawSetsPanel(screen, tools);
  WriteMark(screen, tools.currentSet, true);
  for (;;) {
    const KeyPress press = ReadKeyPress(state);
    // Each move has already changed tools.currentSet, so Escape keeps the new set just as Enter
    // does.
    if (press == KeyPress{key::Enter} || press == KeyPress{key::Escape}) return;
    // Up and Down move the mark as 8 and 2 do.
    const bool up = press == KeyPress{'8'} || press.Is(scan::Up);
    const bool down = press == KeyPress{'2'} || press.Is(scan::Down);
    if (!up && !down) continue;
    // The old mark must go before currentSet changes, since its row is worked out from that
    // number.
    WriteMark(screen, tools.currentSet, false);
    if (up) {
      // Up from 1 gives 15, which keeps the number within 1 to 15 as the lookups by currentSet - 1
      // need.
      tools.currentSet = tools.currentSet == 1 ? kCharacterSetCount : tools.currentSet - 1;
    } else {
      tools.currentSet = tools.currentSet == kCharacterSetCount ? 1 : tools.currentSet + 1;
    }
    WriteMark(screen, tools.currentSet, true);
  }
}

}  // namespace kv
