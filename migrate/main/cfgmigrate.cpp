// cfgmigrate: upgrades an installation of release 1.0 or 1.1 in the working
// directory to release 1.5.
#include "migrate/config_migration.h"
#include "platform/program.h"

int main() {
  kv::StartProgram();
  kv::UpgradeConsole console;
  return kv::RunConfigMigration(console);
}
