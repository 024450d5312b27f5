// lorecomp SOURCE: compiles a script source into the .SCR file the game runs.
#include <string>
#include <vector>

#include "compiler/script_compiler.h"
#include "platform/plain_console.h"
#include "platform/program.h"

int main(int argc, char** argv) {
  kv::StartProgram();
  std::vector<std::string> arguments(argv + 1, argv + argc);
  kv::PlainConsole console = kv::PlainConsole::ForStandardOutput();
  return kv::RunScriptCompiler(arguments, console);
}
