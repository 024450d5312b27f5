// cfgmigrate: upgrades an installation of release 1.0 or 1.1 in the working
// directory to release 1.5.
#include "migrate/config_migration.h"
#include "platform/program.h"
#include "platform/standard_options.h"

namespace {

constexpr kv::ProgramUsage kUsage{
    "cfgmigrate", "",
    "Upgrades a game directory (the working directory) of release 1.0 or 1.1\n"
    "to release 1.5: the settings file and the player file; deletes the old\n"
    "news and mail files. Settings already of release 1.5 or later are left\n"
    "alone (exit code 1). Run datamigrate after it. Keeps no backup: copy the\n"
    "game directory first.\n"};

}  // namespace

int main(int argc, char** argv) {
  kv::StartProgram();
  // A returned exit code means the arguments were dealt with here, so the program ends before the
  // migration deletes or replaces a file.
  if (auto exitCode = kv::HandleStandardOptions(argc, argv, kUsage)) return *exitCode;
  kv::PlainConsole console = kv::PlainConsole::LinesOnStandardOutput();
  int exitCode = kv::RunConfigMigration(console);
  // RunConfigMigration stops with 1 when a WriteLine fails but says nothing of the cause; that is
  // told here, and the exit code stays as it was.
  kv::ReportFailedConsole(console, "cfgmigrate");
  return exitCode;
}
