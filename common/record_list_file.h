// Files of fixed-size records that are read whole into a list and rewritten
// whole from one: the character files, the item catalogues and the map list.
//
// Only whole records are records. The bytes after the last whole one (a
// part of a record that another program left) are read with the list and
// written back after its last record, so that a rewrite loses no byte of
// the file. Writing goes through the safe whole-file write, so a failed
// save leaves the old file as it was and answers the failure.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/file_error.h"
#include "platform/file_ops.h"

namespace kv {

// A record file as read for a rewrite.
template <class Record>
struct RecordList {
  std::vector<Record> records;         // every whole record, in file order
  std::vector<std::uint8_t> trailing;  // the bytes after the last whole record
};

// The whole records of a byte image, in order, and the bytes after them.
template <class Record>
RecordList<Record> SplitRecords(std::span<const std::uint8_t> bytes) {
  RecordList<Record> list;
  const std::size_t whole = bytes.size() / Record::kSize;
  list.records.reserve(whole);
  for (std::size_t n = 0; n < whole; ++n) {
    list.records.emplace_back(bytes.subspan(n * Record::kSize).template first<Record::kSize>());
  }
  list.trailing.assign(bytes.begin() + static_cast<std::ptrdiff_t>(whole * Record::kSize),
                       bytes.end());
  return list;
}

// Every whole record of a byte image, in order.
template <class Record>
std::vector<Record> RecordsOf(std::span<const std::uint8_t> bytes) {
  return SplitRecords<Record>(bytes).records;
}

// The file at dosPath split into its whole records and the bytes after
// them, or the failure to read it.
template <class Record>
Expected<RecordList<Record>> ReadRecordList(std::string_view dosPath) {
  Expected<std::vector<std::uint8_t>> bytes = ReadWholeFile(dosPath);
  if (!bytes) return bytes.error();
  return SplitRecords<Record>(*bytes);
}

// Replaces the file at dosPath by the records for which keep(record) is
// true, in order, each as prepare(copy) leaves it, followed by `trailing`.
template <class Record, class Keep, class Prepare>
Status WriteRecordList(std::string_view dosPath, std::span<const Record> records, Keep keep,
                       Prepare prepare, std::span<const std::uint8_t> trailing = {}) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(records.size() * Record::kSize + trailing.size());
  for (const Record& record : records) {
    if (!keep(record)) continue;
    Record written = record;
    prepare(written);
    bytes.insert(bytes.end(), written.Bytes().begin(), written.Bytes().end());
  }
  bytes.insert(bytes.end(), trailing.begin(), trailing.end());
  return WriteWholeFile(dosPath, bytes);
}

}  // namespace kv
