#include "migrate/config_migration.h"

#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "common/character_file.h"
#include "common/game_dir.h"
#include "common/game_settings.h"
#include "migrate/character_upgrades.h"
#include "migrate/old_game_settings.h"
#include "migrate/settings_upgrade.h"
#include "platform/file.h"
#include "platform/file_ops.h"
#include "platform/host_path.h"

namespace kv {
namespace {

constexpr int kExitCompleted = 0;
constexpr int kExitCannotGoOn = 1;

constexpr std::string_view kSettingsFile = "karnveld.cfg";
constexpr std::string_view kNewSettingsFile = "karnveld.new";
constexpr std::array<std::string_view, 3> kOldMessageFiles{"newnews.bbs", "oldnews.bbs",
                                                           "mail.bbs"};

// The message line of a failed step; nothing when the step is done.
using Failure = std::optional<std::string>;

std::string CouldNot(std::string_view action, std::string_view dosPath, Status status) {
  return "Could not " + std::string(action) + " " + DisplayPath(dosPath) + ": " +
         std::string(StatusText(status));
}

// Opened for reading and writing, as the conversion will replace it: a
// settings file that may not be changed stops the run before anything is.
Result<OldGameSettings> ReadOldSettings() {
  Result<RecordFile> file =
      RecordFile::Open(kSettingsFile, OpenMode::ReadWrite, OldGameSettings::kSize);
  if (!file) return file.status();
  OldGameSettings old;
  if (Status read = file->Read(0, old.Bytes()); read != Status::Ok) return read;
  return old;
}

void DeleteOldMessageFiles() {
  for (std::string_view name : kOldMessageFiles) (void)DeleteFile(name);
}

// The new record reaches the disk as karnveld.new before the old file is
// deleted, so from then on the settings live in one of the two names.
Failure ReplaceSettings(const OldGameSettings& old) {
  GameSettings settings = UpgradeSettings(old);
  Result<RecordFile> file = RecordFile::Create(kNewSettingsFile, GameSettings::kSize);
  if (!file) return CouldNot("create", kNewSettingsFile, file.status());
  Status written = file->Write(0, settings.Bytes());
  if (written == Status::Ok) written = file->Bytes().Sync();
  Status closed = file->Close();
  if (written == Status::Ok) written = closed;
  if (written != Status::Ok) {
    (void)DeleteFile(kNewSettingsFile);
    return CouldNot("write", kNewSettingsFile, written);
  }
  if (Status deleted = DeleteFile(kSettingsFile); deleted != Status::Ok) {
    return CouldNot("delete", kSettingsFile, deleted);
  }
  if (Status renamed = RenameFile(kNewSettingsFile, kSettingsFile); renamed != Status::Ok) {
    return "Could not rename " + DisplayPath(kNewSettingsFile) + " to " +
           DisplayPath(kSettingsFile) + ": " + std::string(StatusText(renamed));
  }
  return std::nullopt;
}

Failure UpgradePlayers() {
  const std::string path = GameDirPrefix() + "data\\prec.dat";
  Result<std::uint32_t> updated = UpdateEachCharacter(path, UpgradeCharacterTo15);
  if (!updated) return CouldNot("update", path, updated.status());
  return std::nullopt;
}

int ConsoleFailed(Status status) {
  std::fprintf(stderr, "cfgmigrate: could not write to the console: %.*s\n",
               static_cast<int>(StatusText(status).size()), StatusText(status).data());
  return kExitCannotGoOn;
}

}  // namespace

int RunConfigMigration(UpgradeConsole& console) {
  for (std::string_view line : {"Updating Karnveld Config", ""}) {
    if (Status shown = console.WriteLine(line); shown != Status::Ok) return ConsoleFailed(shown);
  }
  Result<OldGameSettings> old = ReadOldSettings();
  if (!old) {
    for (std::string_view line : {"Could not find Karnveld.cfg!",
                                  "cfgmigrate.EXE needs to be run from the Karnveld Directory"}) {
      if (Status shown = console.WriteLine(line); shown != Status::Ok) return ConsoleFailed(shown);
    }
    return kExitCannotGoOn;
  }
  DeleteOldMessageFiles();
  if (Failure failure = ReplaceSettings(*old)) {
    (void)console.WriteLine(*failure);
    return kExitCannotGoOn;
  }
  if (Status shown = console.WriteLine("Updating Karnveld Player Records"); shown != Status::Ok) {
    return ConsoleFailed(shown);
  }
  if (Failure failure = UpgradePlayers()) {
    (void)console.WriteLine(*failure);
    return kExitCannotGoOn;
  }
  if (Status shown = console.WriteLine("Karnveld updated to version 1_50"); shown != Status::Ok) {
    return ConsoleFailed(shown);
  }
  return kExitCompleted;
}

}  // namespace kv
