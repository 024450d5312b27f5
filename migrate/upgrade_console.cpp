/*
 * Writes text to a C stream, flushing each write so that a full disk shows in that call's Status.
 */
#include "migrate/upgrade_console.h"

#include <cerrno>

namespace kv {
namespace {

Status ConsoleFailure() { return errno == ENOSPC ? Status::DiskFull : Status::IoError; }

}  // namespace

Status UpgradeConsole::Write(std::string_view text) {
  // A stale ENOSPC would otherwise turn a different failure into DiskFull.
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), out_) != text.size() || std::fflush(out_) != 0) {
    std::clearerr(out_);
    return ConsoleFailure();
  }
  return Status::Ok;
}

Status UpgradeConsole::WriteLine(std::string_view text) {
  if (Status status = Write(text); status != Status::Ok) return status;
  return Write("\n");
}

}  // namespace kv
