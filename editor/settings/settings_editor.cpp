// SettingsEditor: the game settings on the "CONFIG" screen, one key per
// field. Values go into the settings record at once; karnveld.cfg is
// rewritten on Q when any key but Q was used, changed or not.
#include <array>
#include <cstdint>
#include <string>

#include "editor/commands.h"
#include "editor/settings/settings_store.h"

namespace kv {
namespace {

struct TextField {
  char key;
  int column, row;
  PString<25> EditorState::*copy;
  void (GameSettings::*store)(std::string_view);
};

constexpr std::array<TextField, 3> kTextFields = {{
    {'A', 16, 4, &EditorState::bbsName, &GameSettings::SetBbsName},
    {'B', 25, 5, &EditorState::sysopFirstName, &GameSettings::SetSysopFirstName},
    {'C', 25, 6, &EditorState::sysopLastName, &GameSettings::SetSysopLastName},
}};

// A number typed into a field of `width` characters, kept when it lies in
// [low, high]. After an edit the value is written followed by
// `trailingSpaces`, or over `blankWidth` spaces when that is 0.
struct NumberField {
  char key;
  int column, row;
  int width;
  // The range is checked before `set` casts the number down, so it must fit the type the setter
  // takes: 256 cast to std::uint8_t would be stored as 0.
  std::int64_t low, high;
  int blankWidth;
  int trailingSpaces;
  std::int32_t (*get)(const GameSettings&);
  void (*set)(GameSettings&, std::int32_t);
};

// With these limits the range check in EditNumber passes whatever number ParseNumber returns.
constexpr std::int64_t kAnyLow = INT32_MIN;
constexpr std::int64_t kAnyHigh = INT32_MAX;

constexpr std::array<NumberField, 6> kNumberFields = {{
    {'E', 49, 8, 3, 1, 255, 3, 4,
     [](const GameSettings& s) -> std::int32_t { return s.SettingE(); },
     [](GameSettings& s, std::int32_t v) { s.SetSettingE(static_cast<std::uint8_t>(v)); }},
    {'F', 41, 9, 3, 2, 255, 3, 4,
     [](const GameSettings& s) -> std::int32_t { return s.SettingF(); },
     [](GameSettings& s, std::int32_t v) { s.SetSettingF(static_cast<std::uint16_t>(v)); }},
    {'G', 29, 10, 9, kAnyLow, kAnyHigh, 13, 0,
     [](const GameSettings& s) -> std::int32_t { return s.SettingG(); },
     [](GameSettings& s, std::int32_t v) { s.SetSettingG(v); }},
    {'H', 43, 11, 3, 0, 255, 4, 0,
     [](const GameSettings& s) -> std::int32_t { return s.SettingH(); },
     [](GameSettings& s, std::int32_t v) { s.SetSettingH(static_cast<std::uint8_t>(v)); }},
    {'K', 60, 14, 3, 0, 255, 4, 0,
     [](const GameSettings& s) -> std::int32_t { return s.SettingK(); },
     [](GameSettings& s, std::int32_t v) { s.SetSettingK(static_cast<std::uint8_t>(v)); }},
    {'N', 29, 19, 3, 1, 255, 3, 4,
     [](const GameSettings& s) -> std::int32_t { return s.PlaysPerDay(); },
     [](GameSettings& s, std::int32_t v) { s.SetPlaysPerDay(static_cast<std::uint8_t>(v)); }},
}};

constexpr std::string_view kAutoText = "Auto";
constexpr std::string_view kTournamentText = "Sysop Defined {Tournament Play}";

// Pads but never cuts: a text of `width` characters or more comes back whole.
std::string Padded(std::string_view text, std::size_t width) {
  std::string padded(text);
  if (padded.size() < width) padded.append(width - padded.size(), ' ');
  return padded;
}

std::string AutoModeText(const GameSettings& settings, std::size_t width) {
  return Padded(settings.AutoMode() ? kAutoText : kTournamentText, width);
}

void DrawSettings(EditorState& state) {
  TextScreen& screen = state.screen;
  LoadScreen(state, "CONFIG");
  DrawScreen(state);
  const GameSettings& settings = state.settings;
  screen.SetForeground(kWhite);
  WriteAt(screen, 45, 2, settings.LockedDown() ? "Locked" : "Open  ");
  for (const TextField& field : kTextFields) {
    WriteAt(screen, field.column, field.row, (state.*field.copy).Text());
  }
  WriteAt(screen, 26, 7, settings.SettingD() ? "YES" : "NO ");
  // 14 is enough on a freshly drawn screen: "Auto" gets 10 spaces, and the 31 characters of the
  // tournament text pass through uncut.
  WriteAt(screen, 26, 12, AutoModeText(settings, 14));
  WriteAt(screen, 26, 13, settings.SettingJ() ? "Yes" : "No ");
  for (const NumberField& field : kNumberFields) {
    if (field.key == 'N') continue;  // written with its menu entry below
    WriteAt(screen, field.column, field.row, std::to_string(field.get(settings)));
  }
  // Here the N value lands wherever its label ends, but EditNumber rewrites it at the table's
  // column 29, row 19. A change to the label has to keep the two in step.
  screen.GotoXY(1, 19);
  WriteMenuEntry(screen, 'N', ")umber of plays per day ");
  screen.SetForeground(kLightMagenta);
  screen.Write(": ");
  screen.SetForeground(kWhite);
  screen.Write(std::to_string(settings.PlaysPerDay()));
  screen.GotoXY(1, 20);
  WriteMenuEntry(screen, 'Q', ")uit");
}

void EditText(EditorState& state, const TextField& field) {
  TextScreen& screen = state.screen;
  PString<25>& copy = state.*field.copy;
  screen.SetForeground(kWhite);
  screen.GotoXY(field.column, field.row);
  screen.ClearToEndOfLine();
  // The old name is offered for editing. The record is later given the copy's text, not the typed
  // line, so both hold the same name.
  copy.Assign(LineInput(state, 25, copy.Text()));
  screen.GotoXY(field.column, field.row);
  screen.ClearToEndOfLine();
  screen.Write(copy.Text());
  (state.settings.*field.store)(copy.Text());
}

void EditNumber(EditorState& state, const NumberField& field) {
  TextScreen& screen = state.screen;
  screen.SetForeground(kWhite);
  WriteAt(screen, field.column, field.row,
          std::string(static_cast<std::size_t>(field.blankWidth), ' '));
  screen.GotoXY(field.column, field.row);
  std::optional<std::int32_t> typed = ParseNumber(LineInput(state, field.width, ""));
  // Input that is no number or lies out of range leaves the setting alone, and the old value is
  // drawn again: 300 typed for E exceeds 255, so `set` is not called.
  if (typed && *typed >= field.low && *typed <= field.high) field.set(state.settings, *typed);
  std::string value = std::to_string(field.get(state.settings));
  // The spaces wipe what is left of the typed text: for E, "7" goes out with 4 spaces and covers 5
  // columns, more than the 3 that can be typed.
  if (field.trailingSpaces > 0) {
    WriteAt(screen, field.column, field.row,
            value + std::string(static_cast<std::size_t>(field.trailingSpaces), ' '));
  } else {
    WriteAt(screen, field.column, field.row,
            std::string(static_cast<std::size_t>(field.blankWidth), ' '));
    WriteAt(screen, field.column, field.row, value);
  }
}

void Toggle(EditorState& state, char key) {
  GameSettings& settings = state.settings;
  TextScreen& screen = state.screen;
  screen.SetForeground(kWhite);
  if (key == 'D') {
    settings.SetSettingD(!settings.SettingD());
    WriteAt(screen, 26, 7, settings.SettingD() ? "YES" : "NO ");
  } else if (key == 'I') {
    settings.SetAutoMode(!settings.AutoMode());
    // Padded to the longer text's 31 characters, because "Auto" may be replacing the tournament
    // text on the screen.
    WriteAt(screen, 26, 12, AutoModeText(settings, kTournamentText.size()));
  } else {
    settings.SetSettingJ(!settings.SettingJ());
    WriteAt(screen, 26, 13, settings.SettingJ() ? "Yes" : "No ");
  }
}

}  // namespace

void SettingsEditor(EditorState& state) {
  DrawSettings(state);
  bool changed = false;
  for (;;) {
    state.screen.GotoXY(31, 25);
    char key = MenuKey(state, "ABCDEFGHIJKQN");
    if (key == 'Q') break;
    changed = true;
    if (key == 'D' || key == 'I' || key == 'J') {
      Toggle(state, key);
      continue;
    }
    // Each key stands in one table at most, so a single edit runs per key press. A new key needs
    // its table row and a place in the MenuKey string above.
    for (const TextField& field : kTextFields) {
      if (field.key == key) EditText(state, field);
    }
    for (const NumberField& field : kNumberFields) {
      if (field.key == key) EditNumber(state, field);
    }
  }
  if (changed) RewriteSettings(state);
}

}  // namespace kv
