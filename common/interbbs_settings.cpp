// The operations on interbbs.cfg.
#include "common/interbbs_settings.h"

#include "common/single_record_file.h"

namespace kv {

Expected<InterBbsSettings> LoadInterBbsSettings(std::string_view dosPath) {
  return ReadRecordZero<InterBbsSettings>(dosPath);
}

Expected<InterBbsSettings> LoadOrCreateInterBbsSettings(std::string_view dosPath) {
  Expected<InterBbsSettings> settings = LoadInterBbsSettings(dosPath);
  // Only a missing file goes on to creation; a short or unreadable one is answered as it is.
  if (settings.status() != Status::FileNotFound) return settings;
  Status created = CreateRecordFile(dosPath, InterBbsSettings{});
  // If the file appeared since the read above, FileExists is no failure: the final load returns
  // whatever record now stands there.
  if (created != Status::Ok && created != Status::FileExists) {
    return FailedTo(Doing::Creating, dosPath, created);
  }
  return LoadInterBbsSettings(dosPath);
}

Status SaveInterBbsSettings(std::string_view dosPath, const InterBbsSettings& settings) {
  return WriteRecordZero(dosPath, settings);
}

}  // namespace kv
