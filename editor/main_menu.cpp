// The main menu: the "EDIT" screen, the version, the inter-BBS entry, and
// one command per key. Every command returns here and the menu is drawn
// again from scratch.
#include "editor/main_menu.h"

#include <array>
#include <string>

#include "editor/commands.h"
#include "platform/toolkit_version.h"

namespace kv {
namespace {

struct MenuCommand {
  char key;
  void (*run)(EditorState&);
};

constexpr std::array<MenuCommand, 12> kCommands = {{
    {'L', LockdownGame},
    {'A', ArmorEditor},
    {'N', [](EditorState& state) { CharacterEditor(state, CharacterMode::NonPlayers); }},
    {'P', [](EditorState& state) { CharacterEditor(state, CharacterMode::Players); }},
    {'W', WeaponEditor},
    {'E', MonsterEditor},
    {'M', MapEditor},
    {'T', TownEditor},
    {'C', NodeSetup},
    {'S', SettingsEditor},
    {'*', ClearOrResetGame},
    {'I', InterBbsSetup},
}};

constexpr char kQuitKey = 'Q';
constexpr std::string_view kMenuKeys = "LANPWEQMTCS*I";

void DrawMainMenu(EditorState& state) {
  TextScreen& screen = state.screen;
  LoadScreen(state, "EDIT");
  DrawScreen(state);
  screen.SetForeground(kYellow);
  screen.GotoXY(51, 1);
  screen.Write(std::string(kToolkitVersion) + " ");
  screen.GotoXY(34, 17);
  WriteMenuEntry(screen, 'I', ")nter-BBS Setup");
  screen.GotoXY(57, 18);
}

void WriteQuitScreen(TextScreen& screen) {
  screen.SetAttribute(kLightGrey);
  screen.Write("\n\r");
  screen.WriteLine();
  screen.ClearScreen();
  screen.WriteLine("Karnveld Editor Version " + std::string(kToolkitVersion));
}

}  // namespace

void RunMainMenu(EditorState& state) {
  for (;;) {
    DrawMainMenu(state);
    char key = MenuKey(state, kMenuKeys);
    if (key == kQuitKey) break;
    for (const MenuCommand& command : kCommands) {
      if (command.key == key) command.run(state);
    }
  }
  WriteQuitScreen(state.screen);
}

}  // namespace kv
