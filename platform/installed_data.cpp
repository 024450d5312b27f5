/*
 * Follows the running program's link and climbs two levels: /opt/kv/bin/edit with "editor.dat"
 * gives /opt/kv/share/karnveld/editor.dat.
 */
#include "platform/installed_data.h"

#include <filesystem>
#include <system_error>

namespace kv {

std::string InstalledDataFile(std::string_view name) {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return std::string(name);
  return (self.parent_path().parent_path() / "share" / "karnveld" / name).string();
}

}  // namespace kv
