#include "platform/file_ops.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "platform/fault_injection.h"
#include "platform/host_errors.h"
#include "platform/host_path.h"
#include "platform/link_trust.h"
#include "platform/random.h"

namespace kv {
namespace {

char Fold(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

// One part (name or extension) of a DOS wildcard: `*` matches the rest of
// the part, `?` one character or the end of the part.
bool MatchesPart(std::string_view pattern, std::string_view text) {
  std::size_t at = 0;
  for (char p : pattern) {
    if (p == '*') return true;
    if (p == '?') {
      if (at < text.size()) ++at;
      continue;
    }
    if (at >= text.size() || Fold(p) != Fold(text[at])) return false;
    ++at;
  }
  return at == text.size();
}

std::pair<std::string_view, std::string_view> SplitAtLastDot(std::string_view name) {
  std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return {name, {}};
  return {name.substr(0, dot), name.substr(dot + 1)};
}

// The directory part of a DOS path (up to its last separator) and the last component.
std::pair<std::string, std::string> SplitDirectory(std::string_view dosPath) {
  std::size_t cut = dosPath.find_last_of("\\/");
  if (cut == std::string_view::npos) {
    if (dosPath.size() >= 2 && dosPath[1] == ':') {
      return {std::string(dosPath.substr(0, 2)) + "\\", std::string(dosPath.substr(2))};
    }
    return {".", std::string(dosPath)};
  }
  return {std::string(dosPath.substr(0, cut + 1)), std::string(dosPath.substr(cut + 1))};
}

std::uint8_t AttributesOf(std::string_view name, const struct stat& info) {
  std::uint8_t attributes = 0;
  if (S_ISDIR(info.st_mode)) {
    attributes |= attr::Directory;
  } else {
    attributes |= attr::Archive;
  }
  if ((info.st_mode & S_IWUSR) == 0) attributes |= attr::ReadOnly;
  if (!name.empty() && name[0] == '.') attributes |= attr::Hidden;
  return attributes;
}

// The host path of the file a rewrite replaces: through a symbolic link, so
// that a file shared by a link stays shared.
std::string RealTarget(const std::string& host) {
  char buffer[PATH_MAX];
  if (realpath(host.c_str(), buffer) != nullptr) return buffer;
  return host;
}

// The new file of a safe write is named after the file it becomes:
// "." + name + ".new-" + six characters of mkstemp's making.
constexpr std::string_view kUnfinishedMark = ".new-";
constexpr std::size_t kUnfinishedSuffix = kUnfinishedMark.size() + 6;

std::string UnfinishedPattern(const std::string& targetHost) {
  std::size_t slash = targetHost.rfind('/');
  std::string directory = slash == std::string::npos ? "" : targetHost.substr(0, slash + 1);
  std::string base = slash == std::string::npos ? targetHost : targetHost.substr(slash + 1);
  return directory + "." + base + std::string(kUnfinishedMark) + "XXXXXX";
}

// The name of the file whose unfinished write `name` is, or nothing.
std::optional<std::string_view> UnfinishedWriteOf(std::string_view name) {
  if (name.size() <= 1 + kUnfinishedSuffix || name[0] != '.') return std::nullopt;
  std::string_view mark = name.substr(name.size() - kUnfinishedSuffix, kUnfinishedMark.size());
  if (mark != kUnfinishedMark) return std::nullopt;
  return name.substr(1, name.size() - 1 - kUnfinishedSuffix);
}

// The host calls that change names, each answering its failure as a status
// and each open to the fault seam.
Status HostUnlink(const std::string& host) {
  if (Status fault = detail::InjectedFault(FaultKind::Unlink); fault != Status::Ok) return fault;
  return ::unlink(host.c_str()) == 0 ? Status::Ok : detail::StatusFromErrno(errno);
}

Status HostRename(const std::string& from, const std::string& to) {
  if (Status fault = detail::InjectedFault(FaultKind::Rename); fault != Status::Ok) return fault;
  return ::rename(from.c_str(), to.c_str()) == 0 ? Status::Ok : detail::StatusFromErrno(errno);
}

// After link(from, to): removes the old name. When it cannot go, the new
// name goes again, so that the failure leaves the names as they were (as far
// as the host lets it; the failure answered is the first one).
Status DropOldName(const std::string& from, const std::string& to) {
  Status status = HostUnlink(from);
  if (status != Status::Ok) (void)HostUnlink(to);
  return status;
}

// Makes a rename in the directory of `host` durable. A directory that cannot
// be opened for reading cannot be synced and is left so; a file system that
// has no sync for directories (EINVAL) has nothing to make durable.
Status SyncDirectoryOf(const std::string& host) {
  std::size_t slash = host.rfind('/');
  std::string directory = slash == std::string::npos ? "." : host.substr(0, slash + 1);
  int dirFd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) return Status::Ok;
  Status status = detail::InjectedFault(FaultKind::DirectorySync);
  if (status == Status::Ok && ::fsync(dirFd) != 0 && errno != EINVAL) {
    status = detail::StatusFromErrno(errno);
  }
  ::close(dirFd);
  return status;
}

mode_t NewFileMode() {
  mode_t mask = umask(0);
  umask(mask);
  return static_cast<mode_t>(0666 & ~mask);
}

}  // namespace

Status DeleteFile(std::string_view dosPath) {
  ResolvedPath path = ResolvePath(dosPath);
  if (!path.parentExists) return Status::PathNotFound;
  struct stat info {};
  if (lstat(path.host.c_str(), &info) == 0 &&
      (S_ISDIR(info.st_mode) || (S_ISREG(info.st_mode) && (info.st_mode & S_IWUSR) == 0))) {
    return Status::AccessDenied;  // a directory, or a file marked read-only
  }
  if (Status fault = detail::InjectedFault(FaultKind::Unlink); fault != Status::Ok) return fault;
  if (::unlink(path.host.c_str()) != 0) return detail::StatusFromErrno(errno, path);
  return Status::Ok;
}

Status RenameFile(std::string_view fromDosPath, std::string_view toDosPath) {
  ResolvedPath from = ResolvePath(fromDosPath);
  ResolvedPath to = ResolvePath(toDosPath);
  if (!from.parentExists || !to.parentExists) return Status::PathNotFound;
  if (!from.exists) return Status::FileNotFound;
  if (to.exists) {
    // A rename that only changes the letter case of the same file is allowed.
    struct stat a {
    }, b{};
    bool same = stat(from.host.c_str(), &a) == 0 && stat(to.host.c_str(), &b) == 0 &&
                a.st_ino == b.st_ino && a.st_dev == b.st_dev;
    if (!same) return Status::FileExists;
  }
  // link() then unlink() never replaces a target that appears meanwhile.
  if (Status fault = detail::InjectedFault(FaultKind::Link); fault != Status::Ok) return fault;
  if (::link(from.host.c_str(), to.host.c_str()) == 0) return DropOldName(from.host, to.host);
  if (errno == EEXIST) {
    if (!to.exists) return Status::FileExists;  // appeared meanwhile
    return HostRename(from.host, to.host);
  }
  if (errno != EPERM && errno != EXDEV && errno != EMLINK)
    return detail::StatusFromErrno(errno, to);
  // File systems without hard links: a plain rename, after the check above.
  if (Status renamed = HostRename(from.host, to.host); renamed != Status::Ok) {
    // A missing name is told apart from a missing directory on the way.
    return renamed == Status::FileNotFound ? detail::StatusFromErrno(ENOENT, to) : renamed;
  }
  return Status::Ok;
}

Status MakeDirectory(std::string_view dosPath) {
  ResolvedPath path = ResolvePath(dosPath);
  if (!path.parentExists) return Status::PathNotFound;
  if (::mkdir(path.host.c_str(), 0777) != 0) return detail::StatusFromErrno(errno, path);
  return Status::Ok;
}

bool FileExists(std::string_view dosPath) {
  ResolvedPath path = ResolvePath(dosPath);
  struct stat info {};
  return path.exists && stat(path.host.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

bool FileIsMissing(std::string_view dosPath) {
  ResolvedPath path = ResolvePath(dosPath);
  if (!path.parentExists || path.exists) return false;
  struct stat info {};
  return lstat(path.host.c_str(), &info) != 0 && errno == ENOENT;
}

bool MatchesWildcard(std::string_view pattern, std::string_view name) {
  auto [patternName, patternExtension] = SplitAtLastDot(pattern);
  auto [fileName, fileExtension] = SplitAtLastDot(name);
  return MatchesPart(patternName, fileName) && MatchesPart(patternExtension, fileExtension);
}

namespace {

// How a directory that cannot be opened is reported: a missing one (gone
// since the look-up, or not a directory) as PathNotFound, or every failure
// as the host's error says.
enum class OpenFailure : std::uint8_t { MissingIsPathNotFound, AsHostError };

std::string HostEntryPath(const std::string& directoryHost, std::string_view name) {
  std::string host = directoryHost;
  if (host.back() != '/') host += '/';
  host += name;
  return host;
}

const std::string& SortKey(const std::string& name) { return name; }
template <class Entry>
const std::string& SortKey(const Entry& entry) {
  return entry.name;
}

// The entries of the directory of `dosPattern` whose names match its
// wildcard ("." and ".." never), each offered to `take`, which answers the
// entry to keep, if any; the kept entries sorted by name.
template <class Entry, class Take>
Expected<std::vector<Entry>> CollectMatchingEntries(std::string_view dosPattern,
                                                    OpenFailure openFailure, Take take) {
  auto [directory, pattern] = SplitDirectory(dosPattern);
  ResolvedPath dir = ResolvePath(directory);
  if (!dir.exists) return FailedTo(Doing::Reading, directory, Status::PathNotFound);
  DIR* handle = opendir(dir.host.c_str());
  if (handle == nullptr) {
    bool missing = errno == ENOTDIR || errno == ENOENT;
    return FailedTo(Doing::Reading, directory,
                    missing && openFailure == OpenFailure::MissingIsPathNotFound
                        ? Status::PathNotFound
                        : detail::StatusFromErrno(errno));
  }
  std::vector<Entry> entries;
  while (const dirent* entry = readdir(handle)) {
    std::string_view name = entry->d_name;
    if (name == "." || name == ".." || !MatchesWildcard(pattern, name)) continue;
    if (std::optional<Entry> kept = take(*entry, name, dir.host)) {
      entries.push_back(std::move(*kept));
    }
  }
  closedir(handle);
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return SortKey(a) < SortKey(b); });
  return entries;
}

}  // namespace

Expected<std::vector<DirEntry>> FindFiles(std::string_view dosPattern, std::uint8_t attributeMask) {
  constexpr std::uint8_t kSpecial = attr::Hidden | attr::System | attr::Directory;
  return CollectMatchingEntries<DirEntry>(
      dosPattern, OpenFailure::MissingIsPathNotFound,
      [&](const dirent&, std::string_view name,
          const std::string& directoryHost) -> std::optional<DirEntry> {
        struct stat info {};
        if (stat(HostEntryPath(directoryHost, name).c_str(), &info) != 0) return std::nullopt;
        if (!S_ISDIR(info.st_mode) && !S_ISREG(info.st_mode)) return std::nullopt;
        std::uint8_t attributes = AttributesOf(name, info);
        if ((attributes & kSpecial & ~attributeMask) != 0) return std::nullopt;
        return DirEntry{std::string(name), attributes, static_cast<std::uint64_t>(info.st_size)};
      });
}

Expected<std::vector<ListedEntry>> ListEntries(std::string_view dosPattern) {
  return CollectMatchingEntries<ListedEntry>(
      dosPattern, OpenFailure::AsHostError,
      [](const dirent&, std::string_view name,
         const std::string& directoryHost) -> std::optional<ListedEntry> {
        struct stat info {};
        if (lstat(HostEntryPath(directoryHost, name).c_str(), &info) != 0) return std::nullopt;
        EntryKind kind = S_ISREG(info.st_mode)   ? EntryKind::File
                         : S_ISDIR(info.st_mode) ? EntryKind::Directory
                         : S_ISLNK(info.st_mode) ? EntryKind::Link
                                                 : EntryKind::Other;
        return ListedEntry{std::string(name), kind, static_cast<std::uint64_t>(info.st_size)};
      });
}

Expected<std::vector<std::string>> FindFileNames(std::string_view dosPattern) {
  return CollectMatchingEntries<std::string>(
      dosPattern, OpenFailure::MissingIsPathNotFound,
      [](const dirent& entry, std::string_view name,
         const std::string& directoryHost) -> std::optional<std::string> {
        if (name.empty() || name[0] == '.') return std::nullopt;
        bool file = entry.d_type == DT_REG;
        if (entry.d_type == DT_LNK || entry.d_type == DT_UNKNOWN) {
          struct stat info {};
          file =
              stat(HostEntryPath(directoryHost, name).c_str(), &info) == 0 && S_ISREG(info.st_mode);
        }
        if (!file) return std::nullopt;
        return std::string(name);
      });
}

Expected<std::string> CreateUniqueFile(std::string_view dosDirectory) {
  std::string prefix(dosDirectory);
  if (!prefix.empty() && prefix.back() != '\\' && prefix.back() != '/') prefix += '\\';
  static Random random = Random::FromClock();
  constexpr char kDigits[] = "0123456789ABCDEF";
  for (int attempt = 0; attempt < 1000; ++attempt) {
    std::string name;
    std::uint32_t bits = random.Next();
    for (int i = 0; i < 8; ++i) name += kDigits[(bits >> (4 * i)) & 0xF];
    name += ".TMP";
    std::string candidate = prefix + name;
    Expected<File> file = File::CreateNew(candidate, LastName::AsGiven);
    if (file) {
      if (Status closed = file->Close(); closed != Status::Ok) {
        (void)DeleteFile(candidate);  // the close's failure is the one answered
        return FailedTo(Doing::Creating, candidate, closed);
      }
      return candidate;
    }
    if (file.status() != Status::FileExists) return file.error();
  }
  return FailedTo(Doing::Creating, dosDirectory, Status::IoError);
}

Expected<std::vector<std::uint8_t>> ReadWholeFile(std::string_view dosPath) {
  Expected<File> file = File::Open(dosPath, OpenMode::Read);
  if (!file) return FailedTo(Doing::Reading, dosPath, file.status());
  Expected<std::uint64_t> size = file->Size();
  if (!size) return size.error();
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(*size));
  Expected<std::size_t> got = file->Read(bytes);
  if (!got) return got.error();
  bytes.resize(*got);
  return bytes;
}

