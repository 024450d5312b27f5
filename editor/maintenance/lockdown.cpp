// LockdownGame: locks the game into its final combat stage. In tournament
// play every player gets the Karnveld status; in Auto mode the game moves
// its Karnveld-status players into the final stage itself.
#include <array>
#include <string>

#include "common/character_file.h"
#include "common/game_file_names.h"
#include "editor/commands.h"
#include "editor/maintenance/question_screen.h"
#include "editor/settings/settings_store.h"
#include "platform/file.h"

namespace kv {
namespace {

constexpr std::array<std::string_view, 12> kWarning = {
    "*** WARNING ***",
    "",
    "1. If the game is in Auto Mode then all players with the status of Karnveld",
    "   will be thrown into Final Combat Stage! New Players will be allowed in",
    "   and existing non-Karnvelds can continue to play, but quest or disabled",
    "   until the Final Combat Stage is Over! When there is only ONE!",
    "",
    "2. If the game is tournament mode then No Players will be Allowed in!",
    "   All Players will be give the status of Karnveld, And this will continue",
    "   until... There is only ONE!",
    "",
    "Continue  Yes or No!",
};

// The players as the mode asks: every one gets the Karnveld status in
// tournament play; in Auto mode the file is only opened.
Status MarkPlayers(const std::string& path, bool autoMode) {
  if (autoMode) return RecordFile::Open(path, OpenMode::ReadWrite, CharacterRecord::kSize).status();
  auto marked = UpdateEachCharacter(
      path, [](CharacterRecord& character) { character.SetKarnveldStatus(true); });
  return marked.status();
}

}  // namespace

void LockdownGame(EditorState& state) {
  TextScreen& screen = state.screen;
  char answer = AskOnCleanScreen(state, kWarning, " What do you do {Y,N} ? > ",
                                 [&] { return YesNoKey(state); });
  if (answer == 'N') return;
  if (state.settings.LockedDown()) {
    screen.WriteLine("                         Karnveld is Already Locked Down!");
    screen.WriteLine("\n\r\n\r");
    screen.Write("                                  Press a Key");
    WaitForKey(state);
    return;
  }
  if (MarkPlayers(state.Path(kPlayerFile), state.settings.AutoMode()) != Status::Ok) {
    screen.WriteLine("Error Opening Player Record File \"PREC.DAT\"");
    screen.WriteLine("Press any key to continue");
    WaitForKey(state);
    return;
  }
  if (!ChangeLock(state, true)) return;
  screen.WriteLine("                           Karnveld is Now Locked");
  screen.WriteLine("\n\r");
  screen.Write("                                 Press a Key");
  WaitForKey(state);
}

}  // namespace kv
