// The work file of the message area: buffered, with bounded retries.
#include "msgarea/buffered_file.h"

#include <algorithm>

namespace kv {

// Moves the bytes of one file through a single window in memory. Read and Write loop over their
// bytes: Reach makes the window cover position_, the part that fits is copied, and position_ moves
// on. Failures on the way are not returned but kept in error_, so a caller learns of them from
// Close or Error. Open closes any former file first and starts with a clear error, so the former
// file's result must be fetched before.
Status BufferedFile::Open(std::string_view dosPath) {
  (void)Close();
  error_ = Status::Ok;
  windowLoaded_ = false;
  windowChanged_ = false;
  position_ = 0;
  Expected<File> file =
      RetryWhileDenied([&] { return File::Open(dosPath, OpenMode::ReadWrite); }, retry_);
  if (file.status() == Status::FileNotFound) {
    file = RetryWhileDenied([&] { return File::CreateNew(dosPath); }, retry_);
  }
  if (!file) return file.status();
  file_ = std::move(file).value();
  return Status::Ok;
}

void BufferedFile::Fail(Status status) {
  if (error_ == Status::Ok) error_ = status;
}

void BufferedFile::WriteBack() {
  if (!windowChanged_) return;
  // Cleared before the attempt, so a block that failed is not written again by a later Reach or
  // Close; error_ remembers the failure.
  windowChanged_ = false;
  std::span<const std::uint8_t> bytes(window_.data(), windowLength_);
  Status status = RetryWhileDenied(
      [&] {
        // The seek belongs to each attempt, so a repeated write starts at the block's first byte
        // wherever the last attempt left the file.
        Status seek = file_.Seek(windowStart_);
        return seek == Status::Ok ? file_.Write(bytes) : seek;
      },
      retry_);
  if (status != Status::Ok) Fail(status);
}

void BufferedFile::Reach(std::uint64_t position) {
  // The second test keeps the unsigned subtraction from wrapping when the position lies before the
  // window.
  if (windowLoaded_ && position >= windowStart_ && position - windowStart_ < kWindowSize) return;
  WriteBack();
  windowStart_ = position;
  windowLoaded_ = true;
  // A write may skip ahead inside the window, and the bytes between then count as part of the
  // file; they must be zeros, not leftovers of the former window.
  window_.fill(0);
  Expected<std::size_t> got = RetryWhileDenied(
      [&]() -> Expected<std::size_t> {
        Status seek = file_.Seek(windowStart_);
        if (seek != Status::Ok) return FailedTo(Doing::Reading, file_.DosPath(), seek);
        return file_.Read(window_);
      },
      retry_);
  if (!got) Fail(got.status());
  windowLength_ = got.value_or(0);
}

void BufferedFile::Write(std::span<const std::uint8_t> bytes) {
  if (!IsOpen()) return;
  while (!bytes.empty()) {
    Reach(position_);
    auto at = static_cast<std::size_t>(position_ - windowStart_);
    // 5000 bytes written at the start of a window go as 4000, then 1000 into the next one.
    std::size_t count = std::min(bytes.size(), kWindowSize - at);
    std::copy_n(bytes.begin(), count, window_.begin() + static_cast<std::ptrdiff_t>(at));
    // Overwriting earlier bytes must not shorten the window: 10 bytes written at 0 of 300 leave
    // 300.
    windowLength_ = std::max(windowLength_, at + count);
    windowChanged_ = true;
    position_ += count;
    bytes = bytes.subspan(count);
  }
}

std::size_t BufferedFile::Read(std::span<std::uint8_t> bytes) {
  if (!IsOpen()) return 0;
  std::size_t done = 0;
  while (done < bytes.size()) {
    Reach(position_);
    auto at = static_cast<std::size_t>(position_ - windowStart_);
    if (at >= windowLength_) break;  // the end of the file
    std::size_t count = std::min(bytes.size() - done, windowLength_ - at);
    std::copy_n(window_.begin() + static_cast<std::ptrdiff_t>(at), count,
                bytes.begin() + static_cast<std::ptrdiff_t>(done));
    done += count;
    position_ += count;
  }
  return done;
}

Status BufferedFile::Close() {
  if (!IsOpen()) return error_;
  WriteBack();
  if (Status status = file_.Close(); status != Status::Ok) Fail(status);
  windowLoaded_ = false;
  return error_;
}

}  // namespace kv