Status WriteWholeFile(std::string_view dosPath, std::span<const std::uint8_t> bytes) {
  Expected<SafeFileWriter> writer = SafeFileWriter::Begin(dosPath);
  if (!writer) return writer.status();
  if (Status status = writer->Write(bytes); status != Status::Ok) return status;
  return writer->Commit();
}

SafeFileWriter::SafeFileWriter(File file, std::string tempHost, std::string targetHost)
    : file_(std::move(file)), tempHost_(std::move(tempHost)), targetHost_(std::move(targetHost)) {}

SafeFileWriter::SafeFileWriter(SafeFileWriter&& other) noexcept
    : file_(std::move(other.file_)),
      tempHost_(std::move(other.tempHost_)),
      targetHost_(std::move(other.targetHost_)),
      failure_(other.failure_) {
  other.tempHost_.clear();
}

SafeFileWriter& SafeFileWriter::operator=(SafeFileWriter&& other) noexcept {
  if (this != &other) {
    Abandon();
    file_ = std::move(other.file_);
    tempHost_ = std::move(other.tempHost_);
    targetHost_ = std::move(other.targetHost_);
    failure_ = other.failure_;
    other.tempHost_.clear();
  }
  return *this;
}

SafeFileWriter::~SafeFileWriter() { Abandon(); }

