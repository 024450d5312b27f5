// The commands of the main menu. Each runs to completion on the editor
// state and returns to the menu; one file of its room of editor/ holds
// each (world/, characters/, monsters/, items/, settings/, maintenance/).
#pragma once

#include <cstdint>

#include "editor/editor_state.h"

namespace kv {

// Which character file the character editor works on.
enum class CharacterMode : std::uint8_t { Players = 0, NonPlayers = 1 };

void SettingsEditor(EditorState& state);    // S: karnveld.cfg on the "CONFIG" screen
void NodeSetup(EditorState& state);         // C: one node of node.cfg
void InterBbsSetup(EditorState& state);     // I: interbbs.cfg and the inter-BBS switch
void ClearOrResetGame(EditorState& state);  // *: end a game, keeping or dropping players
void LockdownGame(EditorState& state);      // L: the final combat stage
void MapEditor(EditorState& state);         // M: the map list, maps and their cells
void TownEditor(EditorState& state);        // T: the towns of the main map
void CharacterEditor(EditorState& state, CharacterMode mode);  // P and N
void MonsterEditor(EditorState& state);                        // E: data\mrec.dat
void WeaponEditor(EditorState& state);                         // W: the weapon catalogue
void ArmorEditor(EditorState& state);                          // A: the armour catalogue

}  // namespace kv
