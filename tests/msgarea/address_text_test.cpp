// FidoNet address texts: parsing with defaults for left-out parts, and the
// 4D text form.
#include <gtest/gtest.h>

#include "msgarea/fido_address.h"

namespace kv {
namespace {

TEST(ParseAddress, ReadsEveryFormTheNodelistMayHold) {
  const FidoAddress defaults{9, 8, 7, 6};
  struct Case {
    const char* text;
    FidoAddress expected;
    bool wellFormed;
  } cases[] = {
      {"1:250/300.5", {1, 250, 300, 5}, true},
      {" 2:5/7 ", {2, 5, 7, 0}, true},
      {"250/300", {9, 250, 300, 0}, true},  // zone from the defaults
      {"300", {9, 8, 300, 0}, true},        // zone and net from the defaults
      {"1:250/", {1, 250, 7, 0}, true},     // an empty node from the defaults
      {"", {9, 8, 7, 0}, true},             // the point never comes from the defaults
      {"1 : 250 / 300 . 5", {1, 250, 300, 5}, true},
      {"1:250/300.x", {1, 250, 300, 0}, true},  // a bad point is let pass
      {"1:250/300.", {1, 250, 300, 0}, true},
      {"1:abc/300", {1, 0, 300, 0}, false},
      {"x:250/300", {0, 250, 300, 0}, false},
      {"1:250/3x0", {1, 250, 0, 0}, false},
      {"1:250/-3", {1, 250, 0, 0}, false},
      {"70000:1/1", {0, 1, 1, 0}, false},  // beyond 16 bits
      {"1:65535/65535.65535", {1, 65535, 65535, 65535}, true},
      {"BB", {9, 8, 0, 0}, false},  // a node id where an address belongs
  };
  for (const Case& c : cases) {
    ParsedAddress parsed = ParseAddress(c.text, defaults);
    EXPECT_EQ(parsed.address, c.expected) << '"' << c.text << '"';
    EXPECT_EQ(parsed.wellFormed, c.wellFormed) << '"' << c.text << '"';
  }
}

TEST(FormatAddress, AddsThePointOnlyWhenItIsNotZero) {
  EXPECT_EQ(FormatAddress({1, 250, 300, 0}), "1:250/300");
  EXPECT_EQ(FormatAddress({1, 250, 300, 5}), "1:250/300.5");
  EXPECT_EQ(FormatAddress({0, 0, 0, 0}), "0:0/0");
  EXPECT_EQ(FormatAddress({65535, 65535, 65535, 65535}), "65535:65535/65535.65535");
}

}  // namespace
}  // namespace kv
