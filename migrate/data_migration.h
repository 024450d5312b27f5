// datamigrate: the data files of the previous release brought to release
// 1.70, in the game directory (the working directory), without questions.
//
// The main map's cells get their new kinds and standard looks, the map list
// is created with the main map as its only entry, and every character of the
// player and non-player files starts with set plays. One progress line per
// step; a step whose file is empty leaves its line open.
#pragma once

#include "platform/plain_console.h"

namespace kv {

// Runs every step and answers the exit code. First the map list tells the
// release: a game directory that already has one (whole 44-byte entries) is
// current, and one of another size cannot be of the old release; either way
// one line names the file, nothing is changed and the exit code is 1. Else
// the exit code is 0 in every case. A main map or character file that cannot
// be opened is told on its step's line; a file that could not be read or
// written is told too and ends the run at that step with the failed file as
// it was before (the map and the map list are replaced only once their new
// content is complete). The run goes on with its files whatever the console
// answers; the caller reports a console that failed.
int RunDataMigration(PlainConsole& console);

}  // namespace kv
