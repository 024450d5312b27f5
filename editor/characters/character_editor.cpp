// CharacterEditor: the player characters (data\prec.dat, menu key P) or the
// non-player characters (data\npcrec.dat, menu key N). The whole file is
// read into memory at the start; every change goes into the records held
// there, and Q writes the file back whole, leaving out the records marked
// Deleted. Only the non-player file can grow: Insert adds a new character.
//
// The main screen reads its keys as every menu does: cursor and function
// keys are dropped, except Insert in non-player mode, which adds a
// character; Escape leaves as Q does.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/character_file.h"
#include "common/game_file_names.h"
#include "common/non_player_character.h"
#include "editor/characters/character_editing.h"
#include "editor/file_failure.h"
#include "editor/trailing_bytes_notice.h"
#include "platform/file_ops.h"

namespace kv {
namespace {

constexpr std::string_view kMainKeys = "12ABCDEFGHIJKLMNOPQ*@[]";
// What ReadMainKey answers for the Insert key in non-player mode.
constexpr char kInsertKey = '\0';

std::string_view FileOf(CharacterMode mode) {
  return mode == CharacterMode::NonPlayers ? kNpcFile : kPlayerFile;
}

void WaitForKeyAfter(EditorState& state, std::string_view prompt) {
  state.screen.Write(prompt);
  WaitForKey(state);
}

void ReportNoPlayers(EditorState& state) {
  TextScreen& screen = state.screen;
  screen.SetAttribute(kLightGrey);
  screen.ClearScreen();
  screen.WriteLine("Player Record File Does Not Exist Or It Is Empty!");
  screen.WriteLine("Run Karnveld In Local Mode To Create A Character!");
  WaitForKeyAfter(state, "Press Any Key To Continue");
}

void ReportUnreadable(EditorState& state, std::string_view path, Status status) {
  TextScreen& screen = state.screen;
  screen.SetAttribute(kLightGrey);
  screen.ClearScreen();
  screen.WriteLine(FileFailureLine("Cannot read", path, status));
  WaitForKeyAfter(state, "Press a Key > ");
}

// The session on the file of the mode, or nothing when there is nothing to
// edit (after saying why). A missing or empty non-player file is created
// empty and starts with one new character. A file that exists but cannot
// be read is left alone: saving over it would lose its characters. Bytes
// after the last whole record are told of and kept for the save.
std::optional<CharacterSession> OpenSession(EditorState& state, CharacterMode mode) {
  const std::string path = state.Path(FileOf(mode));
  Expected<RecordList<CharacterRecord>> loaded = ReadCharacterFile(path);
  bool missing = loaded.status() == Status::FileNotFound || loaded.status() == Status::PathNotFound;
  if (!loaded && !missing) {
    ReportUnreadable(state, path, loaded.status());
    return std::nullopt;
  }
  RecordList<CharacterRecord> file =
      loaded ? std::move(loaded).value() : RecordList<CharacterRecord>{};
  if (file.records.empty() && mode == CharacterMode::Players) {
    ReportNoPlayers(state);
    return std::nullopt;
  }
  if (file.records.empty() && file.trailing.empty()) {
    if (Status status = WriteWholeFile(path, {}); status != Status::Ok) {
      state.screen.ClearScreen();
      ReportFailedWrite(state, FileOf(mode), status);
      return std::nullopt;
    }
  }
  if (file.records.empty()) file.records.push_back(NewNonPlayerCharacter(state.random));
  TellTrailingBytes(state, FileOf(mode), file.trailing.size(), CharacterRecord::kSize);
  CharacterSession session(state, mode, std::move(file.records));
  session.trailing = std::move(file.trailing);
  return session;
}

char ReadMainKey(CharacterSession& session) {
  EditorState& state = session.state;
  if (session.mode == CharacterMode::Players) return MenuKey(state, kMainKeys);
  KeyPress press = MenuKeyPress(state, kMainKeys, {scan::Insert});
  return press.extended ? kInsertKey : static_cast<char>(press.code);
}

// Makes the character fit to play again, from the game settings.
void Restore(CharacterSession& session) {
  const GameSettings& settings = session.state.settings;
  CharacterRecord& record = session.Current();
  record.SetValueF(static_cast<std::uint8_t>(settings.SettingF()));
  if (!record.IsAlive()) record.SetIsAlive(true);
  record.SetHitPoints(record.MaxHitPoints());
  record.SetGameByteC(0);
  record.SetMagicPoints(record.BaseMagic());
  record.SetPrayerPoints(record.BasePrayer());
  record.SetGameByteB(1);
  record.SetGameByteE(3);
  record.SetPlaysLeft(settings.PlaysPerDay());
}

void PreviousRecord(CharacterSession& session) {
  if (session.current > 0) --session.current;
}

void NextRecord(CharacterSession& session) {
  if (session.current + 1 < session.records.size()) ++session.current;
}

void AppendNewCharacter(CharacterSession& session) {
  session.records.push_back(NewNonPlayerCharacter(session.state.random));
  session.current = session.records.size() - 1;
}

// The keys that end with a full redraw of the main screen.
struct MainAction {
  char key;
  void (*run)(CharacterSession& session);
};

constexpr std::array<MainAction, 12> kMainActions = {{
    {'1', ChooseWeapon},
    {'2', ChooseArmor},
    {'K', EditThievingSkills},
    {'L', EditMagic},
    {'M', EditFightingSkills},
    {'N', EditPrayer},
    {'O', EditBrands},
    {'P', EditPlayerStats},
    {'*', Restore},
    {'[', PreviousRecord},
    {']', NextRecord},
    {kInsertKey, AppendNewCharacter},
}};

}  // namespace

void CharacterEditor(EditorState& state, CharacterMode mode) {
  std::optional<CharacterSession> opened = OpenSession(state, mode);
  if (!opened) return;
  CharacterSession& session = *opened;
  LoadScreen(state, mode == CharacterMode::NonPlayers ? "NPC" : "PC");
  DrawCharacterScreen(session);
  for (;;) {
    state.screen.GotoXY(kKeyColumn, kKeyRow);
    state.screen.SetForeground(kWhite);
    char key = ReadMainKey(session);
    if (key == 'Q') break;
    if (EditMainField(session, key)) continue;
    for (const MainAction& action : kMainActions) {
      if (action.key == key) action.run(session);
    }
    DrawCharacterScreen(session);
  }
  if (Status status = SaveCharacters(state.Path(FileOf(mode)), session.records, session.trailing);
      status != Status::Ok) {
    state.screen.ClearScreen();
    ReportFailedWrite(state, FileOf(mode), status);
  }
}

}  // namespace kv
