/*
 * Joins the current directory and one backslash; nothing is cached here.
 */
#include "common/game_dir.h"

#include "platform/host_path.h"

namespace kv {

std::string GameDirPrefix() { return CurrentDirectory() + "\\"; }

}  // namespace kv
