// A temporary directory for one test, removed with everything in it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace kv::test {

// Makes a uniquely named directory under the system's temporary path and deletes the whole tree on
// destruction. The helpers resolve their arguments against path_, which nothing reassigns after
// construction, so an absolute argument would replace the root instead of landing below it.
// Copying is deleted because two owners would remove the same tree.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kvtest-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~TempDir() {
    // With an error_code, filesystem failures are reported there instead of thrown, since an
    // exception leaving a destructor ends the program.
    std::error_code ignored;
    // Read-only directories made by a test must not keep their content alive.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
      // The iterator yields a directory before descending into it, so the added rights are in
      // place when increment opens it.
      if (it->is_directory(ignored)) {
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
      }
    }
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string str() const { return path_.string(); }
  std::filesystem::path operator/(std::string_view relative) const { return path_ / relative; }

  void Write(std::string_view relative, std::string_view content) const {
    auto full = path_ / relative;
    std::filesystem::create_directories(full.parent_path());
    // The temporary stream closes at the end of this statement, so the content can be read back at
    // once.
    std::ofstream(full, std::ios::binary)
        .write(content.data(), static_cast<std::streamsize>(content.size()));
  }
  void Write(std::string_view relative, const std::vector<std::uint8_t>& content) const {
    Write(relative,
          std::string_view(reinterpret_cast<const char*>(content.data()), content.size()));
  }
  std::vector<std::uint8_t> Read(std::string_view relative) const {
    std::ifstream in(path_ / relative, std::ios::binary);
    // A file that cannot be opened gives an empty vector, just like an empty file; Exists tells
    // them apart.
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
  }
  bool Exists(std::string_view relative) const { return std::filesystem::exists(path_ / relative); }
  void MakeDir(std::string_view relative) const {
    std::filesystem::create_directories(path_ / relative);
  }

 private:
  std::filesystem::path path_;
};

}  // namespace kv::test
