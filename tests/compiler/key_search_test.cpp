// The one-pass search for many keys, against a plain search for each key.
#include "compiler/key_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/random.h"

namespace kv {
namespace {

// Compares the set KeysOccurring returns with hand-picked answers, then with std::string::find on
// random texts. A key counts when it lies whole within one line, and an empty key is not reported.
TEST(KeysOccurring, FindsKeysThatOverlapOrHideInsideOthers) {
  std::vector<std::string> keys{":AB", ":ABC", ":B", "B:A", ":ABD", "::", ":X", ""};
  std::vector<std::string> lines{"x:ABC", "B:A", "ZZ:AB"};
  auto found = KeysOccurring(keys, lines);
  EXPECT_EQ(found, (std::unordered_set<std::string>{":AB", ":ABC", "B:A"}));
  // "::" would be found here if a match could run from the end of one line into the next.
  EXPECT_TRUE(KeysOccurring(keys, std::vector<std::string>{"AB:", ":"}).empty());
  EXPECT_EQ(KeysOccurring(keys, std::vector<std::string>{"::", ":B::X"}),
            (std::unordered_set<std::string>{"::", ":B", ":X"}));
}

TEST(KeysOccurring, AgreesWithASearchPerKeyOnRandomTexts) {
  Random random(20240501);
  auto text = [&random](int longest) {
    std::string made;
    int length = random.Below(longest + 1);
    // Four characters and short texts make keys overlap, repeat and nest often; a length of 0
    // gives empty keys and lines too.
    for (int i = 0; i < length; ++i) made += ":AB "[random.Below(4)];
    return made;
  };
  for (int round = 0; round < 500; ++round) {
    std::vector<std::string> keys;
    std::vector<std::string> lines;
    for (int i = random.Below(12); i >= 0; --i) keys.push_back(text(6));
    for (int i = random.Below(8); i >= 0; --i) lines.push_back(text(20));
    auto found = KeysOccurring(keys, lines);
    for (const std::string& key : keys) {
      bool occurs =
          !key.empty() && std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find(key) != std::string::npos;
          });
      EXPECT_EQ(found.contains(key), occurs) << "key \"" << key << "\" in round " << round;
    }
  }
}

}  // namespace
}  // namespace kv
