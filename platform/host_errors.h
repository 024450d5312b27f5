// The mapping of host error numbers onto the file services' results; shared
// by the files of the platform, not part of its interface.
#pragma once

#include "platform/host_path.h"
#include "platform/status.h"

namespace kv::detail {

// errno after a failed call on a resolved path.
Status StatusFromErrno(int error, const ResolvedPath& path);
// errno after a failed read or write on an open file.
Status StatusFromErrno(int error);

}  // namespace kv::detail
