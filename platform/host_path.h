// Paths as the programs form them (DOS style: drive letters, backslashes,
// names in any letter case) turned into paths of this host.
//
// Every `\` becomes `/`, a leading drive prefix such as `C:` names the host
// root, and each component is matched without regard to letter case: an
// exact match wins, otherwise the first case-insensitive match in byte
// order. A component that does not exist keeps the case given, so a new file
// gets the name the program formed.
#pragma once

#include <string>
#include <string_view>

namespace kv {

struct ResolvedPath {
  std::string host;   // the host path to hand to the system
  bool parentExists;  // every directory on the way exists and is a directory
  bool exists;        // the last component exists
};

// How the last component of a path is found. A program that has listed a
// directory once and knows that a name it forms is new there in every letter
// case (a message number, a name of the host's making) gives AsGiven: the
// name is then looked up only as it stands, without a search of the whole
// directory for it in another case.
enum class LastName : unsigned char { AnyCase, AsGiven };

ResolvedPath ResolvePath(std::string_view dosPath, LastName lastName = LastName::AnyCase);

// The host form of a path for the console: `/` for `\`, a run of
// separators as one, letter case as formed.
std::string DisplayPath(std::string_view dosPath);

// The current directory as the host reports it (no trailing separator except
// for the root itself).
std::string CurrentDirectory();

}  // namespace kv
