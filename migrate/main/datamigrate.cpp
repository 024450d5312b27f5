// datamigrate: upgrades the data files in the working directory to release 1.70.
#include "migrate/data_migration.h"
#include "platform/program.h"

int main() {
  kv::StartProgram();
  kv::UpgradeConsole console;
  return kv::RunDataMigration(console);
}
