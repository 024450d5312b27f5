// --help and --version win over every other argument; an unknown option is
// refused; everything else is left to the program. Every program of the
// toolkit is tried too, as built, in a sample game directory.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/standard_options.h"
#include "platform/toolkit_version.h"
#include "tests/support/dir_snapshot.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace kv {
namespace {

// Checks option handling at two levels. The first test calls HandleStandardOptions in this process
// through Handle, which gives it temporary files as its output and error streams and reads both
// back. The second runs the built programs inside a sample game and compares a snapshot of the
// directory tree after each run. Both walk tables in which an empty expected start means that the
// stream must stay empty.
constexpr ProgramUsage kUsage{"lorecomp", "SOURCE", "Compiles a script.\n"};

// An empty exitCode means that no option was answered and the program should carry on with its
// arguments.
struct Outcome {
  std::optional<int> exitCode;
  std::string output;
  std::string errors;
};

// Rewinds first, because writing has left the position at the end of the file. It also closes the
// file, so each stream can be drained once only.
std::string Drain(std::FILE* file) {
  std::rewind(file);
  std::string text;
  for (int c; (c = std::fgetc(file)) != EOF;) text.push_back(static_cast<char>(c));
  std::fclose(file);
  return text;
}

// The pointers passed on refer to the buffers of this function's own copy of the words, so `words`
// must not change once they are collected. The list holds no program name; the one in the messages
// comes from kUsage.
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
  // An unknown option ahead of --version must not be refused before the rest of the list has been
  // looked at. A single dash, a slash or a path such as "./--help" does not count as an option, so
  // a file with an option's name can still be given by its path.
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
    // With an empty expected start this compares "" with "" and passes whatever was written, which
    // is why the emptiness checks follow.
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

// Each program with an argument it would act on, given beside the options:
// the options win, and neither the game directory nor anything in it
// changes.
TEST(StandardOptions, EveryProgramAnswersThemAndActsOnNothing) {
  struct Program {
    std::string name;
    std::vector<std::string> acting;  // arguments the program would act on
  };
  const Program programs[] = {
      {"karnedit", {}},           {"karntool", {"/IBBSEXPORT"}},
      {"lorecomp", {"CAVE.TXT"}}, {"datamigrate", {}},
      {"cfgmigrate", {}},         {"karnsample", {"made-here"}},
  };
  test::TempDir dir;
  const std::filesystem::path game = dir / "game";
  test::ProgramRun made = test::RunProgram(test::ProgramPath("karnsample"), {game.string()});
  ASSERT_EQ(made.exitCode, 0) << made.errors;
  // Gives lorecomp's acting argument a file that exists, so that ignoring the option would have
  // something to work on.
  std::filesystem::copy_file(game / "NODELIST.KVD", game / "CAVE.TXT");
  // Taken after the copy, so CAVE.TXT belongs to the baseline, and from the parent of the game
  // directory, so a file dropped beside the game shows up too.
  const test::Snapshot before =
      test::TakeSnapshot(dir.path(), test::SnapshotOf::FilesAndDirectories);

  for (const Program& program : programs) {
    const std::string usageLine = "Usage: " + program.name;
    const std::string helpEnd = "  --version  show the version and exit\n";
    const std::string version =
        program.name + " (Karnveld toolkit) " + std::string(kToolkitVersion) + "\n";
    const std::string refused = program.name + ": unknown option '--frobnicate'\n" + usageLine;
    const std::string hint = "Try '" + program.name + " --help' for more information.\n";
    struct Case {
      std::vector<std::string> arguments;
      int exitCode;
      std::string outputStart;
      std::string outputEnd;
      std::string errorsStart;
      std::string errorsEnd;
    };
    // Puts the option last, behind the argument to act on. `first` is a copy, so program.acting
    // stays as it is for the next case.
    auto with = [&](std::vector<std::string> first, const std::string& option) {
      first.push_back(option);
      return first;
    };
    const Case cases[] = {
        {{"--help"}, 0, usageLine, helpEnd, "", ""},
        {with(program.acting, "--help"), 0, usageLine, helpEnd, "", ""},
        {{"--version"}, 0, version, version, "", ""},
        {with(program.acting, "--version"), 0, version, version, "", ""},
        {{"--frobnicate"}, 2, "", "", refused, hint},
        {with(program.acting, "--frobnicate"), 2, "", "", refused, hint},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(program.name + " " + testing::PrintToString(c.arguments));
      test::RunOptions options;
      // Relative arguments such as CAVE.TXT and made-here then resolve inside the tree that the
      // snapshot covers.
      options.directory = game.string();
      test::ProgramRun run =
          test::RunProgram(test::ProgramPath(program.name), c.arguments, options);
      EXPECT_EQ(run.exitCode, c.exitCode);
      EXPECT_TRUE(run.output.starts_with(c.outputStart)) << run.output;
      EXPECT_TRUE(run.output.ends_with(c.outputEnd)) << run.output;
      EXPECT_TRUE(run.errors.starts_with(c.errorsStart)) << run.errors;
      EXPECT_TRUE(run.errors.ends_with(c.errorsEnd)) << run.errors;
      if (c.outputStart.empty()) {
        EXPECT_EQ(run.output, "");
      }
      if (c.errorsStart.empty()) {
        EXPECT_EQ(run.errors, "");
      }
      // Compared after every run, so the trace names the program and arguments that first changed
      // something.
      EXPECT_EQ(test::TakeSnapshot(dir.path(), test::SnapshotOf::FilesAndDirectories), before);
    }
  }
}

}  // namespace
}  // namespace kv