void SafeFileWriter::Abandon() {
  (void)file_.Close();
  if (!tempHost_.empty()) (void)HostUnlink(tempHost_);  // a failure has been answered already
  tempHost_.clear();
}

Expected<SafeFileWriter> SafeFileWriter::Begin(std::string_view dosPath, LastName lastName) {
  ResolvedPath path = ResolvePath(dosPath, lastName);
  if (!path.parentExists) return FailedTo(Doing::Writing, dosPath, Status::PathNotFound);
  if (path.exists) {
    if (Status trusted = detail::CheckLinkOwners(path.host); trusted != Status::Ok) {
      return FailedTo(Doing::Writing, dosPath, trusted);
    }
  }
  std::string target = path.exists ? RealTarget(path.host) : path.host;
  mode_t mode = NewFileMode();
  if (path.exists) {
    struct stat info {};
    if (stat(target.c_str(), &info) != 0) {
      return FailedTo(Doing::Writing, dosPath, detail::StatusFromErrno(errno, path));
    }
    if (S_ISDIR(info.st_mode)) return FailedTo(Doing::Writing, dosPath, Status::AccessDenied);
    // The read-only attribute holds for every user, root included.
    if ((info.st_mode & S_IWUSR) == 0 || ::access(target.c_str(), W_OK) != 0) {
      return FailedTo(Doing::Writing, dosPath, Status::AccessDenied);
    }
    mode = info.st_mode & 07777;
  }
  // mkstemp makes the file exclusively, so it is never a link planted in
  // its place, and its descriptor is kept rather than the name opened again.
  std::string pattern = UnfinishedPattern(target);
  int fd = mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) return FailedTo(Doing::Writing, dosPath, detail::StatusFromErrno(errno));
  if (fchmod(fd, mode) != 0) {
    Status status = detail::StatusFromErrno(errno);
    ::close(fd);
    ::unlink(pattern.c_str());
    return FailedTo(Doing::Writing, dosPath, status);
  }
  return SafeFileWriter(File(fd, std::string(dosPath), pattern, true), pattern, target);
}

