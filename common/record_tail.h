// The bytes after the last whole record of a record file worked on in place
// (the monster file, the map list when an entry is appended): a part of a
// record that another program left. Appending and cutting records keep
// them after the last record, so that no byte of the file is lost.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/file.h"
#include "platform/file_error.h"

namespace kv {

// The bytes after the last whole record of the open file.
Expected<std::vector<std::uint8_t>> TrailingBytesOf(RecordFile& file);

// Writes the record after the last whole record and the trailing bytes
// behind it. A write that fails part way leaves the file as it was.
[[nodiscard]] Status AppendKeepingTail(RecordFile& file, std::span<const std::uint8_t> record);

// Writes whole records after the last whole record, over the trailing
// bytes: the part of a record that they replace. A write that fails part
// way leaves the file as it was, trailing bytes included.
[[nodiscard]] Status ExtendOverTail(RecordFile& file, std::span<const std::uint8_t> records);

// Keeps records 0 .. n-1 and the trailing bytes, which then follow record n-1.
[[nodiscard]] Status TruncateKeepingTail(RecordFile& file, std::uint32_t n);

// How many bytes of the file at dosPath follow its last whole record.
Expected<std::size_t> TrailingByteCount(std::string_view dosPath, std::size_t recordSize);

}  // namespace kv
