// ChooseMap: the map list of data\mapcfg.dat in a box, paged by five, from
// which the sysop chooses the map to show or to edit. When editing, Insert
// appends a new map to the list and chooses it, and Delete removes a map
// from the list (and, if the sysop says so, its data file). The first entry
// is the main map, the template of every new map: it is never deleted.
#include <array>
#include <string>

#include "common/game_file_names.h"
#include "common/map_files.h"
#include "common/upper_case.h"
#include "editor/file_failure.h"
#include "editor/message_lines.h"
#include "editor/trailing_bytes_notice.h"
#include "editor/world/map_links.h"
#include "editor/world/map_list.h"
#include "editor/world/map_session.h"
#include "editor/world/typed_file_name.h"
#include "platform/file_ops.h"
#include "platform/host_path.h"

namespace kv {
namespace {

constexpr std::uint8_t kHelpAttribute = kYellow;
constexpr std::uint8_t kDialogueAttribute = kLightGreen;
// At most this many of the cells that lead to a deleted map are listed,
// and nothing below this row, so that the list never scrolls the screen.
constexpr std::size_t kLinksListed = 6;
constexpr int kLastListRow = 22;

void DrawChooseMapScreen(TextScreen& screen, const std::vector<MapListEntry>& list,
                         const MapListPosition& position) {
  screen.ResetWindow();
  screen.SetAttribute(kWhite);
  screen.ClearScreen();
  DrawMapListFrame(screen);
  screen.SetAttribute(kHelpAttribute);
  screen.GotoXY(1, 25);
  screen.Write(
      " Use \x18\x19 keys to Select   [enter] Selects File  [ins] New Map  [del] Deletes Map");
  ShowMapListPage(screen, list, position);
}

void LeaveList(TextScreen& screen) {
  screen.ResetWindow();
  screen.SetAttribute(kLightGrey);
}

// Echoes a key answered to a question.
void Echo(TextScreen& screen, char answer) {
  if (answer != key::Enter) screen.Write(answer);
}

// A new map that cannot be made: why, below the questions, until a key.
void RefuseNewMap(EditorState& state, std::string_view why, std::string_view rule) {
  TextScreen& screen = state.screen;
  WriteAt(screen, 20, 13, why);
  WriteAt(screen, 20, 14, rule);
  WriteAt(screen, 20, 15, "No map was added.  Press a Key > ");
  WaitForKey(state);
}

// Insert: asks for a new map's two names and appends it to the list. Answers
// the new map's FileName, or nothing when the sysop said no or the list
// could not be written.
std::optional<std::string> InsertMap(EditorState& state, MapSession& session) {
  TextScreen& screen = state.screen;
  screen.ResetWindow();
  screen.SetAttribute(kDialogueAttribute);
  WriteAt(screen, 20, 10, "Create A New Map {Y,n} > ");
  const char answer = YesNoKey(state, "\r");
  Echo(screen, answer);
  if (answer == 'N') return std::nullopt;
  WriteAt(screen, 20, 11, "Enter Map Reference Name > ");
  const std::string referenceName = LineInput(state, 25, "");
  WriteAt(screen, 20, 12, "Enter Map File Name {No Extension} > ");
  const std::string fileName = LineInput(state, 8, "");
  if (!IsDataFileName(fileName)) {
    RefuseNewMap(state, "Not a map file name: \"" + fileName + "\"", kFileNameRule);
    return std::nullopt;
  }
  for (const MapListEntry& other : session.list) {
    if (SameFileName(other.FileName(), fileName)) {
      RefuseNewMap(
          state,
          "Map " + other.ReferenceName() + " has " + UpperCase(fileName + ".DAT") + " already.",
          "Two maps of the list may not share one file.");
      return std::nullopt;
    }
  }
  MapListEntry entry;
  entry.SetReferenceName(referenceName);
  entry.SetFileName(fileName);
  if (Status status = AppendMapListEntry(state.Path(kMapListFile), entry); status != Status::Ok) {
    ReportFailedWrite(state, kMapListFile, status);
    return std::nullopt;
  }
  session.list.push_back(entry);
  return entry.FileName();
}

enum class Deletion : std::uint8_t { Kept, Removed };

// The main map cannot be deleted: every new map is made from its file.
void RefuseToDeleteMainMap(EditorState& state) {
  TextScreen& screen = state.screen;
  screen.ResetWindow();
  screen.SetAttribute(kDialogueAttribute);
  WriteAt(screen, 20, 10, "The main map is the template of every new map:");
  WriteAt(screen, 20, 11, "it can not be deleted.  Press a Key > ");
  WaitForKey(state);
}

// The cells that lead to the map about to be deleted, and the map files
// whose cells cannot be renumbered, listed from row 11; then the question
// whether to delete it all the same. True without any to list, or on yes.
bool ConfirmLinksLost(EditorState& state, const LinkSurvey& survey) {
  if (survey.toDeleted.empty() && survey.unreadable.empty()) return true;
  TextScreen& screen = state.screen;
  int row = 11;
  if (!survey.toDeleted.empty()) {
    WriteAt(screen, 20, row++,
            std::to_string(survey.toDeleted.size()) + " Another Map cell(s) lead to this map:");
    for (std::size_t i = 0; i < survey.toDeleted.size() && i < kLinksListed; ++i) {
      const MapLink& link = survey.toDeleted[i];
      WriteAt(screen, 22, row++,
              UpperCase(link.fileName + ".DAT") + "   X : " + std::to_string(link.column) +
                  "  Y : " + std::to_string(link.row));
    }
    if (survey.toDeleted.size() > kLinksListed) {
      WriteAt(screen, 22, row++,
              "and " + std::to_string(survey.toDeleted.size() - kLinksListed) + " more");
    }
  }
  if (!survey.toDeleted.empty()) {
    WriteAt(screen, 20, row++, "They keep its number: give them a new target map.");
  }
  for (const std::string& line : survey.unreadable) {
    if (row > kLastListRow) break;
    WriteAt(screen, 1, row++, line);
  }
  WriteAt(screen, 20, row, "Delete the map all the same {y,n} > ");
  const char answer = YesNoKey(state);
  Echo(screen, answer);
  for (int blank = 11; blank <= row; ++blank) {
    screen.GotoXY(1, blank);
    screen.ClearToEndOfLine();
  }
  return answer == 'Y';
}

// Another entry of the list that names the same file, if any.
const MapListEntry* SharingEntry(const std::vector<MapListEntry>& list, std::size_t selected) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i != selected && SameFileName(list[i].FileName(), list[selected].FileName())) {
      return &list[i];
    }
  }
  return nullptr;
}

