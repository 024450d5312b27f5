// The default settings and the operations on karnveld.cfg.
#include "common/game_settings.h"

#include <algorithm>

#include "common/single_record_file.h"
#include "platform/file.h"

namespace kv {
namespace {

// Bytes 0 to 88: BbsName to LockedDown.
constexpr std::size_t kSharedHeadSize = 89;

}  // namespace

GameSettings CarryOverEarlyGameSettings(const EarlyGameSettings& early) {
  GameSettings settings;
  // Copying raw bytes instead of going through the setters keeps the bytes behind each text's
  // length. The count ends just after LockedDown at offset 88; one more would carry early byte 89
  // into SettingK.
  std::copy_n(early.Bytes().begin(), kSharedHeadSize, settings.Bytes().begin());
  return settings;
}

GameSettings DefaultGameSettings() {
  // SettingH, InterBbsEnabled and PlaysPerDay are not set below and keep the zero of a fresh
  // record.
  GameSettings settings;
  settings.SetBbsName(kDefaultBbsName);
  settings.SetSysopFirstName(kDefaultSysopFirstName);
  settings.SetSysopLastName(kDefaultSysopLastName);
  settings.SetSettingD(true);
  settings.SetSettingE(15);
  settings.SetSettingF(50);
  settings.SetSettingG(0);
  settings.SetAutoMode(true);
  settings.SetLockedDown(false);
  settings.SetSettingK(5);
  settings.SetSettingJ(false);
  return settings;
}

Expected<GameSettings> ReadGameSettings(std::string_view dosPath) {
  return ReadRecordZero<GameSettings>(dosPath);
}

Expected<GameSettings> LoadGameSettings(std::string_view dosPath) {
  Expected<GameSettings> settings = ReadGameSettings(dosPath);
  // Success and every failure but a missing file return here, so a Corrupt file is reported and
  // not overwritten with defaults.
  if (settings.status() != Status::FileNotFound) return settings;
  Status created = CreateRecordFile(dosPath, DefaultGameSettings());
  // FileExists means the file appeared after the read above; its record is kept and read below.
  if (created != Status::Ok && created != Status::FileExists) {
    return FailedTo(Doing::Creating, dosPath, created);
  }
  return ReadGameSettings(dosPath);
}

Status SaveGameSettings(std::string_view dosPath, const GameSettings& settings) {
  return WriteRecordZero(dosPath, settings);
}

Status ChangeLockedDown(std::string_view dosPath, bool lockedDown, GameSettings& settings) {
  Expected<RecordFile> file = RecordFile::Open(dosPath, OpenMode::ReadWrite, GameSettings::kSize);
  if (!file) return file.status();
  // Works on a local record, so that `settings` changes only after read, write and close have all
  // succeeded.
  GameSettings changed;
  if (Status status = file->Read(0, changed.Bytes()); status != Status::Ok) {
    // Reaching the end here means the file is shorter than one record.
    return status == Status::EndOfFile ? Status::Corrupt : status;
  }
  changed.SetLockedDown(lockedDown);
  if (Status status = file->Write(0, changed.Bytes()); status != Status::Ok) return status;
  if (Status status = file->Close(); status != Status::Ok) return status;
  settings = changed;
  return Status::Ok;
}

}  // namespace kv
