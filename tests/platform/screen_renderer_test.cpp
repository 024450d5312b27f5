// The bytes the renderer sends: a full first picture, then only what
// changed, with DOS colours as SGR.
#include "platform/screen_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace kv {
namespace {

// A renderer whose terminal shows `screen` already.
ShownScreen ShownAfterFirstRender(const TextScreen& screen, GlyphEncoding encoding) {
  // A default ShownScreen stands for a terminal whose content is unknown, which makes the first
  // render a full one.
  ShownScreen shown;
  std::string ignored;
  // Only the update of `shown` is wanted here; the bytes are thrown away.
  RenderScreen(screen, shown, encoding, ignored);
  return shown;
}

// Returns the bytes of this one render and brings `shown` up to date, so calling it twice in a row
// tests that the second call has nothing to send.
std::string Render(const TextScreen& screen, ShownScreen& shown,
                   GlyphEncoding encoding = GlyphEncoding::Utf8) {
  std::string out;
  RenderScreen(screen, shown, encoding, out);
  return out;
}

TEST(ScreenRenderer, FirstRenderSendsEveryCell) {
  TextScreen screen;
  screen.GotoXY(3, 2);
  ShownScreen shown;
  std::string out = Render(screen, shown);
  std::string row(kScreenColumns, ' ');
  // The expected bytes hide the cursor, go home, name the whole colour and send row 1. Each
  // further row gets its own position, since nothing may rely on the terminal wrapping at the last
  // column. GotoXY takes column then row but the sequence takes row then column, so (3, 2) ends as
  // "2;3H".
  std::string expected = "\x1b[?25l\x1b[H\x1b[0;37;40m" + row;
  for (int r = 2; r <= kScreenRows; ++r) expected += "\x1b[" + std::to_string(r) + "H" + row;
  expected += "\x1b[2;3H\x1b[?25h";
  EXPECT_EQ(out, expected);
  EXPECT_EQ(Render(screen, shown), "");  // nothing changed, nothing sent
}

TEST(ScreenRenderer, SmallChangesSendOnlyTheChangedCells) {
  TextScreen base;
  base.Write("Hello, world");
  base.GotoXY(1, 1);
  struct Change {
    const char* what;
    void (*apply)(TextScreen&);
    const char* bytes;
  } changes[] = {
      {"one cell in another colour",
       [](TextScreen& s) {
         // 0x1E is foreground 14 on background 1: bright yellow gives 93 and blue gives 44.
         s.Put(10, 5, {'X', 0x1E});
       },
       "\x1b[?25l\x1b[5;10H\x1b[93;44mX\x1b[H\x1b[?25h"},  // both colours change
      {"two cells of a row: unchanged cells passed over are sent again",
       [](TextScreen& s) {
         // The cursor already stands at column 1, and sending the unchanged 'H' again is one byte
         // where a move would take three. The same goes for the 'l' between the two changes. At
         // the end a carriage return suffices to get back to column 1.
         s.Put(2, 1, {'a', 7});
         s.Put(4, 1, {'L', 7});
       },
       "\x1b[?25lHal"
       "L\r\x1b[?25h"},
      {"far along a row: a move forward",
       [](TextScreen& s) {
         // After the 'a' in column 3 the cursor stands in column 4, and 60 - 4 gives the move of
         // 56.
         s.Put(3, 7, {'a', 7});
         s.Put(60, 7, {'b', 7});
       },
       "\x1b[?25l\x1b[7;3Ha\x1b[56Cb\x1b[H\x1b[?25h"},
      {"the cursor only", [](TextScreen& s) { s.GotoXY(10, 3); }, "\x1b[3;10H"},
      {"the cursor hidden", [](TextScreen& s) { s.HideCursor(); }, "\x1b[?25l"},
      {"a blinking bright cell on the bottom row",
       [](TextScreen& s) {
         // 0x8C is blinking (0x80) light red (12) on black, hence 91 and 5. Character 0xDB becomes
         // the three UTF-8 bytes of the full block.
         s.Put(80, 25, {0xDB, 0x8C});
       },
       "\x1b[?25l\x1b[25;80H\x1b[91;5m\xe2\x96\x88\x1b[H\x1b[?25h"},  // the background stays
  };
  for (const Change& change : changes) {
    // Each change starts from the base screen and a terminal showing it, so the cases do not build
    // on one another.
    TextScreen screen = base;
    ShownScreen shown = ShownAfterFirstRender(screen, GlyphEncoding::Utf8);
    change.apply(screen);
    EXPECT_EQ(Render(screen, shown), change.bytes) << change.what;
    EXPECT_EQ(Render(screen, shown), "") << change.what;
  }
}

TEST(ScreenRenderer, AfterTheLastColumnTheCursorIsPlacedAbsolutely) {
  TextScreen screen;
  ShownScreen shown = ShownAfterFirstRender(screen, GlyphEncoding::Utf8);
  // Where the cursor stands after a character in the last column differs between terminals, so no
  // relative move may start from there. The next cell is addressed as "\x1b[4H", whose omitted
  // column means 1.
  screen.Put(80, 3, {'a', 7});
  screen.Put(1, 4, {'b', 7});
  // With the cursor hidden, the bytes end without a final position and without the sequence that
  // shows it again.
  screen.HideCursor();
  EXPECT_EQ(Render(screen, shown), "\x1b[?25l\x1b[3;80Ha\x1b[4Hb");
}

TEST(ScreenRenderer, DosColoursBecomeAnsiColours) {
  // In an attribute, bits 0 to 2 are the foreground, bit 3 makes it bright, bits 4 to 6 are the
  // background and bit 7 is blinking. DOS and ANSI swap the places of red and blue in a colour
  // number, so 0x1E has foreground 6 + 8, which is ANSI 3 bright, on background 1, which is ANSI
  // 4. UTF-8 terminals get the bright colour as 93, code page 437 terminals as bold plus 33.
  struct Case {
    std::uint8_t attribute;
    const char* utf8;
    const char* cp437;
  } cases[] = {
      {0x07, "\x1b[0;37;40m", "\x1b[0;37;40m"},        // light grey on black
      {0x01, "\x1b[0;34;40m", "\x1b[0;34;40m"},        // blue: ANSI 4
      {0x62, "\x1b[0;32;43m", "\x1b[0;32;43m"},        // green on brown (ANSI yellow)
      {0x35, "\x1b[0;35;46m", "\x1b[0;35;46m"},        // magenta on cyan
      {0x1E, "\x1b[0;93;44m", "\x1b[0;1;33;44m"},      // yellow on blue
      {0x4F, "\x1b[0;97;41m", "\x1b[0;1;37;41m"},      // white on red
      {0x08, "\x1b[0;90;40m", "\x1b[0;1;30;40m"},      // dark grey
      {0xFC, "\x1b[0;91;47;5m", "\x1b[0;1;31;47;5m"},  // blinking light red on light grey
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AttributeSgr(c.attribute, GlyphEncoding::Utf8), c.utf8) << int{c.attribute};
    EXPECT_EQ(AttributeSgr(c.attribute, GlyphEncoding::Cp437), c.cp437) << int{c.attribute};
  }
}

