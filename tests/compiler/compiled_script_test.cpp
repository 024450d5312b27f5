// The compiled script's record layout and the rule that names the file.
#include "compiler/compiled_script.h"

#include <gtest/gtest.h>

#include <string>

namespace kv {
namespace {

TEST(CompiledScriptName, CutsTheSourceNameAtItsFirstDot) {
  EXPECT_EQ(CompiledScriptName("CAVE.TXT"), "CAVE.SCR");
  EXPECT_EQ(CompiledScriptName("CAVE"), "CAVE.SCR");
  EXPECT_EQ(CompiledScriptName("cave.old.txt"), "cave.SCR");
  EXPECT_EQ(CompiledScriptName("SCRIPTS\\CAVE.TXT"), "SCRIPTS\\CAVE.SCR");
  EXPECT_EQ(CompiledScriptName("..\\CAVE.TXT"), ".SCR");
  EXPECT_EQ(CompiledScriptName("scripts.d/cave.txt"), "scripts.SCR");
}

TEST(ScriptRecord, HoldsTheLengthThenTheTextThenZeros) {
  ScriptRecord record = MakeScriptRecord("Goto\tend\x06");
  EXPECT_EQ(record[0], 9);
  EXPECT_EQ(std::string(record.begin() + 1, record.begin() + 10), "Goto\tend\x06");
  EXPECT_TRUE(
      std::all_of(record.begin() + 10, record.end(), [](std::uint8_t b) { return b == 0; }));

  ScriptRecord full = MakeScriptRecord(std::string(255, 'x') + "yz");
  EXPECT_EQ(full[0], 255);
  EXPECT_EQ(full[255], 'x');
}

}  // namespace
}  // namespace kv