// Delete: removes the selected entry from the list, and its data file when
// the sysop says so and no other entry names it. The later maps move up by
// one place, and the cells that lead to them are renumbered to match. The
// data file goes only once the list is rewritten, so a failed rewrite
// leaves both as they were.
Deletion DeleteMap(EditorState& state, MapSession& session, std::size_t selected) {
  if (selected == 0) {
    RefuseToDeleteMainMap(state);
    return Deletion::Kept;
  }
  TextScreen& screen = state.screen;
  const MapListEntry entry = session.list[selected];
  screen.ResetWindow();
  screen.SetAttribute(kDialogueAttribute);
  WriteAt(screen, 20, 10, "Delete Map Record " + entry.ReferenceName() + " {y,n} > ");
  const char answer = YesNoKey(state);
  Echo(screen, answer);
  if (answer == 'N') return Deletion::Kept;
  if (!ConfirmLinksLost(state, SurveyLinks(state, session.list, selected))) {
    return Deletion::Kept;
  }
  WriteAt(screen, 20, 11, "Deleted");
  const std::string dataFile = UpperCase(entry.FileName() + ".dat");
  char deleteFile = 'N';
  if (const MapListEntry* sharing = SharingEntry(session.list, selected)) {
    WriteAt(screen, 20, 12, dataFile + " stays: map " + sharing->ReferenceName() + " uses it.");
    WriteAt(screen, 20, 13, "Press a Key > ");
    WaitForKey(state);
  } else {
    WriteAt(screen, 20, 12, "Delete Map Data File From Disk \"" + dataFile + "\" {y,n} > ");
    deleteFile = YesNoKey(state);
    Echo(screen, deleteFile);
  }
  screen.WriteLine();
  const std::vector<MapListEntry> before = session.list;
  session.list[selected].SetDeleted(true);
  Status status = SaveMapList(state.Path(kMapListFile), session.list, session.listTrailing);
  if (status != Status::Ok) {
    session.list[selected].SetDeleted(false);
    ReportFailedWrite(state, kMapListFile, status);
    return Deletion::Kept;
  }
  RenumberLinks(state, before, selected, deleteFile == 'Y' ? entry.FileName() : "");
  if (deleteFile == 'Y') {
    const std::string dataPath = MapDataFileName(entry.FileName());
    Status deleted = DeleteFile(state.Path(dataPath));
    if (deleted != Status::Ok && deleted != Status::FileNotFound) {
      ReportFailedDelete(state, dataPath, deleted);
    }
  }
  return Deletion::Removed;
}

}  // namespace

std::optional<std::string> ChooseMap(EditorState& state, MapSession& session, MapPurpose purpose) {
  TextScreen& screen = state.screen;
  for (;;) {
    Expected<RecordList<MapListEntry>> list = ReadMapListFile(state.Path(kMapListFile));
    if (!list) {
      screen.SetAttribute(kLightGrey);
      const std::array<std::string, 2> lines = {
          "Error opening " + DisplayPath(state.Path(kMapListFile)), "Press a Key > "};
      WriteMessageLines(screen, lines);
      WaitForKey(state);
      return std::nullopt;
    }
    TellTrailingBytes(state, kMapListFile, list->trailing.size(), MapListEntry::kSize);
    session.list = std::move(list->records);
    session.listTrailing = std::move(list->trailing);
    MapListPosition position;
    bool removed = false;
    while (!removed) {
      DrawChooseMapScreen(screen, session.list, position);
      switch (WalkMapList(state, session.list, position, purpose == MapPurpose::Editing)) {
        case MapListKey::Enter:
          LeaveList(screen);
          session.fileName = session.list[position.Selected()].FileName();
          return session.fileName;
        case MapListKey::Escape:
          LeaveList(screen);
          return std::nullopt;
        case MapListKey::Insert:
          if (std::optional<std::string> created = InsertMap(state, session)) {
            LeaveList(screen);
            session.fileName = *created;
            return created;
          }
          break;
        case MapListKey::Delete:
          removed = DeleteMap(state, session, position.Selected()) == Deletion::Removed;
          break;
      }
    }
  }
}

}  // namespace kv
