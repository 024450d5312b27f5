// karncheck: checks a game directory and tells what is wrong in it.
//   karncheck [DIRECTORY]
// Reads every file of the game that the toolkit knows (the current
// directory by default), never writing, creating or locking anything, and
// prints one line per finding and a summary line last. Exit code 0 when
// nothing is wrong (notes alone do not count), 1 when something is, 2 when
// the directory cannot be read.
#include <cstdio>
#include <span>
#include <string>

#include "check/game_dir_check.h"
#include "platform/program.h"
#include "platform/standard_options.h"

namespace {

constexpr kv::ProgramUsage kUsage{
    "karncheck", "[DIRECTORY]",
    "Checks a Karnveld game directory (the current one by default) and prints\n"
    "one line per problem: the file, the record, the field, what was found and\n"
    "what was expected; lines beginning with \"note:\" do not count as problems.\n"
    "Nothing is written. Exit code 0: no problems; 1: problems; 2: the directory\n"
    "cannot be read.\n"};

}  // namespace

int main(int argc, char** argv) {
  kv::StartProgram();
  std::span<char* const> arguments(argv + 1, static_cast<std::size_t>(argc - 1));
  if (auto exit = kv::HandleStandardOptions(arguments, kUsage)) return *exit;
  if (arguments.size() > 1) {
    std::fprintf(stderr, "usage: karncheck [DIRECTORY]\n");
    return 2;
  }
  const std::string directory = arguments.empty() ? "." : arguments[0];
  kv::Expected<kv::CheckReport> report = kv::CheckGameDirectory(directory);
  if (!report) {
    std::fprintf(stderr, "karncheck: %s: cannot read the directory (%s)\n", directory.c_str(),
                 std::string(kv::StatusText(report.status())).c_str());
    return 2;
  }
  for (const kv::Finding& finding : report->Findings()) {
    std::printf("%s\n", kv::FindingLine(finding).c_str());
  }
  std::printf("%s\n", report->SummaryLine(directory).c_str());
  if (std::fflush(stdout) != 0) return 1;
  return report->Problems() == 0 ? 0 : 1;
}
