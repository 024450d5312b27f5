// The scripted key source of the tests.
#include "platform/keys.h"

#include <gtest/gtest.h>

#include "platform/program.h"

namespace kv {
namespace {

TEST(ScriptedKeys, EndsTheProgramWhenTheScriptRunsOut) {
  struct Ended {
    int code;
  };
  // Throwing leaves ReadKey at the point where the program would end, so the test can go on and
  // check the exit code.
  SetEndHandler([](int code) { throw Ended{code}; });
  ScriptedKeys keys{'a'};
  // F2 counts as two codes, so four reads empty the script.
  keys.Extended(scan::F2).Press({key::Enter});
  EXPECT_EQ(keys.ReadKey(), 'a');
  EXPECT_EQ(keys.ReadKey(), key::Extended);
  EXPECT_EQ(keys.ReadKey(), scan::F2);
  EXPECT_EQ(keys.ReadKey(), key::Enter);
  try {
    keys.ReadKey();
    ADD_FAILURE() << "the exhausted script did not end the program";
  } catch (const Ended& ended) {
    EXPECT_EQ(ended.code, ScriptedKeys::kScriptExhausted);
  }
  // Later tests must not meet a handler that throws this local type.
  SetEndHandler(nullptr);
}

}  // namespace
}  // namespace kv
