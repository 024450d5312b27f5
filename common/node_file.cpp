/*
 * Creates, reads and writes the door settings by record number, opening the file anew for each
 * read or write. Reading and writing agree about a short file: a record past its end reads as the
 * default, and a write there fills the gap with that same default.
 */
#include "common/node_file.h"

#include <vector>

#include "common/record_tail.h"
#include "platform/file.h"
#include "platform/file_ops.h"

namespace kv {

Status CreateNodeFile(std::string_view dosPath) {
  std::vector<std::uint8_t> bytes;
  const NodeRecord record = DefaultNodeRecord();
  // The whole image, 256 * 106 = 27136 bytes, is built in memory so that one whole-file write can
  // store it.
  for (int i = 0; i < kNodeFileRecords; ++i) {
    bytes.insert(bytes.end(), record.Bytes().begin(), record.Bytes().end());
  }
  return WriteWholeFile(dosPath, bytes);
}

Expected<NodeRecord> ReadNode(std::string_view dosPath, std::uint32_t index) {
  Expected<RecordFile> file = RecordFile::Open(dosPath, OpenMode::Read, NodeRecord::kSize);
  if (!file) return file.error();
  NodeRecord record;
  Status status = file->Read(index, record.Bytes());
  // Too short a file is a normal answer here, not a failure.
  if (status == Status::EndOfFile) return DefaultNodeRecord();
  if (status != Status::Ok) return FailedTo(Doing::Reading, dosPath, status);
  return record;
}

Status WriteNode(std::string_view dosPath, std::uint32_t index, const NodeRecord& record) {
  Expected<RecordFile> file = RecordFile::Open(dosPath, OpenMode::ReadWrite, NodeRecord::kSize);
  if (!file) return file.status();
  Expected<std::uint32_t> count = file->Count();
  if (!count) return count.status();
  Status status = Status::Ok;
  if (index < *count) {
    status = file->Write(index, record.Bytes());
  } else {
    const NodeRecord filler = DefaultNodeRecord();
    std::vector<std::uint8_t> records;
    // With 3 whole records and index 5, defaults fill records 3 and 4 and the new one becomes
    // record 5. When index equals the count, nothing is filled.
    for (std::uint32_t n = *count; n < index; ++n) {
      records.insert(records.end(), filler.Bytes().begin(), filler.Bytes().end());
    }
    records.insert(records.end(), record.Bytes().begin(), record.Bytes().end());
    status = ExtendOverTail(*file, records);
  }
  if (status != Status::Ok) return status;
  return file->Close();
}

}  // namespace kv
