// The web page of the league scores, made from the ANSI bulletin.
#include "tools/score_bulletin_html.h"

#include <array>
#include <charconv>
#include <cstdio>

#include "platform/cp437.h"

namespace kv {
namespace {

// The 16 text colours as the PC shows them, by their DOS numbers.
constexpr std::array<std::string_view, 16> kPalette = {
    "#000000", "#0000AA", "#00AA00", "#00AAAA", "#AA0000", "#AA00AA", "#AA5500", "#AAAAAA",
    "#555555", "#5555FF", "#55FF55", "#55FFFF", "#FF5555", "#FF55FF", "#FFFF55", "#FFFFFF"};

// The DOS number of each ANSI colour 0 to 7 (black, red, green, yellow,
// blue, magenta, cyan, white).
constexpr std::array<std::uint8_t, 8> kDosColourOfAnsi = {0, 4, 2, 6, 1, 5, 3, 7};

// Added to a DOS colour 0 to 7, this gives its bright form 8 to 15 in kPalette.
constexpr std::uint8_t kBright = 8;
constexpr char kEscape = '\x1b';

// The characters that would be read as markup, written as entities.
constexpr struct {
  char character;
  std::string_view entity;
} kEntities[] = {{'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'"', "&quot;"}, {'\'', "&#39;"}};

// Writes one code page 437 byte as page text: a markup character as its entity, any other byte as
// the UTF-8 of its glyph. The bulletin's text must pass through here, since AppendAnsi's other
// output is markup and line ends.
void AppendText(std::string& out, std::uint8_t byte) {
  for (const auto& entity : kEntities) {
    if (static_cast<std::uint8_t>(entity.character) == byte) {
      out += entity.entity;
      return;
    }
  }
  AppendUtf8(out, kCp437Glyphs[byte]);
}

}  // namespace

std::string BulletinPage::Start(const DateTime& rebuilt) {
  char date[32];
  std::snprintf(date, sizeof date, "%04d-%02d-%02d %02d:%02d", rebuilt.year, rebuilt.month,
                rebuilt.day, rebuilt.hour, rebuilt.minute);
  // All styling on the page is inline, so the policy has to allow inline styles; with default-src
  // 'none' alone the browser would drop the colours.
  std::string page =
      "<!DOCTYPE html>\n"
      "<html lang=\"en\">\n"
      "<head>\n"
      "<meta charset=\"utf-8\">\n"
      "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
      "style-src 'unsafe-inline'\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<title>Karnveld league scores</title>\n"
      "</head>\n"
      "<body style=\"margin:0; padding:1em 2em; background:#000000; color:#AAAAAA; "
      "font-family:'DejaVu Sans Mono', 'Liberation Mono', Consolas, monospace\">\n"
      "<h1 style=\"margin:0 0 0.2em; font-size:1.4em; color:#55FF55\">Karnveld league scores</h1>\n"
      "<p id=\"rebuilt\" style=\"margin:0; color:#AAAAAA\">Rebuilt <time datetime=\"";
  // The first ten characters are the date without the time: "2031-04-09 18:05" gives "2031-04-09"
  // for the attribute, while the visible text shows both.
  page += std::string_view(date, 10);
  page += "\">";
  page += date;
  page +=
      "</time></p>\n"
      // The newline after <pre> is not content: the bulletin's own first,
      // empty line follows it.
      "<pre id=\"scores\" style=\"font-family:inherit; font-size:1em; line-height:1.2; "
      "background:#000000; color:#AAAAAA; margin:0.5em 0\">\n";
  return page;
}

std::string BulletinPage::End() {
  std::string out;
  // A span still open has to end before the pre element that holds it.
  CloseSpan(out);
  out += "</pre>\n</body>\n</html>\n";
  return out;
}

// Takes the numbers between the escape's "[" and "m" and changes only the colour state; markup
// follows in OpenSpan when a character needs it. The numbers apply from left to right, so
// "0;31;40" first resets, then sets red on black, with bold off.
void BulletinPage::ApplyColourCode(std::string_view parameters) {
  while (true) {
    std::size_t end = parameters.find(';');
    std::string_view part = parameters.substr(0, end);
    int code = 0;
    // from_chars leaves `code` at 0 when it finds no number, so an empty part acts as a reset: an
    // escape with no parameters restores grey on black. Numbers outside the cases below change
    // nothing.
    std::from_chars(part.data(), part.data() + part.size(), code);
    if (code == 0) {
      ansiForeground_ = 7;
      ansiBackground_ = 0;
      bold_ = false;
    } else if (code == 1) {
      bold_ = true;
    } else if (code >= 30 && code <= 37) {
      ansiForeground_ = static_cast<std::uint8_t>(code - 30);
    } else if (code >= 40 && code <= 47) {
      ansiBackground_ = static_cast<std::uint8_t>(code - 40);
    }
    if (end == std::string_view::npos) break;
    parameters.remove_prefix(end + 1);
  }
}

void BulletinPage::OpenSpan(std::string& out) {
  // The state holds ANSI numbers, the palette goes by DOS numbers. For "1;31;40" the foreground 1
  // maps to 4, and bold makes it 12, "#FF5555"; the background stays 0, "#000000". Bold never
  // brightens the background.
  Colour wanted{
      static_cast<std::uint8_t>(kDosColourOfAnsi[ansiForeground_] + (bold_ ? kBright : 0)),
      kDosColourOfAnsi[ansiBackground_]};
  // Characters of one colour share a span, and a code that repeats the colour in force adds no
  // markup.
  if (spanOpen_ && wanted == open_) return;
  CloseSpan(out);
  out += "<span style=\"color:";
  out += kPalette[wanted.foreground];
  out += "; background:";
  out += kPalette[wanted.background];
  out += "\">";
  open_ = wanted;
  spanOpen_ = true;
}

// Only the markup ends here. The colour state stays, so the next character opens a span of the
// same colour again.
void BulletinPage::CloseSpan(std::string& out) {
  if (!spanOpen_) return;
  out += "</span>";
  spanOpen_ = false;
}

void BulletinPage::AppendAnsi(std::string& out, std::string_view ansi) {
  for (std::size_t at = 0; at < ansi.size(); ++at) {
    char c = ansi[at];
    // An escape character without a "[" after it is no colour code and goes on as text.
    if (c == kEscape && at + 1 < ansi.size() && ansi[at + 1] == '[') {
      std::size_t end = ansi.find('m', at + 2);
      // Without a closing "m" the rest of the piece is taken as parameters, so a code must not be
      // split between two calls.
      if (end == std::string_view::npos) end = ansi.size();
      ApplyColourCode(ansi.substr(at + 2, end - at - 2));
      // `at` now stands on the "m", and the loop's increment steps past it.
      at = end;
    } else if (c == '\r') {
      continue;
    } else if (c == '\n') {
      // Spans end with their line, so none is open between pieces that end at a line end. An empty
      // line gets no span at all.
      CloseSpan(out);
      out += '\n';
    } else {
      OpenSpan(out);
      AppendText(out, static_cast<std::uint8_t>(c));
    }
  }
}

}  // namespace kv
