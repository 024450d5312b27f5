/*
 * Walks a DOS path one component at a time from the root or the current directory, trying a name
 * as it stands before searching its directory for another letter case. The host path grows with
 * the spelling found so far, and the next look-up starts from it. Once a component is missing or
 * is no directory where one is needed, nothing further is looked up and the rest is appended as
 * given. The flags gathered on the way let the errno mapping tell a missing file from a missing
 * directory.
 */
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
    // Folds only a to z, whose codes lie 32 above A to Z; bytes from 128 up must match exactly.
    auto fold = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; };
    if (fold(a[i]) != fold(b[i])) return false;
  }
  return true;
}

std::string Join(const std::string& base, std::string_view component) {
  // An empty base stands for the current directory, so the name stays relative; the root already
  // ends in a separator and gets no second one.
  if (base.empty()) return std::string(component);
  if (base.back() == '/') return base + std::string(component);
  return base + "/" + std::string(component);
}

// A name with at most this many letters is looked for in each of its letter
// cases, one look-up each, rather than by reading the whole directory, so
// that "12.msg" is found as cheaply in a directory of thousands of messages
// as in an empty one.
constexpr std::size_t kProbedLetters = 4;

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The name in directory `dir` that matches `component` without regard to
// case, the first in byte order; nothing when there is none.
std::optional<std::string> FindIgnoringCase(const std::string& dir, std::string_view component) {
  std::vector<std::size_t> letters;
  for (std::size_t i = 0; i < component.size(); ++i) {
    if (IsLetter(component[i])) letters.push_back(i);
  }
  if (letters.size() <= kProbedLetters) {
    std::optional<std::string> best;
    std::string variant(component);
    // Bit j of the counter chooses the case of letter j: "12.msg" has three letters, so eight
    // look-ups, and 5 (binary 101) gives "12.MsG". With no letters there is one.
    for (unsigned cases = 0; cases < (1u << letters.size()); ++cases) {
      for (std::size_t j = 0; j < letters.size(); ++j) {
        char c = variant[letters[j]];
        bool upper = ((cases >> j) & 1u) != 0;
        if (upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        if (!upper && c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
        variant[letters[j]] = c;
      }
      struct stat info {};
      // Capitals sort before small letters, so "12.MSG" wins over "12.msg". lstat lets a link
      // whose target is gone count as a match too.
      if (lstat(Join(dir, variant).c_str(), &info) == 0 && (!best || variant < *best)) {
        best = variant;
      }
    }
    return best;
  }
  DIR* handle = opendir(dir.empty() ? "." : dir.c_str());
  if (handle == nullptr) return std::nullopt;
  std::optional<std::string> best;
  while (const dirent* entry = readdir(handle)) {
    std::string_view name = entry->d_name;
    // The match is copied because the entry's memory may be overwritten by the next readdir.
    if (SameIgnoringCase(name, component) && (!best || name < *best)) best = std::string(name);
  }
  closedir(handle);
  return best;
}

}  // namespace

ResolvedPath ResolvePath(std::string_view dosPath, LastName lastName) {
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
    // AsGiven skips the search for the last component only; directories before it are still
    // matched in any case.
    if (!found && result.exists && !(last && lastName == LastName::AsGiven)) {
      if (auto match = FindIgnoringCase(result.host, component)) {
        candidate = Join(result.host, *match);
        // The lstat after a failed stat keeps a dangling link found.
        found = stat(candidate.c_str(), &info) == 0 || lstat(candidate.c_str(), &info) == 0;
      }
    }
    if (found && S_ISLNK(info.st_mode)) {
      struct stat target {};
      // A link takes on its target's type, so a linked directory may stand in mid-path. A dangling
      // one keeps its own: it exists as the last component but is no directory before that.
      if (stat(candidate.c_str(), &target) == 0) info = target;
    }
    result.host = candidate;
    if (!found) {
      // A missing last component leaves parentExists true, which is the state of a file about to
      // be created.
      if (!last) result.parentExists = false;
      result.exists = false;
    } else if (!last && !S_ISDIR(info.st_mode)) {
      result.parentExists = false;
      result.exists = false;
    }
  }
  // Only a relative path without components, such as "", gets here empty; it names the current
  // directory.
  if (result.host.empty()) result.host.push_back('.');
  return result;
}

std::string DisplayPath(std::string_view dosPath) {
  std::string shown;
  for (char c : dosPath) {
    if (c == '\\') c = '/';
    // A prefix ending in a separator joined to a name that begins with one
    // names the same file as a single separator.
    if (c == '/' && !shown.empty() && shown.back() == '/') continue;
    shown.push_back(c);
  }
  return shown;
}

std::string CurrentDirectory() {
  std::vector<char> buffer(4096);
  while (getcwd(buffer.data(), buffer.size()) == nullptr) {
    // ERANGE means the buffer was too small and is worth a retry at double size; another error
    // would repeat for ever.
    if (errno != ERANGE) return ".";
    buffer.resize(buffer.size() * 2);
  }
  return std::string(buffer.data());
}

namespace detail {

Status StatusFromErrno(int error, const ResolvedPath& path) {
  // The host reports ENOENT for a missing file and a missing directory alike; the flag from
  // ResolvePath separates them.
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
