// A directory's contents to compare before and after a run: every regular
// file with its bytes, and on request every directory too, by path relative
// to the root (a directory's path ends in '/' and has no bytes); and the
// names of the entries of one directory.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace kv::test {

using Snapshot = std::map<std::string, std::vector<std::uint8_t>>;

enum class SnapshotOf : std::uint8_t { Files, FilesAndDirectories };

inline Snapshot TakeSnapshot(const std::filesystem::path& root,
                             SnapshotOf what = SnapshotOf::Files) {
  Snapshot entries;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    const std::string relative = std::filesystem::relative(entry.path(), root).string();
    if (entry.is_directory() && what == SnapshotOf::FilesAndDirectories) {
      entries[relative + "/"] = {};
    }
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    entries[relative] = std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
  }
  return entries;
}

// The names of every entry of `directory` (not below it), sorted.
inline std::vector<std::string> Names(const std::filesystem::path& directory) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace kv::test
