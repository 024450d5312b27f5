// Keeping the bytes after the last whole record through appends and cuts.
#include "common/record_tail.h"

namespace kv {
namespace {

// The count is widened before multiplying, so the offset cannot wrap where std::size_t has 32
// bits.
std::uint64_t EndOfRecords(std::uint32_t count, std::size_t recordSize) {
  return static_cast<std::uint64_t>(count) * recordSize;
}

// The file ends with `tail` right after record count-1.
Status PutTailAfter(RecordFile& file, std::uint32_t count, std::span<const std::uint8_t> tail) {
  const std::uint64_t end = EndOfRecords(count, file.RecordSize());
  if (Status status = file.Bytes().Seek(end); status != Status::Ok) return status;
  if (Status status = file.Bytes().Write(tail); status != Status::Ok) return status;
  // The cut comes last and drops whatever lies beyond the tail: removed records, or the remains of
  // a write that failed part way.
  return file.Bytes().Truncate(end + tail.size());
}

}  // namespace

Expected<std::vector<std::uint8_t>> TrailingBytesOf(RecordFile& file) {
  Expected<std::uint32_t> count = file.Count();
  if (!count) return count.error();
  Expected<std::uint64_t> size = file.Bytes().Size();
  if (!size) return size.error();
  const std::uint64_t end = EndOfRecords(*count, file.RecordSize());
  // Less than one record: a file of 1030 bytes with 204-byte records has 5 whole ones ending at
  // 1020, so the tail is 10 bytes.
  std::vector<std::uint8_t> tail(static_cast<std::size_t>(*size - end));
  if (tail.empty()) return tail;
  Status status = file.Bytes().Seek(end);
  if (status == Status::Ok) status = file.Bytes().ReadExact(tail);
  if (status != Status::Ok) return FailedTo(Doing::Reading, file.Bytes().DosPath(), status);
  return tail;
}

Status AppendKeepingTail(RecordFile& file, std::span<const std::uint8_t> record) {
  if (record.size() != file.RecordSize()) return Status::BadArgument;
  Expected<std::uint32_t> count = file.Count();
  if (!count) return count.status();
  // The tail must be read before the write below, which puts the record over it.
  Expected<std::vector<std::uint8_t>> tail = TrailingBytesOf(file);
  if (!tail) return tail.status();
  Status status = file.Write(*count, record);
  // Relies on the file position standing right behind the record just written.
  if (status == Status::Ok) status = file.Bytes().Write(*tail);
  // Part of the record may have reached the disk over the tail: the tail
  // goes back where it stood.
  if (status != Status::Ok) (void)PutTailAfter(file, *count, *tail);
  return status;
}

Status ExtendOverTail(RecordFile& file, std::span<const std::uint8_t> records) {
  if (records.empty() || records.size() % file.RecordSize() != 0) return Status::BadArgument;
  Expected<std::uint32_t> count = file.Count();
  if (!count) return count.status();
  Expected<std::vector<std::uint8_t>> tail = TrailingBytesOf(file);
  if (!tail) return tail.status();
  // The input is at least one whole record and the tail is shorter than that, so a complete write
  // covers the old tail and no cut is needed.
  Status status = file.Bytes().Seek(EndOfRecords(*count, file.RecordSize()));
  if (status == Status::Ok) status = file.Bytes().Write(records);
  if (status != Status::Ok) (void)PutTailAfter(file, *count, *tail);
  return status;
}

Status TruncateKeepingTail(RecordFile& file, std::uint32_t n) {
  Expected<std::uint32_t> count = file.Count();
  if (!count) return count.status();
  // Nothing to remove; going on with a larger n would put the tail past the present end.
  if (n >= *count) return Status::Ok;
  Expected<std::vector<std::uint8_t>> tail = TrailingBytesOf(file);
  if (!tail) return tail.status();
  // Cutting 5 records of 204 bytes to 3 moves the tail to offset 612; with a 10-byte tail the file
  // then ends at 622.
  return PutTailAfter(file, n, *tail);
}

Expected<std::size_t> TrailingByteCount(std::string_view dosPath, std::size_t recordSize) {
  Expected<File> file = File::Open(dosPath, OpenMode::Read);
  if (!file) return file.error();
  Expected<std::uint64_t> size = file->Size();
  if (!size) return size.error();
  // Needs a recordSize other than zero.
  return static_cast<std::size_t>(*size % recordSize);
}

}  // namespace kv
