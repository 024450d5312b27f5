// Files of fixed-size records that are read whole into a list and rewritten
// whole from one: the character files, the item catalogues and the map list.
//
// Reading keeps only whole records; a trailing part of a record is not a
// record. Writing goes through the safe whole-file write, so a failed save
// leaves the old file as it was and answers the failure.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/file_ops.h"
#include "platform/result.h"

namespace kv {

// Every whole record of a byte image, in order.
template <class Record>
std::vector<Record> RecordsOf(std::span<const std::uint8_t> bytes) {
  std::vector<Record> records;
  records.reserve(bytes.size() / Record::kSize);
  for (std::size_t at = 0; at + Record::kSize <= bytes.size(); at += Record::kSize) {
    records.emplace_back(bytes.subspan(at).template first<Record::kSize>());
  }
  return records;
}

// Every whole record of the file at dosPath, or the failure to read it.
template <class Record>
Result<std::vector<Record>> ReadRecordList(std::string_view dosPath) {
  Result<std::vector<std::uint8_t>> bytes = ReadWholeFile(dosPath);
  if (!bytes) return bytes.status();
  return RecordsOf<Record>(*bytes);
}

// Replaces the file at dosPath by the records for which keep(record) is
// true, in order, each as prepare(copy) leaves it.
template <class Record, class Keep, class Prepare>
Status WriteRecordList(std::string_view dosPath, std::span<const Record> records, Keep keep,
                       Prepare prepare) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(records.size() * Record::kSize);
  for (const Record& record : records) {
    if (!keep(record)) continue;
    Record written = record;
    prepare(written);
    bytes.insert(bytes.end(), written.Bytes().begin(), written.Bytes().end());
  }
  return WriteWholeFile(dosPath, bytes);
}

}  // namespace kv
