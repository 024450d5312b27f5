// lorecomp SOURCE: compiles a script source into the .SCR file the game runs.
#include <string>
#include <vector>

#include "compiler/script_compiler.h"
#include "platform/plain_console.h"
#include "platform/program.h"
#include "platform/standard_options.h"

namespace {

constexpr kv::ProgramUsage kUsage{
    "lorecomp", "SOURCE",
    "Checks a script of the game's language and writes the compiled script\n"
    "beside it: the file name of SOURCE up to its first dot, and .SCR\n"
    "(cave.txt gives cave.SCR). The first bad line is reported by its number,\n"
    "with exit code 1. A source whose name begins with '-' is given as ./-name.\n"};

}  // namespace

int main(int argc, char** argv) {
  kv::StartProgram();
  if (auto exitCode = kv::HandleStandardOptions(argc, argv, kUsage)) return *exitCode;
  std::vector<std::string> arguments(argv + 1, argv + argc);
  kv::PlainConsole console = kv::PlainConsole::ForStandardOutput();
  int exitCode = kv::RunScriptCompiler(arguments, console);
  (void)kv::ReportFailedConsole(console, "lorecomp");  // the exit code is the compile's own
  return exitCode;
}
