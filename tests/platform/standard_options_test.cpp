// --help and --version win over every other argument; an unknown option is
// refused; everything else is left to the program.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/standard_options.h"
#include "platform/toolkit_version.h"

namespace kv {
namespace {

constexpr ProgramUsage kUsage{"lorecomp", "SOURCE", "Compiles a script.\n"};

struct Outcome {
  std::optional<int> exitCode;
  std::string output;
  std::string errors;
};

std::string Drain(std::FILE* file) {
  std::rewind(file);
  std::string text;
  for (int c; (c = std::fgetc(file)) != EOF;) text.push_back(static_cast<char>(c));
  std::fclose(file);
  return text;
}

Outcome Handle(std::vector<std::string> words) {
  std::vector<char*> arguments;
  for (auto& word : words) arguments.push_back(word.data());
  std::FILE* output = std::tmpfile();
  std::FILE* errors = std::tmpfile();
  Outcome outcome;
  outcome.exitCode = HandleStandardOptions(arguments, kUsage, output, errors);
  outcome.output = Drain(output);
  outcome.errors = Drain(errors);
  return outcome;
}

TEST(StandardOptions, AnswerBeforeAnythingElse) {
  struct Case {
    std::vector<std::string> arguments;
    std::optional<int> exitCode;
    std::string outputStart;
    std::string errorsStart;
  };
  const std::string version = "lorecomp (Karnveld toolkit) " + std::string(kToolkitVersion) + "\n";
  const Case cases[] = {
      {{"--help"}, 0, "Usage: lorecomp SOURCE\nCompiles a script.\n", ""},
      {{"CAVE.TXT", "--help"}, 0, "Usage: lorecomp SOURCE\n", ""},
      {{"--version"}, 0, version, ""},
      {{"--frobnicate", "--version"}, 0, version, ""},
      {{"--frobnicate"}, 2, "", "lorecomp: unknown option '--frobnicate'\n"},
      {{"CAVE.TXT"}, std::nullopt, "", ""},
      {{"/IBBSEXPORT", "-x", "./--help"}, std::nullopt, "", ""},
      {{}, std::nullopt, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    Outcome outcome = Handle(c.arguments);
    EXPECT_EQ(outcome.exitCode, c.exitCode);
    EXPECT_EQ(outcome.output.substr(0, c.outputStart.size()), c.outputStart);
    EXPECT_EQ(outcome.errors.substr(0, c.errorsStart.size()), c.errorsStart);
    if (c.outputStart.empty()) {
      EXPECT_EQ(outcome.output, "");
    }
    if (c.errorsStart.empty()) {
      EXPECT_EQ(outcome.errors, "");
    }
  }
}

}  // namespace
}  // namespace kv
