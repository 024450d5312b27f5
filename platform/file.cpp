/*
 * Wraps a POSIX descriptor in File, which owns it and closes it once, and builds RecordFile on top
 * by turning record numbers into byte offsets. The factories resolve the DOS path, refuse what
 * DOS-style callers must not open, and hand the descriptor to a File; failures come back as a
 * Status or an error naming the path. Reads and writes share the descriptor's single position, so
 * a Seek or a numbered record access decides where the sequential calls go on. Write, Sync and
 * Close ask the fault seam for a status, Close only once the file counts as changed.
 */
#include "platform/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/fault_injection.h"
#include "platform/host_errors.h"
#include "platform/host_path.h"
#include "platform/link_trust.h"

namespace kv {

File::File(File&& other) noexcept
    : fd_(other.fd_),
      dosPath_(std::move(other.dosPath_)),
      hostPath_(std::move(other.hostPath_)),
      changed_(other.changed_) {
  // The moved-from file must give up the descriptor, or its destructor would close it under the
  // new owner.
  other.fd_ = -1;
}

File& File::operator=(File&& other) noexcept {
  // Without this test a self-move would close the descriptor and lose it. The close of the file
  // held before drops its status, so a caller who needs it calls Close first.
  if (this != &other) {
    (void)Close();
    fd_ = other.fd_;
    dosPath_ = std::move(other.dosPath_);
    hostPath_ = std::move(other.hostPath_);
    changed_ = other.changed_;
    other.fd_ = -1;
  }
  return *this;
}

File::~File() { (void)Close(); }

Expected<File> File::Open(std::string_view dosPath, OpenMode mode) {
  ResolvedPath path = ResolvePath(dosPath);
  if (!path.parentExists) return FailedTo(Doing::Opening, dosPath, Status::PathNotFound);
  // Links are checked for ReadWrite alone; a read follows a link whoever owns it.
  if (mode == OpenMode::ReadWrite && path.exists) {
    if (Status trusted = detail::CheckLinkOwners(path.host); trusted != Status::Ok) {
      return FailedTo(Doing::Opening, dosPath, trusted);
    }
  }
  // Opened without waiting, so that a FIFO planted under a file's name
  // cannot hold the program until someone writes into it.
  int fd = ::open(path.host.c_str(),
                  (mode == OpenMode::Read ? O_RDONLY : O_RDWR) | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return FailedTo(Doing::Opening, dosPath, detail::StatusFromErrno(errno, path));
  struct stat info {};
  // A directory or a FIFO is no file, and the read-only attribute holds for
  // every user, root included.
  if (fstat(fd, &info) == 0 &&
      (S_ISDIR(info.st_mode) || S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode) ||
       (mode == OpenMode::ReadWrite && (info.st_mode & S_IWUSR) == 0))) {
    ::close(fd);
    return FailedTo(Doing::Opening, dosPath, Status::AccessDenied);
  }
  // O_NONBLOCK was wanted for the open itself. It is taken off again so that later reads and
  // writes wait as usual.
  if (int flags = fcntl(fd, F_GETFL); flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    // Saved first, because close may overwrite errno.
    const int error = errno;
    ::close(fd);
    return FailedTo(Doing::Opening, dosPath, detail::StatusFromErrno(error));
  }
  // Not changed yet: closing a file that was just read does not count as a close for the fault
  // seam.
  return File(fd, std::string(dosPath), path.host, false);
}

Expected<File> File::Create(std::string_view dosPath) {
  ResolvedPath path = ResolvePath(dosPath);
  if (!path.parentExists) return FailedTo(Doing::Creating, dosPath, Status::PathNotFound);
  struct stat existing {};
  // Replacing a file marked read-only is refused for every user, root included.
  if (path.exists && stat(path.host.c_str(), &existing) == 0 && S_ISREG(existing.st_mode) &&
      (existing.st_mode & S_IWUSR) == 0) {
    return FailedTo(Doing::Creating, dosPath, Status::AccessDenied);
  }
  if (Status trusted = detail::CheckLinkOwners(path.host); trusted != Status::Ok) {
    return FailedTo(Doing::Creating, dosPath, trusted);
  }
  // A name that stood for nothing a moment ago is never followed as a link.
  int noFollow = path.exists ? 0 : O_NOFOLLOW;
  int fd = ::open(path.host.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC | noFollow, 0666);
  if (fd < 0) return FailedTo(Doing::Creating, dosPath, detail::StatusFromErrno(errno, path));
  // Changed from the start, since creating or truncating already altered the disk, even if nothing
  // is written later.
  return File(fd, std::string(dosPath), path.host, true);
}

Expected<File> File::CreateNew(std::string_view dosPath, LastName lastName) {
  ResolvedPath path = ResolvePath(dosPath, lastName);
  if (!path.parentExists) return FailedTo(Doing::Creating, dosPath, Status::PathNotFound);
  if (path.exists) return FailedTo(Doing::Creating, dosPath, Status::FileExists);
  // O_EXCL makes the test and the creation one step: a file that appears after the check above
  // makes the open fail instead of being taken over.
  int fd = ::open(path.host.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return FailedTo(Doing::Creating, dosPath, detail::StatusFromErrno(errno, path));
  return File(fd, std::string(dosPath), path.host, true);
}

Expected<std::size_t> File::Read(std::span<std::uint8_t> buffer) {
  if (fd_ < 0) return FailedTo(Doing::Reading, dosPath_, Status::BadArgument);
  std::size_t done = 0;
  // One read may deliver less than asked, so the loop goes on until the buffer is full or read
  // returns 0, the end of the file. A signal before any byte arrived (EINTR) just repeats the
  // call.
  while (done < buffer.size()) {
    ssize_t got = ::read(fd_, buffer.data() + done, buffer.size() - done);
    if (got < 0) {
      if (errno == EINTR) continue;
      return FailedTo(Doing::Reading, dosPath_, detail::StatusFromErrno(errno));
    }
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

Status File::ReadExact(std::span<std::uint8_t> buffer) {
  Expected<std::size_t> got = Read(buffer);
  if (!got) return got.status();
  // On EndOfFile the bytes that were there are already in the buffer and the position has moved
  // past them.
  return *got == buffer.size() ? Status::Ok : Status::EndOfFile;
}

Status File::Write(std::span<const std::uint8_t> bytes) {
  if (fd_ < 0) return Status::BadArgument;
  // Set before the fault check and the write, so that a failed write also makes the later close
  // count.
  changed_ = true;
  if (Status fault = detail::InjectedFault(FaultKind::Write); fault != Status::Ok) return fault;
  std::size_t done = 0;
  // The system may take part of the bytes, so the rest is offered again. When a later round fails,
  // the earlier bytes stay in the file; RecordFile::Append relies on truncation to remove them.
  while (done < bytes.size()) {
    ssize_t put = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (put < 0) {
      if (errno == EINTR) continue;
      return detail::StatusFromErrno(errno);
    }
    done += static_cast<std::size_t>(put);
  }
  return Status::Ok;
}

Status File::Seek(std::uint64_t offset) {
  if (fd_ < 0) return Status::BadArgument;
  if (::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0) return detail::StatusFromErrno(errno);
  return Status::Ok;
}

Expected<std::uint64_t> File::Position() const {
  if (fd_ < 0) return FailedTo(Doing::Reading, dosPath_, Status::BadArgument);
  // Moving by 0 from the current place reports the position without changing it.
  off_t at = ::lseek(fd_, 0, SEEK_CUR);
  if (at < 0) return FailedTo(Doing::Reading, dosPath_, detail::StatusFromErrno(errno));
  return static_cast<std::uint64_t>(at);
}

Expected<std::uint64_t> File::Size() const {
  if (fd_ < 0) return FailedTo(Doing::Reading, dosPath_, Status::BadArgument);
  struct stat info {};
  if (fstat(fd_, &info) != 0) {
    return FailedTo(Doing::Reading, dosPath_, detail::StatusFromErrno(errno));
  }
  return static_cast<std::uint64_t>(info.st_size);
}

Status File::Truncate(std::uint64_t size) {
  if (fd_ < 0) return Status::BadArgument;
  changed_ = true;
  if (::ftruncate(fd_, static_cast<off_t>(size)) != 0) return detail::StatusFromErrno(errno);
  return Status::Ok;
}

Status File::Sync() {
  if (fd_ < 0) return Status::BadArgument;
  if (Status fault = detail::InjectedFault(FaultKind::Sync); fault != Status::Ok) return fault;
  if (::fsync(fd_) != 0) return detail::StatusFromErrno(errno);
  return Status::Ok;
}

Status File::Close() {
  if (fd_ < 0) return Status::Ok;
  int fd = fd_;
  // Cleared before closing, so that a second Close or the destructor returns Ok and cannot close a
  // descriptor number that has since been given to another file.
  fd_ = -1;
  Status fault = changed_ ? detail::InjectedFault(FaultKind::Close) : Status::Ok;
  // The descriptor is closed even when a fault is injected, and a real failure takes precedence
  // over the injected one. EINTR is not retried, because on Linux the descriptor is already
  // released then.
  if (::close(fd) != 0 && errno != EINTR) return detail::StatusFromErrno(errno);
  return fault;
}

Expected<RecordFile> RecordFile::Open(std::string_view dosPath, OpenMode mode,
                                      std::size_t recordSize) {
  // Count divides by the record size, so zero is refused here. A default-made RecordFile has size
  // 0 too, but its closed file makes Count return before the division.
  if (recordSize == 0) return FailedTo(Doing::Opening, dosPath, Status::BadArgument);
  Expected<File> file = File::Open(dosPath, mode);
  if (!file) return file.error();
  return RecordFile(std::move(file).value(), recordSize);
}

Expected<RecordFile> RecordFile::Create(std::string_view dosPath, std::size_t recordSize) {
  if (recordSize == 0) return FailedTo(Doing::Creating, dosPath, Status::BadArgument);
  Expected<File> file = File::Create(dosPath);
  if (!file) return file.error();
  return RecordFile(std::move(file).value(), recordSize);
}

Expected<std::uint32_t> RecordFile::Count() const {
  Expected<std::uint64_t> size = file_.Size();
  if (!size) return size.error();
  // The division drops an incomplete tail: 250 bytes of 100-byte records count as 2.
  return static_cast<std::uint32_t>(*size / recordSize_);
}

Status RecordFile::Seek(std::uint32_t n) {
  // Widened before multiplying, since offsets can pass 32 bits: record 50,000,000 of 190 bytes
  // begins at byte 9,500,000,000.
  return file_.Seek(static_cast<std::uint64_t>(n) * recordSize_);
}

Status RecordFile::Read(std::uint32_t n, std::span<std::uint8_t> record) {
  if (record.size() != recordSize_) return Status::BadArgument;
  if (Status status = Seek(n); status != Status::Ok) return status;
  return file_.ReadExact(record);
}

Status RecordFile::Write(std::uint32_t n, std::span<const std::uint8_t> record) {
  if (record.size() != recordSize_) return Status::BadArgument;
  // A record number beyond the end is accepted; the file then grows, and the gap before the record
  // reads as zeros.
  if (Status status = Seek(n); status != Status::Ok) return status;
  return file_.Write(record);
}

Status RecordFile::ReadNext(std::span<std::uint8_t> record) {
  if (record.size() != recordSize_) return Status::BadArgument;
  return file_.ReadExact(record);
}

Status RecordFile::WriteNext(std::span<const std::uint8_t> record) {
  if (record.size() != recordSize_) return Status::BadArgument;
  return file_.Write(record);
}

Status RecordFile::Append(std::span<const std::uint8_t> record) {
  Expected<std::uint32_t> count = Count();
  if (!count) return count.status();
  // Writing at the whole-record count overwrites a stray tail: with 250 bytes and 100-byte records
  // the new one goes to byte 200, and a failed write cuts the file back to 200.
  Status status = Write(*count, record);
  // A write that failed part way (disk full) must not leave part of a
  // record: the file ends again where the record would have begun.
  if (status != Status::Ok) (void)TruncateAfter(*count);
  return status;
}

Status RecordFile::TruncateAfter(std::uint32_t n) {
  return file_.Truncate(static_cast<std::uint64_t>(n) * recordSize_);
}

}  // namespace kv
