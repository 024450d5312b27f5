// Reading the files of the game directory for the check, and nothing
// else: every file is opened for reading only, never created, written or
// locked, so the check may run beside the game and the other programs. A
// file that cannot be read is itself a finding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "check/check_report.h"
#include "common/record_list_file.h"

namespace kv {

// How a missing file counts.
enum class Presence : std::uint8_t {
  Required,  // a problem
  Noted,     // a note (the editor or the game makes it when it is wanted)
  Optional,  // nothing: a missing file counts as an empty one
};

class GameFiles {
 public:
  GameFiles(std::string gameDirPrefix, CheckReport& report)
      : prefix_(std::move(gameDirPrefix)), report_(report) {}

  CheckReport& Report() const { return report_; }
  // The findings' place for a file, by its relative name as the programs
  // form it (data\map.dat is shown as data/map.dat).
  Place At(std::string_view relativeName) const;

  // The bytes of the file; nothing when it is missing (told as `presence`
  // and `why` say) or cannot be read (told as a problem).
  std::optional<std::vector<std::uint8_t>> Read(std::string_view relativeName, Presence presence,
                                                std::string_view why) const;

  // Whether a directory named as the settings name it (relative to the
  // game directory or from a drive) exists.
  bool DirectoryExists(std::string_view dosDirectory) const;

 private:
  std::string prefix_;
  CheckReport& report_;
};

// The file's whole records; a trailing part of a record is a problem.
template <class Record>
std::vector<Record> WholeRecords(const Place& place, std::span<const std::uint8_t> bytes) {
  if (bytes.size() % Record::kSize != 0) {
    place.Problem("size", std::to_string(bytes.size()) + " bytes",
                  "a whole number of " + std::to_string(Record::kSize) + "-byte records (" +
                      std::to_string(bytes.size() / Record::kSize) + " records and " +
                      std::to_string(bytes.size() % Record::kSize) + " bytes more)");
  }
  return RecordsOf<Record>(bytes);
}

// The one record of a file that holds exactly one; nothing (and a problem)
// when its size is another.
template <class Record>
std::optional<Record> OnlyRecord(const Place& place, std::span<const std::uint8_t> bytes) {
  if (bytes.size() != Record::kSize) {
    place.Problem("size", std::to_string(bytes.size()) + " bytes",
                  std::to_string(Record::kSize) + " (one record)");
    if (bytes.size() < Record::kSize) return std::nullopt;
  }
  return Record(bytes.template first<Record::kSize>());
}

}  // namespace kv
