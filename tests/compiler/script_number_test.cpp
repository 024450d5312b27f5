// The number rule of script arguments, form by form.
#include "compiler/script_number.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace kv {
namespace {

// Leading blanks and one sign may come before the digits, but nothing may follow them. Decimal
// takes leading zeros without limit, while $ takes at most eight digits: $00000001 is 1,
// $000000001 is refused. Eight hex digits are a 32-bit pattern, so $FFFFFFFF is -1. The lowest
// value is written as a subtraction because 2147483648 does not fit an int literal.
TEST(ScriptNumber, ConvertsOnlyWholeThirtyTwoBitNumbers) {
  const struct {
    std::string_view text;
    std::optional<std::int32_t> value;
  } cases[] = {
      {"0", 0},
      {"42", 42},
      {"+5", 5},
      {"-5", -5},
      {"-0", 0},
      {" 7", 7},
      {"   -7", -7},
      {"0000000000000000000012", 12},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"$FF", 255},
      {"$ff", 255},
      {"$7FFFFFFF", 2147483647},
      {"$FFFFFFFF", -1},
      {"$80000000", -2147483647 - 1},
      {"$00000001", 1},
      {"-$10", -16},
      {"+$A", 10},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"$100000000", std::nullopt},
      {"$000000001", std::nullopt},  // nine digits
      {"$", std::nullopt},
      {"$G", std::nullopt},
      {"5 ", std::nullopt},
      {"5x", std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"+", std::nullopt},
      {"-", std::nullopt},
      {"+-5", std::nullopt},
      {"- 5", std::nullopt},
      {"\t5", std::nullopt},
      {"1e3", std::nullopt},
      {"0x10", std::nullopt},
      {"5.0", std::nullopt},
      {"$ 5", std::nullopt},
  };
  // Comparing optionals keeps a refused text apart from a valid 0.
  for (const auto& c : cases) EXPECT_EQ(ScriptNumber(c.text), c.value) << '"' << c.text << '"';
}

// Text that is no number, such as x, counts as outside the range.
TEST(ScriptNumber, RangesIncludeBothEnds) {
  EXPECT_TRUE(IsNumberIn("1", 1, 50));
  EXPECT_TRUE(IsNumberIn("50", 1, 50));
  EXPECT_FALSE(IsNumberIn("0", 1, 50));
  EXPECT_FALSE(IsNumberIn("51", 1, 50));
  EXPECT_FALSE(IsNumberIn("x", 1, 50));
}

}  // namespace
}  // namespace kv