// A change of colour names only what changes. A code page 437 terminal
// knows no SGR that ends bold (its bright colours) or blinking: a reset.
TEST(ScreenRenderer, AColourChangeSendsOnlyItsChangedParts) {
  struct Case {
    // An int, so that -1 can mean an unknown colour outside the attribute range of 0 to 255.
    int shown;
    std::uint8_t wanted;
    const char* utf8;
    const char* cp437;
  } cases[] = {
      {-1, 0x07, "\x1b[0;37;40m", "\x1b[0;37;40m"},  // unknown: all of it
      {0x07, 0x0F, "\x1b[97m", "\x1b[1m"},           // light grey to white
      {0x0F, 0x07, "\x1b[37m", "\x1b[0;37;40m"},     // white to light grey
      {0x07, 0x47, "\x1b[41m", "\x1b[41m"},          // the background only
      {0x0A, 0x40, "\x1b[30;41m", "\x1b[0;30;41m"},  // both
      {0x1E, 0x9E, "\x1b[5m", "\x1b[5m"},            // blinking begins
      {0x9E, 0x1E, "\x1b[25m", "\x1b[0;1;33;44m"},   // and ends
      {0x1E, 0x1E, "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AttributeChange(c.shown, c.wanted, GlyphEncoding::Utf8), c.utf8) << c.shown;
    // A reset also clears what should stay, so everything is named again after it: from 0x9E to
    // 0x1E only blinking ends, yet the bytes are "0;1;33;44". Turning bright needs no reset, and
    // 0x07 to 0x0F is just "1".
    EXPECT_EQ(AttributeChange(c.shown, c.wanted, GlyphEncoding::Cp437), c.cp437) << c.shown;
  }
}

// Cells of one colour scattered over the rows are sent together, with the
// cursor moved down and back rather than placed anew.
TEST(ScreenRenderer, ScatteredCellsOfOneColourAreSentTogether) {
  TextScreen screen;
  ShownScreen shown = ShownAfterFirstRender(screen, GlyphEncoding::Utf8);
  // Going row by row would change colour six times; grouped by colour it takes two changes. After
  // "ab" the cursor is in column 12, so one step down and two backspaces reach column 10 of the
  // next row. After the last "ab" it is in column 12 of row 5, and two rows up is exactly the
  // first 'c'.
  for (int row = 3; row <= 5; ++row) {
    screen.Put(10, row, {'a', 0x40});
    screen.Put(11, row, {'b', 0x40});
    screen.Put(12, row, {'c', 0x0A});
  }
  screen.HideCursor();
  EXPECT_EQ(Render(screen, shown),
            "\x1b[?25l\x1b[3;10H\x1b[30;41mab\x1b[B\b\bab\x1b[B\b\bab"
            "\x1b[2A\x1b[92;40mc\x1b[B\bc\x1b[B\bc");
}

// What a terminal shows after the renderer's bytes: a small model of one
// that knows the sequences the renderer sends (cursor position and moves,
// carriage return, backspace, SGR, cursor shown or hidden) and draws
// without auto-wrap.
class ModelTerminal {
 public:
  explicit ModelTerminal(GlyphEncoding encoding) : encoding_(encoding) {}

  struct Look {
    char32_t glyph = U' ';
    int sgr = 0;  // foreground + 16 x background (ANSI numbers, +8 bright) + 256 blink
    bool operator==(const Look&) const = default;
  };

  // Takes the bytes apart into escape sequences, control characters and glyphs, and carries
  // position and colour over from one call to the next. A call must be given whole sequences and
  // whole characters.
  void Play(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
      const auto byte = static_cast<unsigned char>(bytes[i]);
      if (byte == 0x1B) {
        // The search starts behind "ESC [" and stops at the first final letter the model knows;
        // digits, ';' and '?' before it are the parameters.
        std::size_t end = bytes.find_first_of("ABCDHhlm", i + 2);
        Sequence(bytes.substr(i + 2, end - i - 2), bytes[end]);
        i = end + 1;
      } else if (byte == '\r') {
        column_ = 1, ++i;
      } else if (byte == '\b') {
        column_ = std::max(1, column_ - 1), ++i;
      } else if (encoding_ == GlyphEncoding::Cp437) {
        Draw(kCp437Glyphs[byte]);
        ++i;
      } else {
        std::size_t length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
        // The shift leaves the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three,
        // 0x07 for four. For e2 96 88 that is 2, then 0x96, then 0x2588.
        char32_t code = length == 1 ? byte : byte & (0x7Fu >> length);
        for (std::size_t k = 1; k < length; ++k) {
          code = (code << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3Fu);
        }
        Draw(code);
        i += length;
      }
    }
  }
  Look At(int column, int row) const {
    return cells_[static_cast<std::size_t>((row - 1) * kScreenColumns + column - 1)];
  }
  // Works out the look of a cell straight from its attribute, without the renderer's own
  // conversion, so that an error there cannot hide. 0x9E gives foreground 3 + 8, background 4 and
  // blinking: 11 + 64 + 256 = 331.
  static Look Expected(Cell cell) {
    constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    const int foreground = kAnsi[cell.attribute & 7] + (cell.attribute & 8);
    const int background = kAnsi[(cell.attribute >> 4) & 7];
    return {kCp437Glyphs[cell.character],
            foreground + 16 * background + ((cell.attribute & kBlink) != 0 ? 256 : 0)};
  }

 private:
  void Draw(char32_t glyph) {
    cells_[static_cast<std::size_t>((row_ - 1) * kScreenColumns + column_ - 1)] = {glyph, sgr_};
    // The column stays at the last one instead of wrapping, so a renderer that counted on a wrap
    // would overwrite that cell and fail the comparison.
    column_ = std::min(kScreenColumns, column_ + 1);
  }
  void Sequence(std::string_view parameters, char finalByte) {
    std::vector<int> numbers;
    // Running up to and including the size gives an empty parameter text one entry of -1, so
    // numbers[0] exists below. "3;10" gives 3 and 10.
    for (std::size_t at = 0; at <= parameters.size();) {
      std::size_t end = std::min(parameters.find(';', at), parameters.size());
      std::string_view part = parameters.substr(at, end - at);
      // Private parameters such as "?25" become -1 as well; their final letters h and l fall to
      // the default case, as the model does not track whether the cursor shows.
      numbers.push_back(part.empty() || part[0] == '?' ? -1 : std::stoi(std::string(part)));
      at = end + 1;
    }
    // A move without a number goes one step.
    const int n = numbers[0] > 0 ? numbers[0] : 1;
    switch (finalByte) {
      case 'H':
        row_ = numbers[0] > 0 ? numbers[0] : 1;
        column_ = numbers.size() > 1 ? numbers[1] : 1;
        break;
      case 'A':
        row_ -= n;
        break;
      case 'B':
        row_ += n;
        break;
      case 'C':
        column_ += n;
        break;
      case 'D':
        column_ -= n;
        break;
      case 'm':
        for (int number : numbers) Select(number < 0 ? 0 : number);
        break;
      default:
        break;
    }
  }
  void Select(int number) {
    int foreground = sgr_ & 0x0F, background = (sgr_ >> 4) & 0x0F, blink = sgr_ & 256;
    // A reset leaves black on black here, so bytes that reset and then fail to name a light colour
    // again show up as a mismatch.
    if (number == 0) foreground = background = blink = 0, bold_ = false;
    if (number == 1) bold_ = true;
    if (number == 5) blink = 256;
    if (number == 25) blink = 0;
    // Bold is remembered because it can come before the colour, as in "0;1;33;44", where 33 then
    // gives 3 + 8 = 11. When it comes alone, the foreground already set is brightened further
    // down.
    if (number >= 30 && number <= 37) foreground = number - 30 + (bold_ ? 8 : 0);
    if (number >= 90 && number <= 97) foreground = number - 90 + 8;
    if (number >= 40 && number <= 47) background = number - 40;
    if (number == 1) foreground |= 8;
    sgr_ = foreground + 16 * background + blink;
  }

  GlyphEncoding encoding_;
  std::array<Look, kScreenColumns * kScreenRows> cells_{};
  int row_ = 1, column_ = 1, sgr_ = 0;
  bool bold_ = false;
};

