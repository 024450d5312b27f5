// karntool: the inter-BBS league tool that the BBS's event scheduler runs in
// the game directory. Ends with exit code 0 in every case that the
// scheduler knows, and with 1 when another run holds the game directory and
// this one did nothing.
#include <optional>
#include <string>
#include <vector>

#include "platform/program.h"
#include "tools/command_line.h"
#include "tools/leftovers.h"
#include "tools/tool_lock.h"
#include "tools/tool_run.h"

int main(int argc, char** argv) {
  kv::StartProgram();
  kv::ToolRun run = kv::StartToolRun();
  std::vector<std::string> parameters(argv + 1, argv + argc);
  // The usage text touches no file; every command holds the lock.
  std::optional<kv::RunLock> lock;
  if (!parameters.empty()) {
    lock = kv::TakeToolLock(run);
    if (!lock) return 1;
    kv::SweepLeftovers(run);
  }
  kv::RunCommandLine(run, parameters);
  return 0;
}
