#include "migrate/config_migration.h"

#include <array>
#include <string>
#include <string_view>

#include "common/character_file.h"
#include "common/game_dir.h"
#include "common/game_file_names.h"
#include "common/game_settings.h"
#include "migrate/character_upgrades.h"
#include "migrate/current_layouts.h"
#include "platform/file.h"
#include "platform/file_error.h"
#include "platform/file_ops.h"
#include "platform/host_path.h"

namespace kv {
namespace {

constexpr int kExitCompleted = 0;
constexpr int kExitCannotGoOn = 1;  // also when the settings are not of release 1.0 or 1.1

// The settings file is named relative to the working directory, the game
// directory; the new record is written beside it first.
constexpr std::string_view kSettingsFile = kGameSettingsFile;
constexpr std::string_view kNewSettingsFile = "karnveld.new";
constexpr std::array<std::string_view, 3> kOldMessageFiles{kNewNewsFile, kOldNewsFile, kMailFile};

// cfgmigrate's wording of a failed file: "Could not write PATH: disk full".
constexpr FailureWording kConfigWording{"Could not ", VerbForm::Infinitive};

// The settings file as found: its layout, told by its size, and its record
// when that is the early one.
struct FoundSettings {
  FileLayout layout = FileLayout::Unknown;
  std::uint64_t size = 0;
  EarlyGameSettings early;
};

// Opened for reading and writing, as the conversion will replace it: a
// settings file that may not be changed, or that is shorter than the early
// record, stops the run before anything is.
Expected<FoundSettings> ReadSettings() {
  Expected<RecordFile> file =
      RecordFile::Open(kSettingsFile, OpenMode::ReadWrite, EarlyGameSettings::kSize);
  if (!file) return file.error();
  Expected<std::uint64_t> size = file->Bytes().Size();
  if (!size) return size.error();
  if (*size < EarlyGameSettings::kSize) {
    return FailedTo(Doing::Reading, kSettingsFile, Status::Corrupt);
  }
  FoundSettings found;
  found.size = *size;
  found.layout = SettingsFileLayout(*size);
  if (found.layout != FileLayout::Old) return found;
  if (Status read = file->Read(0, found.early.Bytes()); read != Status::Ok) {
    return FailedTo(Doing::Reading, kSettingsFile, read);
  }
  return found;
}

// Why settings that are not of release 1.0 or 1.1 are left as they are.
std::string NotConverted(const FoundSettings& found) {
  const std::string shown = DisplayPath(kSettingsFile);
  if (found.layout == FileLayout::Current) {
    return shown + " is already current (the settings of release 1.5 or later): nothing changed";
  }
  return shown + " is not a settings file of release 1.0 or 1.1 (" + std::to_string(found.size) +
         " bytes, not " + std::to_string(EarlyGameSettings::kSize) + "): nothing changed";
}

// BbsName to LockedDown carried over byte for byte, SettingK 5, every later
// byte zero: the reserved bytes, SettingJ, InterBbsEnabled, PlaysPerDay and
// empty GameText1 to GameText4.
GameSettings UpgradeSettings(const EarlyGameSettings& early) {
  GameSettings settings = CarryOverEarlyGameSettings(early);
  settings.SetSettingK(5);
  return settings;
}

// A message file of the old release that is missing needs no deleting; one
// that cannot be deleted ends the run before the settings change.
Expected<void> DeleteOldMessageFiles() {
  for (std::string_view name : kOldMessageFiles) {
    Status deleted = DeleteFile(name);
    if (deleted != Status::Ok && deleted != Status::FileNotFound) {
      return FileError{Doing::Deleting, std::string(name), deleted};
    }
  }
  return {};
}

// The new record reaches the disk as karnveld.new before the old file is
// deleted, so from then on the settings live in one of the two names.
Expected<void> ReplaceSettings(const EarlyGameSettings& early) {
  GameSettings settings = UpgradeSettings(early);
  const std::string newFile(kNewSettingsFile);
  const std::string settingsFile(kSettingsFile);
  Expected<RecordFile> file = RecordFile::Create(newFile, GameSettings::kSize);
  if (!file) return FileError{Doing::Creating, newFile, file.status()};
  Status written = file->Write(0, settings.Bytes());
  if (written == Status::Ok) written = file->Bytes().Sync();
  Status closed = file->Close();
  if (written == Status::Ok) written = closed;
  if (written != Status::Ok) {
    // The partial new file goes; the write failure is what is reported.
    (void)DeleteFile(newFile);
    return FileError{Doing::Writing, newFile, written};
  }
  if (Status deleted = DeleteFile(settingsFile); deleted != Status::Ok) {
    return FileError{Doing::Deleting, settingsFile, deleted};
  }
  if (Status renamed = RenameFile(newFile, settingsFile); renamed != Status::Ok) {
    return FileError{Doing::Renaming, newFile, renamed, settingsFile};
  }
  return {};
}

Expected<void> UpgradePlayers() {
  const std::string path = GameDirPrefix() + std::string(kPlayerFile);
  Expected<std::uint32_t> updated = UpdateEachCharacter(path, UpgradeCharacterTo15);
  if (!updated) return FileError{Doing::Updating, path, updated.status()};
  return {};
}

// A step's failure ends the run; a failed console ends it too (the caller
// reports it).
int StepFailed(PlainConsole& console, const FileError& error) {
  ShowLine(console, FailureLine(error, kConfigWording));
  return kExitCannotGoOn;
}

}  // namespace

int RunConfigMigration(PlainConsole& console) {
  for (std::string_view line : {"Updating Karnveld Config", ""}) {
    if (console.WriteLine(line) != Status::Ok) return kExitCannotGoOn;
  }
  Expected<FoundSettings> found = ReadSettings();
  if (!found) {
    for (std::string_view line : {"Could not find Karnveld.cfg!",
                                  "cfgmigrate.EXE needs to be run from the Karnveld Directory"}) {
      if (console.WriteLine(line) != Status::Ok) return kExitCannotGoOn;
    }
    return kExitCannotGoOn;
  }
  if (found->layout != FileLayout::Old) {
    ShowLine(console, NotConverted(*found));
    return kExitCannotGoOn;
  }
  if (Expected<void> deleted = DeleteOldMessageFiles(); !deleted) {
    return StepFailed(console, deleted.error());
  }
  if (Expected<void> replaced = ReplaceSettings(found->early); !replaced) {
    return StepFailed(console, replaced.error());
  }
  if (console.WriteLine("Updating Karnveld Player Records") != Status::Ok) return kExitCannotGoOn;
  if (Expected<void> upgraded = UpgradePlayers(); !upgraded) {
    return StepFailed(console, upgraded.error());
  }
  if (console.WriteLine("Karnveld updated to version 1_50") != Status::Ok) return kExitCannotGoOn;
  return kExitCompleted;
}

}  // namespace kv
