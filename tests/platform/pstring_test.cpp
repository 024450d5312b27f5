// Text fields and the shared helpers.
#include <gtest/gtest.h>

#include "common/upper_case.h"
#include "platform/pstring.h"

namespace kv {
namespace {

TEST(PString, CutsLongTextAndKeepsBytesBeyondItsLength) {
  // Byte 0 holds the length, which leaves a capacity of five characters. Writing "XY" changes the
  // first three bytes only, and "123456789" is cut to "12345".
  std::array<std::uint8_t, 6> field{3, 'a', 'b', 'c', 'd', 'e'};
  WritePString(field, "XY");
  EXPECT_EQ(field, (std::array<std::uint8_t, 6>{2, 'X', 'Y', 'c', 'd', 'e'}));
  WritePString(field, "123456789");
  EXPECT_EQ(ReadPString(field), "12345");
}

TEST(PString, ReadsALengthAboveTheCapacityAsTheCapacity) {
  // A length byte of 200 must not lead the read past the three characters present.
  std::array<std::uint8_t, 4> field{200, 'a', 'b', 'c'};
  EXPECT_EQ(ReadPString(field), "abc");
  PString<3> text("toolong");
  EXPECT_EQ(text.Text(), "too");
}

TEST(UpperCase, ChangesOnlyTheLettersAToZ) {
  // '`' and '{' are the direct neighbours of 'a' and 'z', and '@' that of 'A', so a range off by
  // one shows.
  EXPECT_EQ(UpperCase(std::string("abz{`@AZ\x81\xe1 9")), std::string("ABZ{`@AZ\x81\xe1 9"));
}

}  // namespace
}  // namespace kv
