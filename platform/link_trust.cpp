/*
 * Follows a chain of links hop by hop and refuses one owned by neither the effective user nor
 * root. The chain ends well at the first name that is missing or is no link.
 */
#include "platform/link_trust.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/host_errors.h"

namespace kv::detail {
namespace {

// The host follows at most this many links on one path.
constexpr int kMostLinks = 40;

}  // namespace

Status CheckLinkOwners(const std::string& hostPath) {
  std::string at = hostPath;
  for (int hop = 0; hop < kMostLinks; ++hop) {
    struct stat info {};
    if (::lstat(at.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return Status::Ok;
    if (info.st_uid != ::geteuid() && info.st_uid != 0) return Status::UntrustedLink;
    // readlink cuts a long target without an error, so the spare byte makes a completely filled
    // buffer the sign of a cut. A reported size of 0 gets room for 255.
    std::vector<char> target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1);
    ssize_t length = ::readlink(at.c_str(), target.data(), target.size());
    if (length < 0) return StatusFromErrno(errno);
    if (static_cast<std::size_t>(length) >= target.size()) return Status::IoError;
    std::string next(target.data(), static_cast<std::size_t>(length));
    if (!next.starts_with('/')) {
      std::size_t slash = at.rfind('/');
      // A relative target counts from the link's own directory: "c" in /a/b gives /a/c.
      if (slash != std::string::npos) next = at.substr(0, slash + 1) + next;
    }
    at = std::move(next);
  }
  return Status::IoError;
}

}  // namespace kv::detail
