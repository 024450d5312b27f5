// datamigrate: upgrades the data files in the working directory to release 1.70.
#include "migrate/data_migration.h"
#include "platform/program.h"
#include "platform/standard_options.h"

namespace {

constexpr kv::ProgramUsage kUsage{
    "datamigrate", "",
    "Upgrades the data files of the game directory (the working directory)\n"
    "to release 1.70: the main map, the map list and the character files.\n"
    "Data already of release 1.70 is left alone (exit code 1). Changes the\n"
    "files in place and keeps no backup: copy the game directory first.\n"};

}  // namespace

int main(int argc, char** argv) {
  kv::StartProgram();
  if (auto exitCode = kv::HandleStandardOptions(argc, argv, kUsage)) return *exitCode;
  kv::PlainConsole console = kv::PlainConsole::LinesOnStandardOutput();
  int exitCode = kv::RunDataMigration(console);
  // The files were upgraded or not whatever the console took: the exit code
  // tells that, standard error tells a console that failed.
  kv::ReportFailedConsole(console, "datamigrate");
  return exitCode;
}
