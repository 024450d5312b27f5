// Code page 437 glyphs as UTF-8 or raw bytes, and the locale that decides.
#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <string>

namespace kv {
namespace {

// Checks how a byte of code page 437 becomes output and how a byte is found again from its glyph.
// AppendGlyph adds either the UTF-8 form or one raw byte, Cp437FromUnicode goes back from a code
// point, and LocaleIsUtf8 picks the form from three locale strings, of which the first that is set
// and not empty decides.
TEST(Cp437, GlyphsAsUtf8OrRawCodePage437) {
  struct Case {
    std::uint8_t code;
    const char* utf8;
    const char* cp437;
  } cases[] = {
      {'A', "A", "A"},          {0x00, " ", " "},
      {0x01, "\u263A", "o"},  // sent raw, a control code would act on the terminal
      {0x1B, "\u2190", "<"},    {0x0D, "\u266A", "*"},
      {0x7F, "\u2302", "^"},    {0x82, "\u00E9", "\x82"},
      {0xC9, "\u2554", "\xC9"}, {0xFF, "\u00A0", "\xFF"},
  };
  for (const Case& c : cases) {
    std::string utf8, cp437;
    AppendGlyph(utf8, c.code, GlyphEncoding::Utf8);
    AppendGlyph(cp437, c.code, GlyphEncoding::Cp437);
    EXPECT_EQ(utf8, c.utf8) << int{c.code};
    EXPECT_EQ(cp437, c.cp437) << int{c.code};
  }
  // The cast matters: where char is signed, a byte such as 0xC9 is negative and would fail the
  // comparison with 0x20.
  for (int code = 0; code < 256; ++code) {
    std::string raw;
    AppendGlyph(raw, static_cast<std::uint8_t>(code), GlyphEncoding::Cp437);
    ASSERT_EQ(raw.size(), 1u);
    EXPECT_TRUE(static_cast<unsigned char>(raw[0]) >= 0x20 && raw[0] != 0x7F) << code;
  }
}

TEST(Cp437, EveryGlyphBelongsToOneByte) {
  // Code 0 is left out because it is drawn as a space, the glyph of 0x20, and one lookup cannot
  // answer both.
  for (int code = 1; code < 256; ++code) {
    EXPECT_EQ(Cp437FromUnicode(kCp437Glyphs[static_cast<std::size_t>(code)]), code) << code;
  }
  // The euro sign is not in code page 437; -1 cannot be mistaken for a byte.
  EXPECT_EQ(Cp437FromUnicode(U'\u20AC'), -1);
}

TEST(Cp437, LocaleDecidesUtf8) {
  struct Case {
    const char *lcAll, *lcCtype, *lang;
    bool utf8;
  } cases[] = {
      {nullptr, nullptr, "C.UTF-8", true},
      {nullptr, nullptr, "en_US.utf8", true},
      {nullptr, "de_DE.UTF-8@euro", nullptr, true},
      {"", "", "C.UTF-8", true},             // empty values do not count
      {"C", nullptr, "en_US.UTF-8", false},  // LC_ALL overrides
      {nullptr, "en_US.ISO-8859-1", "C.UTF-8", false},
      {nullptr, nullptr, "POSIX", false},
      {nullptr, nullptr, nullptr, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LocaleIsUtf8(c.lcAll, c.lcCtype, c.lang), c.utf8)
        << (c.lcAll ? c.lcAll : "-") << " " << (c.lcCtype ? c.lcCtype : "-") << " "
        << (c.lang ? c.lang : "-");
  }
}

}  // namespace
}  // namespace kv
