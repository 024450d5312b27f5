// Whole-file and directory services: delete, rename without replacing,
// directory search with DOS wildcards, unique file names, bounded retries
// while access is denied, and the safe rewrite of a whole file.
#pragma once

#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <vector>

#include "platform/file.h"
#include "platform/file_error.h"
#include "platform/host_path.h"

namespace kv {

[[nodiscard]] Status DeleteFile(std::string_view dosPath);
// Renames a file; never replaces an existing target (FileExists), as on DOS.
[[nodiscard]] Status RenameFile(std::string_view fromDosPath, std::string_view toDosPath);
[[nodiscard]] Status MakeDirectory(std::string_view dosPath);
bool FileExists(std::string_view dosPath);
// True only when the file is known not to exist: its directory exists and
// can be searched, and holds no entry of that name in any letter case. A
// name in a directory that may not be searched is not known to be missing.
bool FileIsMissing(std::string_view dosPath);

// DOS file attributes as the directory search reports them on this host.
namespace attr {
constexpr std::uint8_t ReadOnly = 0x01;  // the owner may not write
constexpr std::uint8_t Hidden = 0x02;    // the name begins with a dot
constexpr std::uint8_t System = 0x04;    // never set on this host
constexpr std::uint8_t VolumeLabel = 0x08;
constexpr std::uint8_t Directory = 0x10;
constexpr std::uint8_t Archive = 0x20;  // every regular file
constexpr std::uint8_t AnyFile = 0x3F;
}  // namespace attr

struct DirEntry {
  std::string name;  // the name as it stands in the directory
  std::uint8_t attributes;
  std::uint64_t size;
};

// DOS wildcard match of one file name: `*` and `?` within the name part and
// the extension part (split at the last dot), letter case ignored.
bool MatchesWildcard(std::string_view pattern, std::string_view name);

// The entries of a directory matching the pattern of the last component
// (`C:\GAME\*.MSG`), in byte order of their names. Entries that are hidden,
// system or directories appear only when the mask names that attribute.
Expected<std::vector<DirEntry>> FindFiles(std::string_view dosPattern, std::uint8_t attributeMask);

// What a directory entry is, seen without following a symbolic link.
enum class EntryKind : std::uint8_t { File, Directory, Link, Other };

struct ListedEntry {
  std::string name;
  EntryKind kind;
  std::uint64_t size;  // of the entry itself (a link's own size)
};

// Every entry of a directory whose name matches the pattern of the last
// component, whatever it is (links, FIFOs and devices included), in byte
// order of the names.
Expected<std::vector<ListedEntry>> ListEntries(std::string_view dosPattern);

// The names of the entries that FindFiles(dosPattern, ReadOnly | Archive)
// lists (files that are neither hidden nor directories), in the same order,
// without looking at each file: only a symbolic link is followed to see
// what it names. For a large directory of which only the names count.
Expected<std::vector<std::string>> FindFileNames(std::string_view dosPattern);

// Creates a new empty file with a name of the host's making in the given
// directory (a DOS path, with or without a trailing separator) and returns
// its full DOS-style path. The name never ends in `.MSG`. The directory is
// not searched for the name in another letter case, so that making many
// such files in a large directory stays cheap.
Expected<std::string> CreateUniqueFile(std::string_view dosDirectory);

Expected<std::vector<std::uint8_t>> ReadWholeFile(std::string_view dosPath);

// Writes a whole file safely: the bytes go to a new file in the same
// directory, which replaces the old one by a rename only when every byte has
// reached the disk. On any failure the old file is left as it was.
[[nodiscard]] Status WriteWholeFile(std::string_view dosPath, std::span<const std::uint8_t> bytes);

// The same for a writer that produces its bytes piece by piece. Commit()
// makes the new content the file; destroying an uncommitted writer removes
// the new file and keeps the old one. A file that stands behind a symbolic
// link of another user is not rewritten (UntrustedLink).
class SafeFileWriter {
 public:
  // `lastName` AsGiven: the caller knows no file of that name exists in any
  // letter case, so the directory is not searched for one.
  static Expected<SafeFileWriter> Begin(std::string_view dosPath,
                                        LastName lastName = LastName::AnyCase);
  SafeFileWriter(SafeFileWriter&&) noexcept;
  SafeFileWriter& operator=(SafeFileWriter&&) noexcept;
  ~SafeFileWriter();

  [[nodiscard]] Status Write(std::span<const std::uint8_t> bytes);
  [[nodiscard]] Status Commit();
  // For a file that must be new: the same, but an existing file (or link)
  // of that name is never replaced (FileExists), so the file appears whole
  // or not at all.
  [[nodiscard]] Status CommitNew();

 private:
  SafeFileWriter(File file, std::string tempHost, std::string targetHost);
  Status Finish(bool onlyNew);
  void Abandon();
  File file_;
  std::string tempHost_;
  std::string targetHost_;
  Status failure_ = Status::Ok;
};

// Removes what safe writes of the files matching the pattern (a DOS path
// whose last component may hold wildcards) left behind when their program
// was killed before the commit; returns the host paths removed. Only for a
// program that knows no write of these files is under way.
Expected<std::vector<std::string>> RemoveUnfinishedWrites(std::string_view dosPattern);

// How long an operation is repeated while the host answers access denied:
// about 50 ms between tries and about 10 s in all, so no wait is endless.
struct RetryPolicy {
  int attempts = 200;
  std::chrono::milliseconds pause{50};
};

// Repeats op() while its result's status is AccessDenied, as the policy
// allows; returns the last result.
template <class Op>
auto RetryWhileDenied(Op&& op, RetryPolicy policy = {}) {
  auto result = op();
  for (int attempt = 1; attempt < policy.attempts; ++attempt) {
    Status status;
    if constexpr (std::is_same_v<decltype(result), Status>) {
      status = result;
    } else {
      status = result.status();
    }
    if (status != Status::AccessDenied) break;
    std::this_thread::sleep_for(policy.pause);
    result = op();
  }
  return result;
}

}  // namespace kv
