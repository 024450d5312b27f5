// docs/script-language.md against the built lorecomp: every `lore` block of
// the page compiles, every `lore-rejected N` block fails on line N, and
// every line of a table of mistakes is rejected, so the page keeps saying
// what the compiler does.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace kv {
namespace {

struct Example {
  std::string script;    // the source, LF line ends
  int rejectedLine = 0;  // 0: must compile; else the line reported
  int docLine = 0;       // where the example stands on the page
};

// The examples of the page: fenced blocks tagged lore or lore-rejected N,
// and the first cell (a code span) of each row of a "mistake" table, which
// is compiled with an ENDIF line after it so that only its own rule counts.
std::vector<Example> ReadExamples(const std::string& path) {
  std::ifstream page(path);
  std::vector<Example> examples;
  std::string line;
  int number = 0;
  bool inBlock = false, inMistakes = false, tagged = false;
  Example current;
  while (std::getline(page, line)) {
    ++number;
    if (line.starts_with("```")) {
      if (inBlock) {
        if (tagged) examples.push_back(current);
        inBlock = tagged = false;
        continue;
      }
      inBlock = true;
      std::string tag = line.substr(3);
      tagged = tag == "lore" || tag.starts_with("lore-rejected ");
      current = {"", tag == "lore" ? 0 : std::atoi(tag.c_str() + 14), number};
      continue;
    }
    if (inBlock) {
      current.script += line + "\n";
      continue;
    }
    if (line.starts_with("| mistake |")) {
      inMistakes = true;
      continue;
    }
    if (!line.starts_with("|")) inMistakes = false;
    if (inMistakes && line.starts_with("| `")) {
      std::size_t end = line.find("` |");
      examples.push_back({line.substr(3, end - 3) + "\nendif\n", 1, number});
    }
  }
  return examples;
}

TEST(ScriptLanguageDoc, EveryExampleCompilesAndEveryMistakeIsRejected) {
  std::vector<Example> examples =
      ReadExamples(std::string(KARNVELD_SOURCE_DIR) + "/docs/script-language.md");
  ASSERT_FALSE(examples.empty()) << "no examples found on the page";
  for (const Example& example : examples) {
    SCOPED_TRACE("docs/script-language.md:" + std::to_string(example.docLine) + "\n" +
                 example.script);
    test::TempDir dir;
    dir.Write("EXAMPLE.TXT", example.script);
    test::RunOptions options;
    options.directory = dir.str();
    test::ProgramRun run =
        test::RunProgram(test::ProgramPath("lorecomp"), {"EXAMPLE.TXT"}, options);
    if (example.rejectedLine == 0) {
      EXPECT_EQ(run.exitCode, 0) << run.output;
      EXPECT_TRUE(dir.Exists("EXAMPLE.SCR"));
    } else {
      EXPECT_EQ(run.exitCode, 1) << run.output;
      EXPECT_NE(run.output.find("Error in EXAMPLE.TXT\nInvalid Command on Line Number " +
                                std::to_string(example.rejectedLine) + "\n"),
                std::string::npos)
          << run.output;
      EXPECT_FALSE(dir.Exists("EXAMPLE.SCR"));
    }
  }
}

}  // namespace
}  // namespace kv