// Whatever the order the cells go in, the terminal ends up showing the
// screen cell for cell: a map-like screen, a cross-hair walked over it,
// blinking and bright cells, in both encodings.
TEST(ScreenRenderer, TheTerminalShowsTheScreenCellForCell) {
  for (GlyphEncoding encoding : {GlyphEncoding::Utf8, GlyphEncoding::Cp437}) {
    TextScreen screen;
    for (int row = 1; row <= kScreenRows; ++row) {
      for (int column = 1; column <= kScreenColumns; ++column) {
        // Neighbouring columns differ by 3 modulo 11, which scatters the three colours in short
        // runs and makes the renderer choose between moving and sending again.
        const int kind = (row * 7 + column * 3) % 11;
        const auto attribute = static_cast<std::uint8_t>(kind < 6 ? 0x0A : kind < 9 ? 0x01 : 0x9E);
        screen.Put(column, row, {static_cast<std::uint8_t>(kind < 6 ? 0x9D : 0xF7), attribute});
      }
    }
    const TextScreen map = screen;
    // Renderer state and terminal live through all twelve steps. Only the first render is a full
    // one, so a wrong cell left by any step stays visible to the comparison.
    ShownScreen shown;
    ModelTerminal terminal(encoding);
    for (int step = 0; step < 12; ++step) {
      // Starting again from the plain map means that each step must also repair the cells under
      // the previous cross.
      screen = map;
      const int crossColumn = 4 + 5 * step, crossRow = 2 + step;
      for (int row = 1; row <= kScreenRows; ++row) {
        for (int column = crossColumn; column < crossColumn + 3; ++column) {
          screen.Put(column, row, {screen.At(column, row).character, 0x40});
        }
      }
      for (int column = 1; column <= kScreenColumns; ++column) {
        // Drawn after the vertical band, so the cells where the two meet carry 0x4F.
        screen.Put(column, crossRow, {screen.At(column, crossRow).character, 0x4F});
      }
      std::string out;
      RenderScreen(screen, shown, encoding, out);
      terminal.Play(out);
      for (int row = 1; row <= kScreenRows; ++row) {
        for (int column = 1; column <= kScreenColumns; ++column) {
          ASSERT_EQ(terminal.At(column, row), ModelTerminal::Expected(screen.At(column, row)))
              << "step " << step << ", column " << column << ", row " << row;
        }
      }
    }
  }
}

