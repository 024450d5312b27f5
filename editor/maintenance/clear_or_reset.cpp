// ClearOrResetGame: ends a finished game and opens it again. Clear marks
// every player with the Karnveld status deleted and keeps the others;
// reset deletes the player file. Neither runs while the game has players
// online (an "Online*.*" file in the game directory), and neither changes
// anything before the sysop has said yes to a question that names what goes.
#include <array>
#include <string>

#include "common/character_file.h"
#include "common/game_file_names.h"
#include "editor/commands.h"
#include "editor/file_failure.h"
#include "editor/maintenance/question_screen.h"
#include "editor/settings/settings_store.h"
#include "platform/file_ops.h"
#include "platform/host_path.h"

namespace kv {
namespace {

constexpr std::array<std::string_view, 6> kChoices = {
    "(1)  :  Clear current Auto Locked Game!",
    "        {This will delete all Karnvelds with out deleting other players.}",
    "(2)  :  Total Reset!",
    "        {Deletes all Players}",
    "(Q)uit",
    "",
};

bool PlayersOnline() {
  auto found = FindFiles("Online*.*", attr::AnyFile);
  return found && !found->empty();
}

void WaitForEnter(EditorState& state, std::string_view prompt) {
  state.screen.Write(prompt);
  WaitForKey(state);
}

// Names what the clear or the reset deletes and asks; true on yes.
bool ConfirmDeletion(EditorState& state, bool clear, const std::string& players) {
  TextScreen& screen = state.screen;
  screen.WriteLine(clear ? "This deletes every player with the Karnveld status from"
                         : "This deletes the player file with every player in it:");
  screen.WriteLine(DisplayPath(players));
  screen.Write(clear ? "Clear the game {y,n} ? > " : "Reset the game {y,n} ? > ");
  const char answer = YesNoKey(state);
  screen.WriteLine(std::string(1, answer));
  return answer == 'Y';
}

}  // namespace

void ClearOrResetGame(EditorState& state) {
  TextScreen& screen = state.screen;
  char choice = AskOnCleanScreen(state, kChoices, " What do you want to do ? > ",
                                 [&] { return MenuKey(state, "12Q"); });
  if (choice == 'Q') return;
  const bool clear = choice == '1';
  if (clear) screen.WriteLine("Clearing game!");
  screen.WriteLine(clear ? "Clear in Progress.." : "Reset in Progress..");
  if (PlayersOnline()) {
    screen.WriteLine("Aborted Players Online!");
    WaitForEnter(state, "Press (enter) >");
    return;
  }
  const std::string players = state.Path(kPlayerFile);
  if (!ConfirmDeletion(state, clear, players)) return;
  if (!ChangeLock(state, false)) return;
  screen.WriteLine("Karnveld Config File Updated");
  if (clear) {
    auto cleared = UpdateEachCharacter(players, [](CharacterRecord& character) {
      if (character.KarnveldStatus()) character.SetDeleted(true);
    });
    if (!cleared) {
      screen.WriteLine("Error reading PREC.DAT!");
      WaitForEnter(state, "Press (enter) > ");
      StopEditor(screen, {});
    }
    screen.WriteLine("Player Config File Reset");
    screen.WriteLine("The game is Cleared!");
  } else {
    // No player file is a reset game already; any other failure leaves
    // every player in place, and the sysop must not read that it is reset.
    Status deleted = DeleteFile(players);
    if (deleted != Status::Ok && deleted != Status::FileNotFound) {
      screen.WriteLine(FileFailureLine(Doing::Deleting, players, deleted));
    } else {
      screen.WriteLine("Player Config File Reset");
      screen.WriteLine("The game is Reset!");
    }
  }
  WaitForEnter(state, "Press (enter) > ");
}

}  // namespace kv
