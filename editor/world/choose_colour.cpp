// ChooseColour: the panel of the 32 foregrounds (16 to 31 blinking) and the
// 8 backgrounds from which the drawing colour of typed look characters is
// set. An entry that is not a number keeps the colour; a foreground outside
// 0 to 31 is asked again; a background that is not 0 to 7 counts as 0.
#include <optional>
#include <string>

#include "editor/world/cell_editor.h"
#include "editor/world/map_panel.h"

namespace kv {
namespace {

constexpr int kLeft = 17, kTop = 5, kWidth = 51, kHeight = 16;
constexpr std::uint8_t kFrameAttribute = kMagenta;
constexpr std::uint8_t kTextAttribute = kWhite;
constexpr int kForegroundCount = 32;
constexpr int kBackgroundCount = 8;
constexpr int kBlinkingForegrounds = 16;

std::string TwoPlaces(int number) {
  std::string text = std::to_string(number);
  return text.size() < 2 ? " " + text : text;
}

// The attribute of a foreground number: 16 to 31 are 0 to 15 blinking.
std::uint8_t ForegroundAttribute(int foreground) {
  return static_cast<std::uint8_t>(
      foreground >= kBlinkingForegrounds ? foreground - kBlinkingForegrounds + kBlink : foreground);
}

void DrawColourPanel(TextScreen& screen) {
  DrawPanel(screen, kLeft, kTop, kWidth, kHeight, kFrameAttribute);
  screen.SetAttribute(kTextAttribute);
  WriteAt(screen, 19, 6, "Available Foreground Colors:");
  for (int foreground = 0; foreground < kForegroundCount; ++foreground) {
    screen.SetAttribute(ForegroundAttribute(foreground));
    WriteAt(screen, 19 + 3 * (foreground % 16), 8 + foreground / 16, TwoPlaces(foreground));
  }
  screen.SetAttribute(kTextAttribute);
  WriteAt(screen, 19, 11, "Available Background Colors:");
  for (int background = 0; background < kBackgroundCount; ++background) {
    const int text = background == kLightGrey ? kBlack : kWhite;
    screen.SetAttribute(static_cast<std::uint8_t>(text + 16 * background));
    std::string label = " ";
    label += std::to_string(background);
    label += ' ';
    WriteAt(screen, 19 + 3 * background, 13, label);
  }
  screen.SetAttribute(kTextAttribute);
  WriteAt(screen, 22, 17, "Please Select Foreground Color (0-31):");
  WriteAt(screen, 22, 19, "Please Select Background Color  (0-7):");
}

std::optional<std::int32_t> ReadNumberAt(EditorState& state, int row) {
  TextScreen& screen = state.screen;
  screen.SetAttribute(kTextAttribute);
  WriteAt(screen, 61, row, "  ");
  screen.GotoXY(61, row);
  return ParseNumber(LineInput(state, 2, ""));
}

}  // namespace

void ChooseColour(EditorState& state, DrawingTools& tools) {
  TextScreen& screen = state.screen;
  TypingCursor cursor(screen);
  DrawColourPanel(screen);
  std::optional<std::int32_t> foreground;
  for (;;) {
    foreground = ReadNumberAt(state, 17);
    if (!foreground) return;
    if (*foreground >= 0 && *foreground < kForegroundCount) break;
  }
  std::optional<std::int32_t> background = ReadNumberAt(state, 19);
  if (!background || *background < 0 || *background >= kBackgroundCount) background = 0;
  tools.drawingColour =
      static_cast<std::uint8_t>(ForegroundAttribute(*foreground) + 16 * *background);
}

}  // namespace kv
