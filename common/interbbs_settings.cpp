// The operations on interbbs.cfg.
#include "common/interbbs_settings.h"

#include "common/single_record_file.h"

namespace kv {

Result<InterBbsSettings> LoadInterBbsSettings(std::string_view dosPath) {
  return ReadRecordZero<InterBbsSettings>(dosPath);
}

Result<InterBbsSettings> LoadOrCreateInterBbsSettings(std::string_view dosPath) {
  Result<InterBbsSettings> settings = LoadInterBbsSettings(dosPath);
  if (settings.status() != Status::FileNotFound) return settings;
  Status created = CreateRecordFile(dosPath, InterBbsSettings{});
  if (created != Status::Ok && created != Status::FileExists) return created;
  return LoadInterBbsSettings(dosPath);
}

Status SaveInterBbsSettings(std::string_view dosPath, const InterBbsSettings& settings) {
  return WriteRecordZero(dosPath, settings);
}

}  // namespace kv
