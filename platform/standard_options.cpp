/*
 * Scans the arguments twice: the first pass answers whichever of --help and --version comes first,
 * the second rejects a leftover argument that begins with two dashes. An exit code tells the
 * caller to end, nullopt to go on. The argc/argv form drops the program's name and forwards the
 * rest to the span form.
 */
#include "platform/standard_options.h"

#include <cstddef>
#include <string_view>

#include "platform/toolkit_version.h"

namespace kv {

namespace {

// The precision in %.*s bounds each print, since a string_view need not end in a null byte.
void PrintUsageLine(const ProgramUsage& usage, std::FILE* to) {
  std::fprintf(to, "Usage: %.*s%s%.*s\n", static_cast<int>(usage.name.size()), usage.name.data(),
               usage.synopsis.empty() ? "" : " ", static_cast<int>(usage.synopsis.size()),
               usage.synopsis.data());
}

}  // namespace

std::optional<int> HandleStandardOptions(std::span<char* const> arguments,
                                         const ProgramUsage& usage, std::FILE* output,
                                         std::FILE* errors) {
  for (const char* argument : arguments) {
    std::string_view text(argument);
    if (text == "--help") {
      PrintUsageLine(usage, output);
      std::fprintf(
          output,
          "%.*s  --help     show this help and exit\n  --version  show the version and exit\n",
          static_cast<int>(usage.summary.size()), usage.summary.data());
      // Flushing here brings out a failed write, such as on a full disk, as exit code 1.
      return std::fflush(output) == 0 ? 0 : 1;
    }
    if (text == "--version") {
      std::fprintf(output, "%.*s (Karnveld toolkit) %.*s\n", static_cast<int>(usage.name.size()),
                   usage.name.data(), static_cast<int>(kToolkitVersion.size()),
                   kToolkitVersion.data());
      return std::fflush(output) == 0 ? 0 : 1;
    }
  }
  // A pass of its own, so that "--bogus --help" still prints the help.
  for (const char* argument : arguments) {
    std::string_view text(argument);
    if (text.starts_with("--")) {
      std::fprintf(errors, "%.*s: unknown option '%s'\n", static_cast<int>(usage.name.size()),
                   usage.name.data(), argument);
      PrintUsageLine(usage, errors);
      std::fprintf(errors, "Try '%.*s --help' for more information.\n",
                   static_cast<int>(usage.name.size()), usage.name.data());
      return 2;
    }
  }
  return std::nullopt;
}

std::optional<int> HandleStandardOptions(int argc, char* const* argv, const ProgramUsage& usage) {
  // With argc 0, argc - 1 would turn into a huge span length.
  if (argc < 2) return std::nullopt;
  return HandleStandardOptions(std::span(argv + 1, static_cast<std::size_t>(argc - 1)), usage);
}

}  // namespace kv
