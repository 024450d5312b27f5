// The compiled script's record layout and the rule that names the file.
#include "compiler/compiled_script.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>

namespace kv {
namespace {

// Compares CompiledScriptName with a table of source names and expected names, then checks single
// bytes of two records from MakeScriptRecord, one short and one too long to fit.
TEST(CompiledScriptName, CutsTheFileNameAtItsFirstDotAndKeepsTheDirectory) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"CAVE.TXT", "CAVE.SCR"},
      {"CAVE.A.B", "CAVE.SCR"},
      {"CAVE", "CAVE.SCR"},
      {"cave.old.txt", "cave.SCR"},
      {"SCRIPTS\\CAVE.TXT", "SCRIPTS\\CAVE.SCR"},
      {"..\\CAVE.TXT", "..\\CAVE.SCR"},
      {"./cave.txt", "./cave.SCR"},
      {"/home/john.doe/cave.txt", "/home/john.doe/cave.SCR"},
      {"/home/john.doe/cave", "/home/john.doe/cave.SCR"},
      {"scripts.d\\sub/cave.txt", "scripts.d\\sub/cave.SCR"},
      {"C:CAVE.TXT", "C:CAVE.SCR"},
      {"./-name.txt", "./-name.SCR"},
  };
  for (const auto& [source, compiled] : cases) {
    // Dots in the directory part do not count: "scripts.d\\sub/cave.txt" is cut at the dot of
    // "cave.txt", and a name without a dot just gains ".SCR".
    EXPECT_EQ(CompiledScriptName(source), compiled) << source;
  }
}

TEST(ScriptRecord, HoldsTheLengthThenTheTextThenZeros) {
  ScriptRecord record = MakeScriptRecord("Goto\tend\x06");
  EXPECT_EQ(record[0], 9);
  EXPECT_EQ(std::string(record.begin() + 1, record.begin() + 10), "Goto\tend\x06");
  EXPECT_TRUE(
      std::all_of(record.begin() + 10, record.end(), [](std::uint8_t b) { return b == 0; }));

  // The text has 257 characters, but the length byte cannot exceed 255, so "yz" is dropped and
  // index 255 holds the last "x".
  ScriptRecord full = MakeScriptRecord(std::string(255, 'x') + "yz");
  EXPECT_EQ(full[0], 255);
  EXPECT_EQ(full[255], 'x');
}

}  // namespace
}  // namespace kv