TEST(ScreenRenderer, RestoreLeavesThePromptBelowTheLastScreen) {
  // Colours back to the default, the cursor shown and automatic wrapping switched on again.
  const std::string reset = "\x1b[0m\x1b[?25h\x1b[?7h";
  TextScreen quit;
  quit.WriteLine("Karnveld Editor Version 1.70");
  // Row 1 holds the text and WriteLine left the cursor on row 2, which is free for the prompt.
  EXPECT_EQ(RestoreSequence(ShownAfterFirstRender(quit, GlyphEncoding::Utf8), quit.CursorRow()),
            reset + "\x1b[2H");

  TextScreen menu;
  menu.Put(1, 24, {'M', 7});
  menu.Put(1, 25, {' ', 0x10});  // a blue blank counts as drawn
  // The cursor row, 18, lies within the drawn part and must not be used. Drawing reaches row 25,
  // the bottom, so a line feed there scrolls a free row into view.
  menu.GotoXY(57, 18);
  EXPECT_EQ(RestoreSequence(ShownAfterFirstRender(menu, GlyphEncoding::Utf8), menu.CursorRow()),
            reset + "\x1b[25H\r\n");

  // With nothing drawn and the cursor on row 1, the prompt can stand at the very top.
  TextScreen blank;
  EXPECT_EQ(RestoreSequence(ShownAfterFirstRender(blank, GlyphEncoding::Utf8), 1),
            reset + "\x1b[H");
}

}  // namespace
}  // namespace kv
