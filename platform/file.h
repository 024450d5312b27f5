// Byte files and record files on the host, with DOS-style results.
//
// Every path is a DOS-style path (see host_path.h). Opening an existing file
// distinguishes file not found, path not found and access denied; no
// operation throws.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "platform/file_error.h"
#include "platform/host_path.h"

namespace kv {

enum class OpenMode : std::uint8_t { Read, ReadWrite };

class File {
 public:
  File() = default;
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  ~File();

  // An existing file. Writing is refused through a symbolic link of
  // another user (UntrustedLink).
  static Expected<File> Open(std::string_view dosPath, OpenMode mode);
  // A new empty file, or an existing one truncated to zero; opened for
  // reading and writing. A new file is never made through a symbolic link,
  // and an existing one is not reached through a link of another user.
  static Expected<File> Create(std::string_view dosPath);
  // A new file that must not exist yet (FileExists otherwise), never made
  // through a symbolic link.
  static Expected<File> CreateNew(std::string_view dosPath, LastName lastName = LastName::AnyCase);

  bool IsOpen() const { return fd_ >= 0; }
  const std::string& DosPath() const { return dosPath_; }
  const std::string& HostPath() const { return hostPath_; }

  // Reads up to buffer.size() bytes at the current position; fewer at the end.
  Expected<std::size_t> Read(std::span<std::uint8_t> buffer);
  // Reads exactly buffer.size() bytes or answers EndOfFile.
  Status ReadExact(std::span<std::uint8_t> buffer);
  // Writes every byte or answers the failure (DiskFull when space runs out).
  Status Write(std::span<const std::uint8_t> bytes);
  Status Seek(std::uint64_t offset);
  Expected<std::uint64_t> Position() const;
  Expected<std::uint64_t> Size() const;
  Status Truncate(std::uint64_t size);
  // Forces the bytes written to the disk.
  Status Sync();
  Status Close();

 private:
  // The safe rewrite keeps the descriptor of the new file it made itself.
  friend class SafeFileWriter;
  File(int fd, std::string dosPath, std::string hostPath, bool changed)
      : fd_(fd), dosPath_(std::move(dosPath)), hostPath_(std::move(hostPath)), changed_(changed) {}
  int fd_ = -1;
  // As the program named it, for the failures of the open file.
  std::string dosPath_;
  std::string hostPath_;
  // Made, truncated or written since it was opened: its close is the last
  // word on whether the bytes were kept.
  bool changed_ = false;
};

// A file of fixed-size records numbered from 0. Only whole records count.
class RecordFile {
 public:
  RecordFile() = default;

  static Expected<RecordFile> Open(std::string_view dosPath, OpenMode mode, std::size_t recordSize);
  static Expected<RecordFile> Create(std::string_view dosPath, std::size_t recordSize);

  bool IsOpen() const { return file_.IsOpen(); }
  std::size_t RecordSize() const { return recordSize_; }
  File& Bytes() { return file_; }

  // The number of whole records in the file.
  Expected<std::uint32_t> Count() const;
  // Record n into a buffer of the record size; EndOfFile past the last whole record.
  Status Read(std::uint32_t n, std::span<std::uint8_t> record);
  Status Write(std::uint32_t n, std::span<const std::uint8_t> record);
  // Sequential access from the current record position.
  Status Seek(std::uint32_t n);
  Status ReadNext(std::span<std::uint8_t> record);
  Status WriteNext(std::span<const std::uint8_t> record);
  // Writes the record after the last whole record; a write that fails part
  // way leaves no part of it behind.
  Status Append(std::span<const std::uint8_t> record);
  // Keeps records 0 .. n-1 and drops the rest.
  Status TruncateAfter(std::uint32_t n);
  Status Close() { return file_.Close(); }

 private:
  RecordFile(File file, std::size_t recordSize) : file_(std::move(file)), recordSize_(recordSize) {}
  File file_;
  std::size_t recordSize_ = 0;
};

}  // namespace kv
