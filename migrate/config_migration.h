// cfgmigrate: an installation of release 1.0 or 1.1 brought to release 1.5,
// in the game directory (the working directory), without questions.
//
// The 125-byte settings record becomes the 134-byte one (written as
// karnveld.new, which then takes the name karnveld.cfg), the news and mail
// files of the old releases are deleted, and every player record gets the
// values release 1.5 starts with.
#pragma once

#include "platform/plain_console.h"

namespace kv {

// Runs every step and answers the exit code: 0 when all is done; 1 when the
// settings file cannot be read or is shorter than a record (nothing
// changed); 1 when it is longer but not the 125-byte record of release 1.0
// or 1.1 (already current, or of no known size: nothing changed, and the
// line says which); and 1 when a later file operation or console output
// fails, which ends the run at once with a message naming the failure; what
// was done before stays done. The caller reports a console that failed.
int RunConfigMigration(PlainConsole& console);

}  // namespace kv
