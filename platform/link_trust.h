// Whether a file may be written through the symbolic links that lead to it.
// A link planted by another user could point a write of this program at any
// file the running user may write; only links of the running user or of
// root are followed. Shared by the files of the platform, not part of its
// interface.
#pragma once

#include <string>

#include "platform/status.h"

namespace kv::detail {

// Ok when the host path is no symbolic link, or when every link on the way
// from it to the file it names belongs to the running user or to root;
// UntrustedLink otherwise. Only the last component and the links it leads
// through are looked at.
Status CheckLinkOwners(const std::string& hostPath);

}  // namespace kv::detail
