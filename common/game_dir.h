// The game directory prefix: the current directory at start, as the host
// reports it, followed by one backslash. File names are formed as the
// prefix + a relative name such as `data\prec.dat`; the file services turn
// the backslashes into this host's separators. In the root directory the
// prefix is "/\", which still names the root.
#pragma once

#include <string>

namespace kv {

std::string GameDirPrefix();

}  // namespace kv
