// TownEditor: the record files of the towns on the main map, one town at a
// time on the "TOWN" screen. The towns are the Town cells of data\map.dat
// in file order; each names its file DATA\ + LinkName + .dat. A missing
// file can be created with the new-town record on the spot. A town's file
// is written when the sysop moves on or quits, and only when a key changed
// something.
#include <string>
#include <vector>

#include "common/game_file_names.h"
#include "common/map_files.h"
#include "common/record_tail.h"
#include "common/town_record.h"
#include "common/upper_case.h"
#include "editor/commands.h"
#include "editor/file_failure.h"
#include "editor/trailing_bytes_notice.h"
#include "editor/world/map_panel.h"

namespace kv {
namespace {

// Walks the Town cells of the main map in a ring and lets the sysop edit one record at a time.
// TownEditor collects the cells and calls ShowTown for the current one; the Next value it returns
// decides whether to stay, move on or leave. ShowTown draws the form, loads the record and edits a
// copy in memory, which reaches the disk only through SaveIfChanged on ] or Q. The edit functions
// change that copy and then redraw their field from it, so the screen shows what the record holds.
constexpr int kNameColumn = 19, kNameRow = 4, kNameBlank = 26;
constexpr int kTextColumn = 19, kTextRow = 9;
constexpr int kFlagColumn = 19, kFirstFlagRow = 13;
constexpr int kNumberColumn = 54, kNumberIRow = 13, kNumberJRow = 18;
constexpr int kNumberLength = 2;

enum class Next : std::uint8_t { SameTown, NextTown, Quit };

// Pads to two places so that a one-digit number also covers the tens digit of the number shown
// before: 7 becomes " 7", 12 stays as it is.
std::string TwoPlaces(int number) {
  std::string text = std::to_string(number);
  return text.size() < 2 ? " " + text : text;
}

// Writes at the cursor and leaves the colour set, so a row of calls builds one line in several
// colours.
void WriteColoured(TextScreen& screen, std::uint8_t colour, std::string_view text) {
  screen.SetForeground(colour);
  screen.Write(text);
}

void DrawTownForm(EditorState& state, std::size_t townCount, const MapCell& cell) {
  TextScreen& screen = state.screen;
  DrawScreen(state);
  screen.SetForeground(kMagenta);
  WriteAt(screen, 49, kNumberIRow, "I");
  WriteAt(screen, 49, kNumberJRow, "J");
  // From here to the end of the key line each piece starts where the last one stopped, so the
  // order of the calls sets the layout.
  screen.GotoXY(1, 22);
  WriteColoured(screen, kGreen, "(");
  WriteColoured(screen, kMagenta, "Q");
  WriteColoured(screen, kGreen, ")uit            (");
  WriteColoured(screen, kMagenta, "]");
  WriteColoured(screen, kGreen, ") Next Town");
  screen.SetForeground(kWhite);
  WriteAt(screen, 72, 4, std::to_string(townCount));
  screen.GotoXY(5, 5);
  WriteColoured(screen, kGreen, "Cordinates  ");
  WriteColoured(screen, kMagenta, ":");
  WriteColoured(screen, kGreen, "   X : ");
  // A position packs both coordinates into one number, X in the hundreds and Y below: 1205 shows
  // as X 12 and Y 5. The blanks after each number clear what a longer one left there.
  WriteColoured(screen, kWhite, std::to_string(cell.Position() / 100) + "  ");
  WriteColoured(screen, kGreen, "Y : ");
  WriteColoured(screen, kWhite, std::to_string(cell.Position() % 100) + "   ");
}

void WriteName(TextScreen& screen, const TownRecord& town) {
  screen.SetForeground(kWhite);
  // The blanks wipe the old name first, since PutText touches only as many cells as the new name
  // has characters.
  WriteAt(screen, kNameColumn, kNameRow, std::string(kNameBlank, ' '));
  PutText(screen, kNameColumn, kNameRow, town.TownName(), screen.Attribute());
}

void WriteText(TextScreen& screen, const TownRecord& town) {
  screen.SetForeground(kWhite);
  screen.GotoXY(kTextColumn, kTextRow);
  screen.ClearToEndOfLine();
  PutText(screen, kTextColumn, kTextRow, town.TownText(), screen.Attribute());
}

void WriteFlag(TextScreen& screen, const TownRecord& town, std::size_t flag) {
  screen.SetForeground(kWhite);
  // Flag 0 stands on row 13 and each further flag one row lower. The blank in "No " covers the
  // last letter of an earlier "Yes".
  WriteAt(screen, kFlagColumn, kFirstFlagRow + static_cast<int>(flag),
          town.TownFlag(flag) ? "Yes" : "No ");
}

void WriteNumber(TextScreen& screen, int row, std::uint8_t value) {
  screen.SetForeground(kWhite);
  WriteAt(screen, kNumberColumn, row, TwoPlaces(value));
}

void WriteTown(TextScreen& screen, const TownRecord& town) {
  WriteName(screen, town);
  WriteText(screen, town);
  for (std::size_t flag = 0; flag < kTownFlagCount; ++flag) WriteFlag(screen, town, flag);
  WriteNumber(screen, kNumberIRow, town.TownNumberI());
  WriteNumber(screen, kNumberJRow, town.TownNumberJ());
}

void EditName(EditorState& state, TownRecord& town) {
  TextScreen& screen = state.screen;
  screen.SetForeground(kWhite);
  WriteAt(screen, kNameColumn, kNameRow, std::string(kNameBlank, ' '));
  screen.GotoXY(kNameColumn, kNameRow);
  // The present name is handed to LineInput, and whatever comes back is stored. WriteName then
  // redraws the field from the record instead of from the typed text.
  town.SetTownName(LineInput(state, 25, town.TownName()));
  WriteName(screen, town);
}

void EditText(EditorState& state, TownRecord& town) {
  TextScreen& screen = state.screen;
  screen.SetForeground(kWhite);
  screen.GotoXY(kTextColumn, kTextRow);
  screen.ClearToEndOfLine();
  town.SetTownText(LineInput(state, 60, town.TownText()));
  WriteText(screen, town);
}

// I and J: a number of 0 or more is stored; anything else, and Enter
// alone, keeps the value.
void EditNumber(EditorState& state, TownRecord& town, char key) {
  TextScreen& screen = state.screen;
  const int row = key == 'I' ? kNumberIRow : kNumberJRow;
  screen.SetForeground(kWhite);
  // Two blanks erase the old number and two backspaces bring the cursor back to the start of the
  // field for the input.
  WriteAt(screen, kNumberColumn, row, "  \b\b");
  std::optional<std::int32_t> number = ParseNumber(LineInput(state, kNumberLength, ""));
  if (number && *number >= 0) {
    const auto value = static_cast<std::uint8_t>(*number);
    if (key == 'I') {
      town.SetTownNumberI(value);
    } else {
      town.SetTownNumberJ(value);
    }
  }
  // Reads the value back from the record, so an input that was not accepted puts the old number
  // back on the blanked field.
  WriteNumber(screen, row, key == 'I' ? town.TownNumberI() : town.TownNumberJ());
}

// Answers Escape as Quit and any other key as the next town.
Next ContinueOrExit(EditorState& state) {
  state.screen.Write("Press any key to continue or ESC to exit.");
  const KeyPress press = ReadKeyPress(state);
  return press == KeyPress{key::Escape} ? Next::Quit : Next::NextTown;
}

Next HandleMissingTown(EditorState& state, const MapCell& cell, const std::string& path) {
  TextScreen& screen = state.screen;
  const std::string fileName = cell.LinkName() + ".dat";
  screen.SetAttribute(kLightGrey);
  screen.ClearScreen();
  screen.WriteLine("The record file for this town <" + fileName + "> was not found!");
  screen.Write("Would you like to create a default town {Y,n} ? > ");
  // Any key but N and Escape creates the town; cursor and function keys are
  // no answer.
  KeyPress press = ReadKeyPress(state);
  while (press.extended) press = ReadKeyPress(state);
  // Escape is turned into N, so both take the refusing path. The mask keeps codes above 127
  // positive where char is signed; without it they would fail the comparison with a blank below
  // and not be echoed.
  const int answer =
      press.code == key::Escape ? 'N' : UpperCase(static_cast<char>(press.code)) & 0xFF;
  // Control keys such as Enter still count as an answer but are not echoed, as they have no
  // character to show.
  if (answer >= ' ') screen.Write(static_cast<char>(answer));
  screen.WriteLine();
  if (answer != 'N') {
    if (Status status = CreateTown(path); status != Status::Ok) {
      ReportFailedWrite(state, TownFileName(cell.LinkName()), status);
    }
    // SameTown makes TownEditor call ShowTown again for this cell, which then loads the new file
    // through the normal path.
    return Next::SameTown;
  }
  screen.WriteLine("You will need to correct this problem before running Karnveld!");
  screen.WriteLine("Make sure you are running the editor from the directory Karnveld is located!");
  screen.WriteLine("Also verify the file <" + fileName + "> is located in the \\DATA directory!");
  return ContinueOrExit(state);
}

// Unlike a missing file, one that exists but can not be read is never offered for creation, so its
// content is left as it is.
Next ReportUnreadableTown(EditorState& state, const MapCell& cell, Status status) {
  TextScreen& screen = state.screen;
  screen.SetAttribute(kLightGrey);
  screen.ClearScreen();
  screen.WriteLine("The record file for this town <" + cell.LinkName() +
                   ".dat> can not be read: " + std::string(StatusText(status)));
  return ContinueOrExit(state);
}

void SaveIfChanged(EditorState& state, const MapCell& cell, const std::string& path,
                   const TownRecord& town, bool changed) {
  if (!changed) return;
  if (Status status = SaveTown(path, town); status != Status::Ok) {
    ReportFailedWrite(state, TownFileName(cell.LinkName()), status);
  }
}

Next ShowTown(EditorState& state, std::size_t townCount, const MapCell& cell) {
  TextScreen& screen = state.screen;
  DrawTownForm(state, townCount, cell);
  const std::string path = state.Path(TownFileName(cell.LinkName()));
  Expected<TownRecord> loaded = LoadTown(path);
  // Only these two statuses lead to the offer to create a file. They must be tested before the
  // general failure below, which would catch them too.
  if (loaded.status() == Status::FileNotFound || loaded.status() == Status::PathNotFound) {
    return HandleMissingTown(state, cell, path);
  }
  if (!loaded) return ReportUnreadableTown(state, cell, loaded.status());
  // A count that can not be had is passed over silently, since the record itself has already been
  // loaded.
  if (Expected<std::size_t> trailing = TrailingByteCount(path, TownRecord::kSize)) {
    TellTrailingBytes(state, TownFileName(cell.LinkName()), *trailing, TownRecord::kSize);
  }
  TownRecord town = *loaded;
  WriteTown(screen, town);
  bool changed = false;
  for (;;) {
    // Editing and redrawing a field move the cursor, so it is put back at the prompt before every
    // key.
    screen.GotoXY(26, 25);
    const char key = MenuKey(state, "Q]13ABCDEFGHIJ");
    if (key == ']' || key == 'Q') {
      SaveIfChanged(state, cell, path, town, changed);
      return key == 'Q' ? Next::Quit : Next::NextTown;
    }
    // Set before the edit and without comparing values: typing the same name again, or toggling a
    // flag twice, still causes a write.
    changed = true;
    if (key == '1') {
      EditName(state, town);
    } else if (key == '3') {
      EditText(state, town);
    } else if (key == 'I' || key == 'J') {
      EditNumber(state, town, key);
    } else {
      // The keys handled above leave A to H from the menu string, giving flags 0 to 7. A key added
      // to that string needs its own branch before this one, or it would be taken for a flag.
      const auto flag = static_cast<std::size_t>(key - 'A');
      town.SetTownFlag(flag, !town.TownFlag(flag));
      WriteFlag(screen, town, flag);
    }
  }
}

// Waits for a key before returning, so that the message can be read before the caller draws over
// it.
void StopWith(EditorState& state, std::initializer_list<std::string_view> lines) {
  for (std::string_view line : lines) state.screen.WriteLine(line);
  WaitForKey(state);
}

}  // namespace

void TownEditor(EditorState& state) {
  TextScreen& screen = state.screen;
  screen.ResetWindow();
  screen.SetAttribute(kWhite);
  screen.ClearScreen();
  Expected<std::vector<MapCell>> map = LoadMap(state.Path(kMainMapFile));
  // Tested ahead of the general failure, so that a map of the wrong size gets its own message.
  if (map.status() == Status::Corrupt) {
    return StopWith(state, {"Error: Map file <map.dat> is the wrong size!", "Press Any key"});
  }
  if (!map) return StopWith(state, {"Error: File MAP.DAT not Found.", "Press any key"});
  std::vector<MapCell> towns;
  for (const MapCell& cell : *map) {
    if (cell.Kind() == CellKind::Town) towns.push_back(cell);
  }
  // The loop below relies on at least one town: an empty list would make towns[current] invalid
  // and the remainder a division by zero.
  if (towns.empty()) {
    return StopWith(state,
                    {"Error: No towns found on the map",
                     "You will need to add one with the Map Editor first!", "Press Any key"});
  }
  // The screen is loaded once, ahead of the loop; DrawTownForm draws it afresh for each town.
  LoadScreen(state, "TOWN");
  std::size_t current = 0;
  for (;;) {
    const Next next = ShowTown(state, towns.size(), towns[current]);
    if (next == Next::Quit) return;
    // Wraps round after the last town: with three towns, index 2 is followed by 0, and a single
    // town follows itself. SameTown leaves the index alone.
    if (next == Next::NextTown) current = (current + 1) % towns.size();
  }
}

}  // namespace kv
