// A record file opened for work record by record, typed by its layout so
// that callers never pass record sizes: the monster editor keeps the monster
// file open this way while the sysop moves through it. The bytes after the
// last whole record stay after it when records are added or cut.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

#include "common/record_tail.h"
#include "platform/file.h"
#include "platform/file_error.h"

namespace kv {

template <class Record>
class TypedRecordFile {
 public:
  TypedRecordFile() = default;

  // An existing file.
  static Expected<TypedRecordFile> Open(std::string_view dosPath, OpenMode mode) {
    Expected<RecordFile> file = RecordFile::Open(dosPath, mode, Record::kSize);
    if (!file) return file.error();
    return TypedRecordFile(std::move(file).value());
  }
  // A new empty file, or an existing one cut to zero, open for reading and writing.
  static Expected<TypedRecordFile> Create(std::string_view dosPath) {
    Expected<RecordFile> file = RecordFile::Create(dosPath, Record::kSize);
    if (!file) return file.error();
    return TypedRecordFile(std::move(file).value());
  }

  bool IsOpen() const { return file_.IsOpen(); }
  // The number of whole records in the file.
  Expected<std::uint32_t> Count() const { return file_.Count(); }
  // Record n; EndOfFile past the last whole record.
  Expected<Record> Read(std::uint32_t n) {
    Record record;
    if (Status status = file_.Read(n, record.Bytes()); status != Status::Ok) {
      return FailedTo(Doing::Reading, file_.Bytes().DosPath(), status);
    }
    return record;
  }
  [[nodiscard]] Status Write(std::uint32_t n, const Record& record) {
    return file_.Write(n, record.Bytes());
  }
  // How many bytes follow the last whole record.
  Expected<std::size_t> TrailingByteCount() {
    Expected<std::uint64_t> size = file_.Bytes().Size();
    if (!size) return size.error();
    return static_cast<std::size_t>(*size % Record::kSize);
  }
  // Writes the record after the last whole record, the trailing bytes
  // behind it; a failed write leaves the file as it was.
  [[nodiscard]] Status Append(const Record& record) {
    return AppendKeepingTail(file_, record.Bytes());
  }
  // Keeps records 0 .. n-1, and the trailing bytes behind them.
  [[nodiscard]] Status TruncateAfter(std::uint32_t n) { return TruncateKeepingTail(file_, n); }
  [[nodiscard]] Status Close() { return file_.Close(); }

 private:
  explicit TypedRecordFile(RecordFile file) : file_(std::move(file)) {}
  RecordFile file_;
};

}  // namespace kv
