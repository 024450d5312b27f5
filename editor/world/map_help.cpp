// ShowMapHelp: the cell editor's F1 panel, every key of the grid, until
// Escape is pressed.
#include <array>

#include "editor/world/cell_editor.h"
#include "editor/world/map_panel.h"

namespace kv {
namespace {

// An attribute is the foreground plus 16 times the background, so white on blue is 15 + 16 * 1 =
// 31.
constexpr std::uint8_t kPanelAttribute = kWhite + 16 * kBlue;
constexpr std::uint8_t kKeyAttribute = kYellow + 16 * kBlue;
constexpr int kLeft = 13, kTop = 7, kWidth = 59, kHeight = 15;

struct HelpLine {
  int column, row;
  std::string_view text;
};

// Positions are the screen's, not the panel's, so moving the panel means changing every entry too.
// The frame takes rows 7 and 21 and columns 13 and 71; texts must stay between them. The space
// after \x1a keeps the 6 out of the hex escape.
constexpr std::array<HelpLine, 26> kHelpLines = {{
    {16, 8, "(A)rena"},
    {16, 9, "(B)ridge"},
    {16, 10, "(D)ungeon"},
    {16, 11, "(E) Script-File"},
    {16, 12, "(F)orest"},
    {16, 13, "(I)nter-BBS"},
    {16, 14, "(M)ountain"},
    {34, 8, "(N)ext Map"},
    {34, 9, "(R)oad"},
    {34, 10, "(S)tarting Point"},
    {34, 11, "(T)own"},
    {34, 12, "(W)ater"},
    {34, 13, "(0) Wall"},
    {34, 14, "(1) Door"},
    {56, 8, "(ESC) Exits"},
    {60, 9, "8"},
    {60, 10, "\x18"},
    {56, 11, "4 \x1b + \x1a 6"},
    {60, 12, "\x19"},
    {60, 13, "2"},
    {56, 14, "Cross-Hair"},
    {16, 16, "(F1) This Menu"},
    {16, 17, "(F2) Change Default Color"},
    {16, 18, "(F3) Change Default Character Set"},
    {16, 19, "(F4) Change Current Characters on Map"},
    {16, 20, "(Enter) Verbose Listing of Current Area"},
}};

}  // namespace

void ShowMapHelp(EditorState& state) {
  TextScreen& screen = state.screen;
  DrawPanel(screen, kLeft, kTop, kWidth, kHeight, kPanelAttribute, FrameLines::Double);
  screen.SetAttribute(kKeyAttribute);
  // Written over the top border, so it must follow the panel; the 6 is the title's length, giving
  // column 13 + 53 / 2 = 39.
  WriteAt(screen, kLeft + (kWidth - 6) / 2, kTop, " Help ");
  screen.SetAttribute(kPanelAttribute);
  for (const HelpLine& line : kHelpLines) WriteAt(screen, line.column, line.row, line.text);
  // Other keys are read and dropped. Nothing here puts back what the panel covered.
  while (ReadKeyPress(state) != KeyPress{key::Escape}) {
  }
}

}  // namespace kv
