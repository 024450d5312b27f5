// The bytes the renderer sends: a full first picture, then only what
// changed, with DOS colours as SGR.
#include "platform/screen_renderer.h"

#include <gtest/gtest.h>

#include <string>

namespace kv {
namespace {

// A renderer whose terminal shows `screen` already.
ShownScreen ShownAfterFirstRender(const TextScreen& screen, GlyphEncoding encoding) {
  ShownScreen shown;
  std::string ignored;
  RenderScreen(screen, shown, encoding, ignored);
  return shown;
}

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
         s.Put(10, 5, {'X', 0x1E});
       },
       "\x1b[?25l\x1b[5;10H\x1b[0;93;44mX\x1b[H\x1b[?25h"},
      {"two cells of a row: unchanged cells passed over are sent again",
       [](TextScreen& s) {
         s.Put(2, 1, {'a', 7});
         s.Put(4, 1, {'L', 7});
       },
       "\x1b[?25lHal"
       "L\r\x1b[?25h"},
      {"far along a row: a move forward",
       [](TextScreen& s) {
         s.Put(3, 7, {'a', 7});
         s.Put(60, 7, {'b', 7});
       },
       "\x1b[?25l\x1b[7;3Ha\x1b[56Cb\x1b[H\x1b[?25h"},
      {"the cursor only", [](TextScreen& s) { s.GotoXY(10, 3); }, "\x1b[3;10H"},
      {"the cursor hidden", [](TextScreen& s) { s.HideCursor(); }, "\x1b[?25l"},
      {"a blinking bright cell on the bottom row",
       [](TextScreen& s) {
         s.Put(80, 25, {0xDB, 0x8C});
       },
       "\x1b[?25l\x1b[25;80H\x1b[0;91;40;5m\xe2\x96\x88\x1b[H\x1b[?25h"},
  };
  for (const Change& change : changes) {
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
  screen.Put(80, 3, {'a', 7});
  screen.Put(1, 4, {'b', 7});
  screen.HideCursor();
  EXPECT_EQ(Render(screen, shown), "\x1b[?25l\x1b[3;80Ha\x1b[4Hb");
}

TEST(ScreenRenderer, DosColoursBecomeAnsiColours) {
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

TEST(ScreenRenderer, RestoreLeavesThePromptBelowTheLastScreen) {
  const std::string reset = "\x1b[0m\x1b[?25h\x1b[?7h";
  TextScreen quit;
  quit.WriteLine("Karnveld Editor Version 1.70");
  EXPECT_EQ(RestoreSequence(ShownAfterFirstRender(quit, GlyphEncoding::Utf8), quit.CursorRow()),
            reset + "\x1b[2H");

  TextScreen menu;
  menu.Put(1, 24, {'M', 7});
  menu.Put(1, 25, {' ', 0x10});  // a blue blank counts as drawn
  menu.GotoXY(57, 18);
  EXPECT_EQ(RestoreSequence(ShownAfterFirstRender(menu, GlyphEncoding::Utf8), menu.CursorRow()),
            reset + "\x1b[25H\r\n");

  TextScreen blank;
  EXPECT_EQ(RestoreSequence(ShownAfterFirstRender(blank, GlyphEncoding::Utf8), 1),
            reset + "\x1b[H");
}

}  // namespace
}  // namespace kv
