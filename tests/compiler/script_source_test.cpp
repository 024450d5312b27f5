// Reading a script source into lines, and the look-ahead copy made of them.
#include "compiler/script_source.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kv {
namespace {

std::vector<std::string> Split(std::string_view source) {
  return SplitSourceLines({reinterpret_cast<const std::uint8_t*>(source.data()), source.size()});
}

using Lines = std::vector<std::string>;

TEST(SplitSourceLines, EndsLinesAtCrLfCrOrLfAndTheSourceAtCtrlZ) {
  const struct {
    std::string_view source;
    Lines lines;
  } cases[] = {
      {"", {}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"a\r\nb", {"a", "b"}},  // the last line needs no line end
      {"a\n\r\nb", {"a", "", "b"}},
      {"a\r\rb", {"a", "", "b"}},
      {"a\n\rb", {"a", "", "b"}},  // LF then CR are two line ends
      {"\r\n", {""}},
      {"\r\n\r\n", {"", ""}},
      {"a\r\n\x1a"
       "b\r\n",
       {"a"}},
      {"ab\x1a"
       "cd\r\nef",
       {"ab"}},  // Ctrl-Z ends the source within a line
      {"\x1a", {}},
      {"a\tb\x06"
       "c\x18"
       "d \r\n",
       {"a\tb\x06"
        "c\x18"
        "d "}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Split(c.source), c.lines) << testing::PrintToString(c.source);
}

TEST(SplitSourceLines, CutsLinesAfterTheir255thCharacter) {
  std::string line255(255, 'a');
  std::string line300 = std::string(255, 'b') + std::string(45, 'c');
  EXPECT_EQ(Split(line255 + "\n" + line300 + "\r\nnext"),
            (Lines{line255, std::string(255, 'b'), "next"}));
  // A Ctrl-Z in the part that is cut off still ends the source.
  EXPECT_EQ(Split(line300 + "\x1a"
                            "\nnext"),
            (Lines{std::string(255, 'b')}));
}

TEST(LookAheadCopy, EndsEveryLineWithCrLf) {
  EXPECT_EQ(LookAheadCopy(Lines{"if 1 = a", "", "endif"}), "if 1 = a\r\n\r\nendif\r\n");
  EXPECT_EQ(LookAheadCopy(Lines{}), "");
}

}  // namespace
}  // namespace kv
