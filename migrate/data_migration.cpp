#include "migrate/data_migration.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/character_file.h"
#include "common/game_dir.h"
#include "common/game_file_names.h"
#include "common/map_files.h"
#include "migrate/cell_upgrade.h"
#include "migrate/character_upgrades.h"
#include "platform/file.h"
#include "platform/file_ops.h"
#include "platform/host_path.h"

namespace kv {
namespace {

enum class Next : std::uint8_t { GoOn, End, EndFailed };

// datamigrate ends with exit code 0 in every case, as installers that run
// it expect; a failure is told on the console and ends the run at its step.
constexpr int kExitCode = 0;

// A failure on the step's open line, and the end of the run.
Next Failed(UpgradeConsole& console, std::string_view what, const std::string& shownPath,
            Status status) {
  console.WriteLine(" Error " + std::string(what) + " " + shownPath + ": " +
                    std::string(StatusText(status)));
  return Next::EndFailed;
}

Next UpgradeMainMap(const std::string& prefix, UpgradeConsole& console) {
  console.Write("Updating Current Map ");
  const std::string path = prefix + std::string(kMainMapFile);
  const std::string shown = DisplayPath(prefix + "DATA\\MAP.DAT");
  Result<RecordFile> map = RecordFile::Open(path, OpenMode::ReadWrite, OldMapCell::kSize);
  if (!map) {
    console.WriteLine(" Error Opening " + shown);
    return Next::End;
  }
  Result<std::uint64_t> size = map->Bytes().Size();
  if (!size) return Failed(console, "Reading", shown, size.status());
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(*size));
  Status read = map->Bytes().ReadExact(bytes);
  (void)map->Close();
  if (read != Status::Ok) return Failed(console, "Reading", shown, read);
  UpgradeMapCells(bytes);
  if (Status written = WriteWholeFile(path, bytes); written != Status::Ok) {
    return Failed(console, "Writing", shown, written);
  }
  console.WriteLine(" DONE");
  return Next::GoOn;
}

Next CreateMapList(const std::string& prefix, UpgradeConsole& console) {
  const std::string shown = DisplayPath(prefix + "DATA\\MAPCFG.DAT");
  console.Write("Creating " + shown);
  const MapListEntry mainMap = MainMapListEntry();
  if (Status written = SaveMapList(prefix + std::string(kMapListFile), std::span(&mainMap, 1));
      written != Status::Ok) {
    return Failed(console, "Writing", shown, written);
  }
  console.WriteLine(" DONE");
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
                          UpgradeConsole& console) {
  console.Write(step.text);
  Result<std::uint32_t> updated =
      UpdateEachCharacter(prefix + std::string(step.file), UpgradeCharacterTo170);
  if (!updated && IsOpenFailure(updated.status())) {
    console.WriteLine(" Error Opening File");
    return Next::GoOn;
  }
  if (!updated) {
    return Failed(console, "Updating", DisplayPath(prefix + std::string(step.shownName)),
                  updated.status());
  }
  if (*updated > 0) console.WriteLine(" DONE");
  return Next::GoOn;
}

}  // namespace

int RunDataMigration(UpgradeConsole& console) {
  const std::string prefix = GameDirPrefix();
  for (auto step : {UpgradeMainMap, CreateMapList}) {
    if (step(prefix, console) != Next::GoOn) return kExitCode;
  }
  for (const CharacterFileStep& step : kCharacterFileSteps) {
    if (UpgradeCharacterFile(step, prefix, console) == Next::EndFailed) return kExitCode;
  }
  console.WriteLine("Thanks For Playing Karnveld!");
  console.WriteLine("Karnveld Updated to version 1.70");
  return kExitCode;
}

}  // namespace kv
