// karntool: the inter-BBS league tool that the BBS's event scheduler runs in
// the game directory. Ends with exit code 0 in every case, which the
// scheduler relies on.
#include <string>
#include <vector>

#include "platform/program.h"
#include "tools/command_line.h"
#include "tools/tool_run.h"

int main(int argc, char** argv) {
  kv::StartProgram();
  kv::ToolRun run = kv::StartToolRun();
  std::vector<std::string> parameters(argv + 1, argv + argc);
  kv::RunCommandLine(run, parameters);
  return 0;
}
