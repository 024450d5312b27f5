// A seam in the file services for tests: the Nth write, sync, close, rename,
// link, unlink or directory sync fails with a chosen status, either that one
// operation alone (transient) or every one of its kind from the Nth on
// (persistent). While no fault is armed each of these operations costs one
// check of a flag and behaves exactly as without the seam.
//
// What counts, per kind, from 1:
//   write    File::Write (every record write, SafeFileWriter::Write too);
//            a failing write writes no byte
//   sync     File::Sync (the safe rewrite syncs its new file before the rename)
//   close    File::Close of a file made, truncated or written since it was
//            opened (also the close in File's destructor); the descriptor
//            is closed all the same
//   rename   the rename of RenameFile and of the safe rewrite's commit
//   link     the link of RenameFile and of SafeFileWriter::CommitNew, which
//            never replaces a target
//   unlink   DeleteFile, the unlink of the old name after such a link, and
//            the removal of an abandoned new file
//   dirsync  the sync of the directory after a safe rewrite's commit
//
// In a test's own process: ArmFault(...), then the work, then FaultFired()
// and DisarmFault(). For a built program run as a child process, the
// environment arms it, read once when the program starts:
//   KARNVELD_FAULT=KIND:N:STATUS[:persist]
// KIND as above, STATUS a name of status.h's Status (DiskFull, IoError,
// AccessDenied, ...), e.g. KARNVELD_FAULT=rename:1:IoError or
// KARNVELD_FAULT=write:3:DiskFull:persist. Each time the fault fires the
// program writes one line to standard error, beginning with kFaultLinePrefix
// ("karnveld fault: write 3 failed: disk full"), so that the test knows that
// the fault point was reached. A value that does not read arms nothing and
// says so on standard error.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/status.h"

namespace kv {

enum class FaultKind : std::uint8_t { Write, Sync, Close, Rename, Link, Unlink, DirectorySync };

struct FaultPlan {
  FaultKind kind = FaultKind::Write;
  std::uint32_t at = 1;  // the Nth operation of the kind, from 1
  Status status = Status::IoError;
  bool persistent = false;
};

inline constexpr std::string_view kFaultVariable = "KARNVELD_FAULT";
inline constexpr std::string_view kFaultLinePrefix = "karnveld fault: ";

// The name of a kind as KARNVELD_FAULT writes it ("write", "dirsync", ...).
std::string_view FaultKindName(FaultKind kind);
// The plan that a KARNVELD_FAULT value describes; nothing when it does not read.
std::optional<FaultPlan> ParseFaultPlan(std::string_view text);
// The KARNVELD_FAULT value of a plan.
std::string FaultPlanText(const FaultPlan& plan);

// Arms the plan, counting the operations of its kind from zero again.
void ArmFault(const FaultPlan& plan);
void DisarmFault();
// Whether the armed plan has failed an operation since it was armed.
bool FaultFired();

namespace detail {

extern bool faultArmed;
Status ArmedFaultFor(FaultKind kind);

// Called by the file services before each operation of the kind: Ok, or
// the status the operation must answer without being carried out.
inline Status InjectedFault(FaultKind kind) {
  return faultArmed ? ArmedFaultFor(kind) : Status::Ok;
}

}  // namespace detail
}  // namespace kv