Status SafeFileWriter::Write(std::span<const std::uint8_t> bytes) {
  if (failure_ != Status::Ok) return failure_;
  if (tempHost_.empty()) return Status::BadArgument;
  failure_ = file_.Write(bytes);
  return failure_;
}

Status SafeFileWriter::Commit() { return Finish(false); }

Status SafeFileWriter::CommitNew() { return Finish(true); }

Status SafeFileWriter::Finish(bool onlyNew) {
  if (failure_ != Status::Ok) {
    Abandon();
    return failure_;
  }
  if (tempHost_.empty()) return Status::BadArgument;
  Status status = file_.Sync();
  if (status == Status::Ok) status = file_.Close();
  // link() never replaces what stands at the target, a planted link included.
  if (status == Status::Ok && onlyNew) {
    status = detail::InjectedFault(FaultKind::Link);
    if (status == Status::Ok && ::link(tempHost_.c_str(), targetHost_.c_str()) != 0) {
      status = detail::StatusFromErrno(errno);
    }
    if (status == Status::Ok) status = DropOldName(tempHost_, targetHost_);
  } else if (status == Status::Ok) {
    status = HostRename(tempHost_, targetHost_);
  }
  if (status != Status::Ok) {
    Abandon();
    return status;
  }
  tempHost_.clear();
  return SyncDirectoryOf(targetHost_);
}

