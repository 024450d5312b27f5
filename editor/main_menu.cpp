// The main menu: the "EDIT" screen, the version, the inter-BBS entry, and
// one command per key. Every command returns here and the menu is drawn
// again from scratch.
#include "editor/main_menu.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "editor/commands.h"
#include "editor/console/table_keys.h"
#include "platform/toolkit_version.h"

namespace kv {
namespace {

// One entry per key of the menu; Quit runs nothing and leaves the menu.
struct MenuCommand {
  char key;
  void (*run)(EditorState&);
};

constexpr std::array<MenuCommand, 13> kCommands = {{
    {'L', LockdownGame},
    {'A', ArmorEditor},
    {'N', [](EditorState& state) { CharacterEditor(state, CharacterMode::NonPlayers); }},
    {'P', [](EditorState& state) { CharacterEditor(state, CharacterMode::Players); }},
    {'W', WeaponEditor},
    {'E', MonsterEditor},
    {'Q', nullptr},
    {'M', MapEditor},
    {'T', TownEditor},
    {'C', NodeSetup},
    {'S', SettingsEditor},
    {'*', ClearOrResetGame},
    {'I', InterBbsSetup},
}};

constexpr auto kMenuKeys = KeysOf(kCommands, "");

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
    const char key = MenuKey(state, kMenuKeys.Text());
    const MenuCommand& command = *std::ranges::find(kCommands, key, &MenuCommand::key);
    if (command.run == nullptr) break;
    command.run(state);
  }
  WriteQuitScreen(state.screen);
}

}  // namespace kv
