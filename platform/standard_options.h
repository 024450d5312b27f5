// The options every program of the toolkit knows, looked at before anything
// else so that no program acts on them: `--help` prints a short usage to
// standard output, `--version` the program's name and the toolkit version;
// any other argument beginning with `--` is an unknown option. Every other
// argument is left to the program's own handling.
#pragma once

#include <cstdio>
#include <optional>
#include <span>
#include <string_view>

namespace kv {

struct ProgramUsage {
  std::string_view name;      // the program's name, as the sysop types it
  std::string_view synopsis;  // the arguments after the name, as on the usage line
  std::string_view summary;   // what the program does, one or more lines, each ending in '\n'
};

// The exit code when an argument is a standard or unknown option (0 after
// --help or --version, 2 after an unknown option, said on `errors`);
// nothing when the program should go on.
std::optional<int> HandleStandardOptions(std::span<char* const> arguments,
                                         const ProgramUsage& usage, std::FILE* output = stdout,
                                         std::FILE* errors = stderr);

// The same for main's arguments: every one after the program's own name.
std::optional<int> HandleStandardOptions(int argc, char* const* argv, const ProgramUsage& usage);

}  // namespace kv