Expected<std::vector<std::string>> RemoveUnfinishedWrites(std::string_view dosPattern) {
  auto [directory, pattern] = SplitDirectory(dosPattern);
  ResolvedPath dir = ResolvePath(directory);
  if (!dir.exists) return FailedTo(Doing::Deleting, directory, Status::PathNotFound);
  std::string hostDirectory = dir.host;
  // A file that stands behind a link is rewritten beside the file it names.
  if (pattern.find_first_of("*?") == std::string::npos) {
    ResolvedPath file = ResolvePath(dosPattern);
    if (file.exists) {
      std::string target = RealTarget(file.host);
      std::size_t slash = target.rfind('/');
      if (slash != std::string::npos) {
        hostDirectory = target.substr(0, slash);
        pattern = target.substr(slash + 1);
      }
    }
  }
  DIR* handle = opendir(hostDirectory.c_str());
  if (handle == nullptr) {
    return FailedTo(Doing::Deleting, directory, detail::StatusFromErrno(errno));
  }
  std::vector<std::string> removed;
  while (const dirent* entry = readdir(handle)) {
    std::optional<std::string_view> of = UnfinishedWriteOf(entry->d_name);
    if (!of || !MatchesWildcard(pattern, *of)) continue;
    std::string host = hostDirectory + (hostDirectory.ends_with('/') ? "" : "/") + entry->d_name;
    struct stat info {};
    if (lstat(host.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    if (HostUnlink(host) == Status::Ok) removed.push_back(host);
  }
  closedir(handle);
  std::sort(removed.begin(), removed.end());
  return removed;
}

}  // namespace kv
