// What karnedit keeps for its whole run, handed to every command: the
// console (text screen, keys, screen library, UpperCaseInput), the game
// directory prefix, the settings record loaded at start with the working
// copies of its three names, and the random generator.
//
// A command is a function taking the state (see commands.h). It draws
// through the console routines (editor/console/console.h), forms file
// names as Path("data\\prec.dat") (GameDirPrefix + a relative name) or as a
// bare name ("interbbs.cfg"), and returns to the main menu, which then
// draws itself afresh. Edited settings go into `settings` at once, so later
// commands see them; settings_store.h writes them back, and
// file_failure.h tells the sysop when a file cannot be read or written.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "common/game_settings.h"
#include "editor/console/console.h"
#include "platform/pstring.h"
#include "platform/random.h"

namespace kv {

struct EditorState : Console {
  EditorState(TextScreen& screenIn, KeySource& keysIn, ScreenLibrary libraryIn,
              RandomSource& randomIn, std::string prefix)
      : Console{screenIn, keysIn, std::move(libraryIn)},
        gameDirPrefix(std::move(prefix)),
        random(randomIn) {}

  // GameDirPrefix + a relative name; a name that begins with a backslash is
  // joined the same way.
  std::string Path(std::string_view relative) const {
    return gameDirPrefix + std::string(relative);
  }

  // Takes the working copies of the names from the settings record.
  void TakeNameCopies() {
    bbsName.Assign(settings.BbsName());
    sysopFirstName.Assign(settings.SysopFirstName());
    sysopLastName.Assign(settings.SysopLastName());
  }

  std::string gameDirPrefix;  // the current directory at start and one backslash
  GameSettings settings;
  PString<25> bbsName;
  PString<25> sysopFirstName;
  PString<25> sysopLastName;
  RandomSource& random;
  // The files whose bytes after the last whole record the sysop was told of
  // in this run (trailing_bytes_notice.h), by host path.
  std::set<std::string> trailingBytesTold;
};

}  // namespace kv
