// Reading the game directory's files for the check.
#include "check/game_files.h"

#include <algorithm>

#include "platform/file_ops.h"

namespace kv {
namespace {

// Turns the names that the programs use into disk reads and report places. Read joins the prefix
// and the name, counts the file on success and otherwise records the finding itself, so a caller
// just stops when it gets nothing. Backslashes become slashes only in the name that is shown, not
// in the one that is opened.
std::string Shown(std::string_view relativeName) {
  std::string shown(relativeName);
  std::replace(shown.begin(), shown.end(), '\\', '/');
  return shown;
}

}  // namespace

Place GameFiles::At(std::string_view relativeName) const {
  return Place(report_, Shown(relativeName));
}

std::optional<std::vector<std::uint8_t>> GameFiles::Read(std::string_view relativeName,
                                                         Presence presence,
                                                         std::string_view why) const {
  Expected<std::vector<std::uint8_t>> bytes = ReadWholeFile(prefix_ + std::string(relativeName));
  if (bytes) {
    report_.CountFile();
    return std::move(bytes).value();
  }
  const Place place = At(relativeName);
  // Both statuses count as missing; any other failure is a problem whatever `presence` says.
  const bool missing =
      bytes.status() == Status::FileNotFound || bytes.status() == Status::PathNotFound;
  if (!missing) {
    place.Problem("",
                  "a file that cannot be read (" + std::string(StatusText(bytes.status())) + ")",
                  "a readable file");
  } else if (presence == Presence::Required) {
    place.Problem("", "no such file", "the file (" + std::string(why) + ")");
  } else if (presence == Presence::Noted) {
    place.Note("", "no such file", std::string(why));
  }
  return std::nullopt;
}

bool GameFiles::DirectoryExists(std::string_view dosDirectory) const {
  std::string directory(dosDirectory);
  const bool fromRoot = directory.starts_with("\\") || directory.starts_with("/") ||
                        (directory.size() >= 2 && directory[1] == ':');
  if (!fromRoot) directory = prefix_ + directory;
  Expected<std::vector<DirEntry>> entries = FindFiles(directory + "*.*", attr::AnyFile);
  return entries.ok();
}

}  // namespace kv
