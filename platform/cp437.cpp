// Encoding code page 437 glyphs for the terminal, and telling a UTF-8
// locale from one that is not.
#include "platform/cp437.h"

#include <cstdlib>
#include <string_view>

namespace kv {
namespace {

// What a code page 437 terminal is sent for the bytes below 0x20 (and 0x7F):
// a printable byte of the code page that looks like the glyph, or `*` where
// none does.
constexpr std::array<std::uint8_t, 32> kControlStandIns = {
    ' ',  'o', 'O',  '*', '*',  '*', '*',  0xF9,  // blank, faces, suits, bullet
    0xDB, 'o', 0xDB, '*', '*',  '*', '*',  '*',   // inverse bullet, circles, signs, notes, sun
    '>',  '<', '|',  '!', '*',  '*', 0xDC, '|',   // pointers, arrows, pilcrow, section, bar
    '^',  'v', '>',  '<', 0xC0, '-', '^',  'v',   // arrows, right angle, triangles
};
constexpr std::uint8_t kHouseStandIn = '^';  // 0x7F

bool NamesUtf8Codeset(std::string_view locale) {
  std::size_t dot = locale.find('.');
  if (dot == std::string_view::npos) return false;
  std::string_view codeset = locale.substr(dot + 1);
  codeset = codeset.substr(0, codeset.find('@'));
  std::string lower;
  for (char c : codeset) {
    if (c != '-') lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  return lower == "utf8";
}

}  // namespace

bool LocaleIsUtf8(const char* lcAll, const char* lcCtype, const char* lang) {
  for (const char* value : {lcAll, lcCtype, lang}) {
    if (value != nullptr && *value != '\0') return NamesUtf8Codeset(value);
  }
  return false;
}

GlyphEncoding EncodingOfLocale() {
  return LocaleIsUtf8(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"))
             ? GlyphEncoding::Utf8
             : GlyphEncoding::Cp437;
}

void AppendUtf8(std::string& out, char32_t codePoint) {
  auto byte = [&out](char32_t value) {
    out += static_cast<char>(static_cast<unsigned char>(value));
  };
  if (codePoint < 0x80) {
    byte(codePoint);
  } else if (codePoint < 0x800) {
    byte(0xC0 | (codePoint >> 6));
    byte(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    byte(0xE0 | (codePoint >> 12));
    byte(0x80 | ((codePoint >> 6) & 0x3F));
    byte(0x80 | (codePoint & 0x3F));
  } else {
    byte(0xF0 | (codePoint >> 18));
    byte(0x80 | ((codePoint >> 12) & 0x3F));
    byte(0x80 | ((codePoint >> 6) & 0x3F));
    byte(0x80 | (codePoint & 0x3F));
  }
}

void AppendGlyph(std::string& out, std::uint8_t code, GlyphEncoding encoding) {
  if (encoding == GlyphEncoding::Utf8) {
    AppendUtf8(out, kCp437Glyphs[code]);
    return;
  }
  std::uint8_t raw = code;
  if (code < kControlStandIns.size()) raw = kControlStandIns[code];
  if (code == 0x7F) raw = kHouseStandIn;
  out += static_cast<char>(raw);
}

int Cp437FromUnicode(char32_t codePoint) {
  for (std::size_t code = 1; code < kCp437Glyphs.size(); ++code) {
    if (kCp437Glyphs[code] == codePoint) return static_cast<int>(code);
  }
  return -1;
}

}  // namespace kv
