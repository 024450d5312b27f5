#include "platform/host_path.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <vector>

#include "platform/host_errors.h"

namespace kv {
namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto fold = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; };
    if (fold(a[i]) != fold(b[i])) return false;
  }
  return true;
}

// The name in directory `dir` that matches `component` without regard to
// case, the first in byte order; nothing when there is none.
std::optional<std::string> FindIgnoringCase(const std::string& dir, std::string_view component) {
  DIR* handle = opendir(dir.empty() ? "." : dir.c_str());
  if (handle == nullptr) return std::nullopt;
  std::optional<std::string> best;
  while (const dirent* entry = readdir(handle)) {
    std::string_view name = entry->d_name;
    if (SameIgnoringCase(name, component) && (!best || name < *best)) best = std::string(name);
  }
  closedir(handle);
  return best;
}

std::string Join(const std::string& base, std::string_view component) {
  if (base.empty()) return std::string(component);
  if (base.back() == '/') return base + std::string(component);
  return base + "/" + std::string(component);
}

}  // namespace

ResolvedPath ResolvePath(std::string_view dosPath) {
  std::string path(dosPath);
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  bool absolute = false;
  if (path.size() >= 2 && path[1] == ':' &&
      ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'))) {
    path.erase(0, 2);
    absolute = true;
  }
  if (!path.empty() && path[0] == '/') absolute = true;

  std::vector<std::string_view> components;
  std::string_view rest = path;
  while (!rest.empty()) {
    std::size_t slash = rest.find('/');
    std::string_view component = rest.substr(0, slash);
    if (!component.empty()) components.push_back(component);
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
  }

  ResolvedPath result{absolute ? "/" : "", true, true};
  for (std::size_t i = 0; i < components.size(); ++i) {
    std::string_view component = components[i];
    bool last = i + 1 == components.size();
    std::string candidate = Join(result.host, component);
    struct stat info {};
    bool found = result.exists && lstat(candidate.c_str(), &info) == 0;
    if (!found && result.exists) {
      if (auto match = FindIgnoringCase(result.host, component)) {
        candidate = Join(result.host, *match);
        found = stat(candidate.c_str(), &info) == 0 || lstat(candidate.c_str(), &info) == 0;
      }
    }
    if (found && S_ISLNK(info.st_mode)) {
      struct stat target {};
      if (stat(candidate.c_str(), &target) == 0) info = target;
    }
    result.host = candidate;
    if (!found) {
      if (!last) result.parentExists = false;
      result.exists = false;
    } else if (!last && !S_ISDIR(info.st_mode)) {
      result.parentExists = false;
      result.exists = false;
    }
  }
  if (result.host.empty()) result.host.push_back('.');
  return result;
}

std::string DisplayPath(std::string_view dosPath) {
  std::string shown(dosPath);
  for (char& c : shown) {
    if (c == '\\') c = '/';
  }
  return shown;
}

std::string CurrentDirectory() {
  std::vector<char> buffer(4096);
  while (getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) return ".";
    buffer.resize(buffer.size() * 2);
  }
  return std::string(buffer.data());
}

namespace detail {

Status StatusFromErrno(int error, const ResolvedPath& path) {
  if (error == ENOENT) return path.parentExists ? Status::FileNotFound : Status::PathNotFound;
  if (error == ENOTDIR) return Status::PathNotFound;
  return StatusFromErrno(error);
}

Status StatusFromErrno(int error) {
  switch (error) {
    case ENOENT:
      return Status::FileNotFound;
    case ENOTDIR:
      return Status::PathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
      return Status::AccessDenied;
    case EEXIST:
    case ENOTEMPTY:
      return Status::FileExists;
    case ENOSPC:
    case EFBIG:
    case EDQUOT:
      return Status::DiskFull;
    case EINVAL:
    case ENAMETOOLONG:
    case EBADF:
      return Status::BadArgument;
    default:
      return Status::IoError;
  }
}

}  // namespace detail
}  // namespace kv
