// karntool: the inter-BBS league tool that the BBS's event scheduler runs in
// the game directory. Ends with exit code 0 in every case that the
// scheduler knows, and with 1 when another run holds the game directory and
// this one did nothing.
#include <optional>
#include <string>
#include <vector>

#include "platform/program.h"
#include "platform/standard_options.h"
#include "tools/command_line.h"
#include "tools/leftovers.h"
#include "tools/tool_lock.h"
#include "tools/tool_run.h"

namespace {

constexpr kv::ProgramUsage kUsage{
    "karntool", "/IBBSEXPORT | /IBBSIMPORT | /IBBSSCORES ...",
    "The inter-BBS league tool, run from cron in the game directory. The jobs\n"
    "run in the order given: /IBBSEXPORT sends this BBS's players to the other\n"
    "BBSes of the league, /IBBSIMPORT merges what they sent, /IBBSSCORES\n"
    "rebuilds the score bulletins. Each parameter loses its first character,\n"
    "a slash by convention.\n"};

}  // namespace

int main(int argc, char** argv) {
  kv::StartProgram();
  if (auto exitCode = kv::HandleStandardOptions(argc, argv, kUsage)) return *exitCode;
  kv::ToolRun run = kv::StartToolRun();
  kv::PlainConsole console = kv::PlainConsole::LinesOnStandardOutput();
  std::vector<std::string> parameters(argv + 1, argv + argc);
  // The usage text touches no file; every command holds the lock.
  std::optional<kv::RunLock> lock;
  if (!parameters.empty()) {
    lock = kv::TakeToolLock(run, console);
    if (!lock) {
      kv::ReportFailedConsole(console, "karntool");
      return 1;
    }
    kv::SweepLeftovers(run, console);
  }
  kv::RunCommandLine(run, console, parameters);
  // The scheduler knows exit code 0 only: standard error tells a console
  // that failed.
  kv::ReportFailedConsole(console, "karntool");
  return 0;
}
