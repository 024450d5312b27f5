// A random-access byte file seen through a window of 4000 bytes in memory.
//
// Reads and writes inside the window touch only memory. An access outside
// it first writes the window back if it was changed, then loads the window
// at the new position; closing writes it back. A message whose header is
// set by seeking back into its first bytes thus normally reaches the disk in
// one write. Each block read or write of the file, and the open, is repeated
// while the host answers access denied, up to 150 attempts.
//
// The first failure is kept as the file's error: once a block could not be
// written, the file is known to be incomplete, and Close answers that
// failure even when later blocks went through.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/file.h"
#include "platform/file_ops.h"
#include "platform/status.h"

namespace kv {

class BufferedFile {
 public:
  static constexpr std::size_t kWindowSize = 4000;
  static constexpr int kAttempts = 150;
  static constexpr RetryPolicy kRetry{kAttempts, std::chrono::milliseconds(50)};

  explicit BufferedFile(RetryPolicy retry = kRetry) : retry_(retry) {}
  BufferedFile(const BufferedFile&) = delete;
  BufferedFile& operator=(const BufferedFile&) = delete;
  ~BufferedFile() { (void)Close(); }

  // Opens an existing file for reading and writing, or creates a missing one.
  Status Open(std::string_view dosPath);
  bool IsOpen() const { return file_.IsOpen(); }

  void Seek(std::uint64_t position) { position_ = position; }
  std::uint64_t Position() const { return position_; }
  // Writes at the position and moves past the bytes.
  void Write(std::span<const std::uint8_t> bytes);
  // Reads at the position; fewer bytes than asked at the end of the file.
  std::size_t Read(std::span<std::uint8_t> bytes);

  // Writes the window back and closes; answers the file's error.
  Status Close();
  Status Error() const { return error_; }

 private:
  // Makes the window hold the position.
  void Reach(std::uint64_t position);
  void WriteBack();
  void Fail(Status status);

  RetryPolicy retry_;
  File file_;
  std::array<std::uint8_t, kWindowSize> window_{};
  std::uint64_t windowStart_ = 0;
  std::size_t windowLength_ = 0;  // bytes of the window that belong to the file
  bool windowLoaded_ = false;
  bool windowChanged_ = false;
  std::uint64_t position_ = 0;
  Status error_ = Status::Ok;
};

}  // namespace kv
