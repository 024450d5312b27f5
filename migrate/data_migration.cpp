#include "migrate/data_migration.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/character_file.h"
#include "common/game_dir.h"
#include "common/game_file_names.h"
#include "common/map_files.h"
#include "migrate/cell_upgrade.h"
#include "migrate/character_upgrades.h"
#include "migrate/current_layouts.h"
#include "platform/file.h"
#include "platform/file_error.h"
#include "platform/file_ops.h"
#include "platform/host_path.h"

namespace kv {
namespace {

enum class Next : std::uint8_t { GoOn, End, EndFailed };

// datamigrate ends with exit code 0 whenever it ran its steps, as installers
// that run it expect; a failure is told on the console and ends the run at
// its step. Data that is not of the old release is left alone with 1.
constexpr int kExitCode = 0;
constexpr int kExitNotOldData = 1;

// The reason to leave the game directory alone, told by its map list; nothing
// when the data is of the old release.
std::optional<std::string> NotOldData(const std::string& prefix) {
  const std::string path = prefix + std::string(kMapListFile);
  const std::string shown = ResolvePath(path).host;
  auto unreadable = [&shown](Status status) {
    return FailureLine({Doing::Reading, shown, status}, {"Could not ", VerbForm::Infinitive}) +
           "; nothing changed";
  };
  std::optional<std::uint64_t> size;
  Expected<File> list = File::Open(path, OpenMode::Read);
  if (list) {
    Expected<std::uint64_t> bytes = list->Size();
    if (!bytes) return unreadable(bytes.status());
    size = *bytes;
  } else if (list.status() != Status::FileNotFound && list.status() != Status::PathNotFound) {
    return unreadable(list.status());
  }
  switch (MapListLayout(size)) {
    case FileLayout::Old:
      return std::nullopt;
    case FileLayout::Current:
      return shown + " is already current (the map list of release 1.70): nothing changed";
    case FileLayout::Unknown:
      break;
  }
  return shown + " is not a map list (" + std::to_string(*size) + " bytes, not a multiple of " +
         std::to_string(MapListEntry::kSize) + "): nothing changed";
}

// datamigrate's wording of a failed file, on the step's open line:
// " Error Writing PATH: disk full".
constexpr FailureWording kUpgradeWording{" Error ", VerbForm::CapitalGerund};

// A failure on the step's open line, and the end of the run.
Next Failed(PlainConsole& console, Doing doing, std::string dosPath, Status status) {
  ShowLine(console, FailureLine({doing, std::move(dosPath), status}, kUpgradeWording));
  return Next::EndFailed;
}

Next UpgradeMainMap(const std::string& prefix, PlainConsole& console) {
  Show(console, "Updating Current Map ");
  const std::string path = prefix + std::string(kMainMapFile);
  const std::string shownPath = prefix + "DATA\\MAP.DAT";
  const std::string shown = DisplayPath(shownPath);
  Expected<RecordFile> map = RecordFile::Open(path, OpenMode::ReadWrite, OldMapCell::kSize);
  if (!map) {
    ShowLine(console, " Error Opening " + shown);
    return Next::End;
  }
  Expected<std::uint64_t> size = map->Bytes().Size();
  if (!size) return Failed(console, Doing::Reading, shownPath, size.status());
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(*size));
  Status read = map->Bytes().ReadExact(bytes);
  (void)map->Close();  // only read: a failed close loses nothing
  if (read != Status::Ok) return Failed(console, Doing::Reading, shownPath, read);
  UpgradeMapCells(bytes);
  if (Status written = WriteWholeFile(path, bytes); written != Status::Ok) {
    return Failed(console, Doing::Writing, shownPath, written);
  }
  ShowLine(console, " DONE");
  return Next::GoOn;
}

Next CreateMapList(const std::string& prefix, PlainConsole& console) {
  const std::string shownPath = prefix + "DATA\\MAPCFG.DAT";
  Show(console, "Creating " + DisplayPath(shownPath));
  const MapListEntry mainMap = MainMapListEntry();
  if (Status written = SaveMapList(prefix + std::string(kMapListFile), std::span(&mainMap, 1));
      written != Status::Ok) {
    return Failed(console, Doing::Writing, shownPath, written);
  }
  ShowLine(console, " DONE");
  return Next::GoOn;
}

struct CharacterFileStep {
  std::string_view text;  // the step's text, left open
  std::string_view file;
  std::string_view shownName;  // the file's name in messages
};
constexpr std::array<CharacterFileStep, 2> kCharacterFileSteps{{
    {"Updating Player Record File ", kPlayerFile, "DATA\\PREC.DAT"},
    {"Updating NPC Record File", kNpcFile, "DATA\\NPCREC.DAT"},
}};

// The answers of an open that the step reports as " Error Opening File"
// and passes over; any other failure stopped the update part way.
bool IsOpenFailure(Status status) {
  return status == Status::FileNotFound || status == Status::PathNotFound ||
         status == Status::AccessDenied;
}

// An empty file (no whole record) leaves the line open.
Next UpgradeCharacterFile(const CharacterFileStep& step, const std::string& prefix,
                          PlainConsole& console) {
  Show(console, step.text);
  Expected<std::uint32_t> updated =
      UpdateEachCharacter(prefix + std::string(step.file), UpgradeCharacterTo170);
  if (!updated && IsOpenFailure(updated.status())) {
    ShowLine(console, " Error Opening File");
    return Next::GoOn;
  }
  if (!updated) {
    return Failed(console, Doing::Updating, prefix + std::string(step.shownName), updated.status());
  }
  if (*updated > 0) ShowLine(console, " DONE");
  return Next::GoOn;
}

}  // namespace

int RunDataMigration(PlainConsole& console) {
  const std::string prefix = GameDirPrefix();
  if (std::optional<std::string> reason = NotOldData(prefix)) {
    ShowLine(console, *reason);
    return kExitNotOldData;
  }
  for (auto step : {UpgradeMainMap, CreateMapList}) {
    if (step(prefix, console) != Next::GoOn) return kExitCode;
  }
  for (const CharacterFileStep& step : kCharacterFileSteps) {
    if (UpgradeCharacterFile(step, prefix, console) == Next::EndFailed) return kExitCode;
  }
  ShowLine(console, "Thanks For Playing Karnveld!");
  ShowLine(console, "Karnveld Updated to version 1.70");
  return kExitCode;
}

}  // namespace kv
