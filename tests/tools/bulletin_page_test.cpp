// The league scores page, screens/lscores.html, opened in a real browser:
// headless Chromium renders it, and the text of its rendered document must
// hold the rows of lscores.asc, in order, as a visitor reads them, while
// aliases and regions from other BBSes that look like markup stay text.
#include <gtest/gtest.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <regex>

#include "platform/cp437.h"
#include "tests/tools/league_fixture.h"
#include "tools/score_bulletin_html.h"

namespace kv::test {
namespace {

const char* const kChromium = "/usr/bin/chromium";

// Chromium run headless on a page; its standard output is what the extra
// arguments ask for (the rendered document for --dump-dom).
ProgramRun RunChromium(const TempDir& profile, const std::string& page,
                       std::vector<std::string> extra) {
  // The program run is /usr/bin/timeout, so the first argument is its limit in seconds and the
  // second the command it starts. A browser that hangs is ended after 60 seconds, and the exit
  // code of timeout is then not 0, which the callers check.
  std::vector<std::string> args = {"60",
                                   kChromium,
                                   "--headless",
                                   "--disable-gpu",
                                   "--no-first-run",
                                   "--disable-background-networking",
                                   "--disable-component-update",
                                   "--disable-sync",
                                   "--user-data-dir=" + profile.str()};
  // Chromium refuses to start as root with its sandbox on, so the flag is added for that user
  // alone; under another user the sandbox stays.
  if (geteuid() == 0) args.push_back("--no-sandbox");
  args.insert(args.end(), extra.begin(), extra.end());
  args.push_back("file://" + page);
  return RunProgram("/usr/bin/timeout", args);
}

// Turns each CP437 byte into the UTF-8 form of its glyph, so that a row of the .asc file can be
// compared with browser text. The cast matters where char is signed: byte 0x81 would otherwise
// index the table with a negative number.
std::string Utf8OfCp437(std::string_view text) {
  std::string out;
  for (char c : text) AppendUtf8(out, kCp437Glyphs[static_cast<std::uint8_t>(c)]);
  return out;
}

// The lines of a text whose lines end with CR LF.
std::vector<std::string> CrLfLines(const std::string& text) {
  std::vector<std::string> lines;
  // A CR LF at the very end yields no extra empty line, since at then equals the size, while an
  // empty line in the middle is kept: "a\r\n\r\nb\r\n" gives "a", "" and "b". A last line without
  // CR LF is taken up to the end of the text.
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

// The text content of the rendered element with the id, as a visitor reads
// it: the serialized document with its tags left out and its entities read.
std::string RenderedText(const std::string& document, const std::string& id) {
  std::size_t open = document.find("id=\"" + id + "\"");
  if (open == std::string::npos) return {};
  open = document.find('>', open) + 1;
  // Without a closing tag the count is still larger than what is left, and substr then takes the
  // rest of the document.
  std::string inner = document.substr(open, document.find("</pre>", open) - open);
  // An element other than the scores is taken as a paragraph, so its text ends at the first
  // closing p tag and not at the end of the pre block.
  if (id != "scores") inner = inner.substr(0, inner.find("</p>"));
  // Tags go before entities are read. The other way round, an alias written as "&lt;b&gt;" would
  // first become a tag and then be dropped, and the rows would lack the text under test.
  std::string text = std::regex_replace(inner, std::regex("<[^>]*>"), "");
  // The ampersand entity stands last: "&amp;lt;" has to read as "&lt;", but with the ampersand
  // first it would go on to become "<".
  const std::pair<std::string, std::string> entities[] = {{"&lt;", "<"},        {"&gt;", ">"},
                                                          {"&quot;", "\""},     {"&#39;", "'"},
                                                          {"&nbsp;", "\u00A0"}, {"&amp;", "&"}};
  for (const auto& [entity, character] : entities) {
    for (std::size_t at; (at = text.find(entity)) != std::string::npos;) {
      text.replace(at, entity.size(), character);
    }
  }
  return text;
}

TEST(ScoresPage, ABrowserShowsTheRowsOfThePlainBulletinAndRunsNoForeignMarkup) {
  // A missing browser fails the test instead of skipping it, so the page cannot go unchecked
  // unnoticed.
  ASSERT_TRUE(std::filesystem::exists(kChromium))
      << "chromium is not installed: scripts/install-deps installs the Debian package";
  GameDir game("LG", "BB");
  // The nodelist names and the aliases below carry what could break out of text: tags, a closing
  // pre, ampersands, both kinds of quotes and letters above 127. GRIMM has a home node, ZZ, that
  // the nodelist lacks.
  game.SetNodelist({{"AA", "1:100/1", "<img src=x>&\"'"},
                    {"CC", "1:100/3", "N\x94rdmark"},
                    {"BB", "1:100/2", "</pre><b>x</b>"}});
  CharacterRecord scripted = Character("<script>x", 90, 9, 9, 9);
  scripted.SetHomeNodeId("AA");
  scripted.SetKarnveldStatus(true);
  CharacterRecord marks = Character("A&B \"Q\" 'S'", 80, 8, 8, 8);
  marks.SetHomeNodeId("CC");
  CharacterRecord letters = Character("J\x81rgen \xe1\x84\x9b", 70, 7, 7, 7);
  letters.SetHomeNodeId("BB");
  CharacterRecord plain = Character("GRIMM", 10, 1, 1, 1);
  plain.SetHomeNodeId("ZZ");
  game.SetLeague({plain, letters, scripted, marks});
  ASSERT_EQ(game.Run({"/IBBSSCORES"}).exitCode, 0);

  const std::string page = game.root() + "/screens/lscores.html";
  TempDir profile;
  ProgramRun dom = RunChromium(profile, page, {"--dump-dom"});
  ASSERT_EQ(dom.exitCode, 0) << dom.errors;
  const std::string& document = dom.output;

  std::vector<std::string> expected = CrLfLines(TextOf(game.Read("screens/lscores.asc")));
  // Four characters and four other lines. The test stops here if the plain bulletin has another
  // shape, before rows are compared one by one.
  ASSERT_EQ(expected.size(), 4u + 4u);
  std::string shown = RenderedText(document, "scores");
  std::vector<std::string> rows;
  // The condition is <= so that the text after the last newline counts as a row too, even when it
  // is empty: "a\n" gives "a" and "". That empty last row is removed below, because CrLfLines
  // yields none for the file.
  for (std::size_t at = 0; at <= shown.size();) {
    std::size_t end = std::min(shown.find('\n', at), shown.size());
    rows.push_back(shown.substr(at, end - at));
    at = end + 1;
  }
  if (!rows.empty() && rows.back().empty()) rows.pop_back();
  ASSERT_EQ(rows.size(), expected.size()) << shown;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i], Utf8OfCp437(expected[i])) << "row " << i;
  }
  // The expected rows were made with kCp437Glyphs, so a wrong entry there could go unseen. These
  // code points are written out independently of the table: 0x81 is ü, 0xE1 ß, 0x84 ä and 0x9B ¢.
  EXPECT_NE(shown.find("J\u00FCrgen \u00DF\u00E4\u00A2"), std::string::npos) << shown;
  EXPECT_NE(shown.find("<script>x"), std::string::npos) << "the alias is shown as text";

  // What the foreign texts held never became elements of the document.
  EXPECT_EQ(document.find("<script"), std::string::npos) << document;
  // A serialized document writes a "<" inside text as an entity, so a raw "<img" here would be a
  // real element made from the region name of AA.
  EXPECT_EQ(document.find("<img"), std::string::npos) << document;
  EXPECT_EQ(document.find("<b>"), std::string::npos) << document;
  // A tag has one bracket of each kind and text has none, so unequal counts would show a stray
  // bracket.
  EXPECT_EQ(std::count(document.begin(), document.end(), '<') -
                std::count(document.begin(), document.end(), '>'),
            0);

  // The date is taken in local time, and 16 bytes hold its ten characters and the closing zero.
  // RenderedText drops the time element's tags, which leaves "Rebuilt " directly before the date.
  std::time_t now = std::time(nullptr);
  char today[16];
  std::strftime(today, sizeof today, "%Y-%m-%d", std::localtime(&now));
  EXPECT_NE(RenderedText(document, "rebuilt").find(std::string("Rebuilt ") + today),
            std::string::npos)
      << document;

  const std::string screenshot = profile.str() + "/page.png";
  // The second run uses the profile directory again, which works because the first browser has
  // ended by then.
  ProgramRun shot =
      RunChromium(profile, page, {"--window-size=900,400", "--screenshot=" + screenshot});
  EXPECT_EQ(shot.exitCode, 0) << shot.errors;
  // file_size throws when the file does not exist, so a screenshot that was never written fails
  // the test as well; the lower limit rejects a file with next to nothing in it.
  EXPECT_GT(std::filesystem::file_size(screenshot), 1000u);
}

TEST(ScoresPage, TakesNothingFromOutsideAndCarriesTheBulletinsColours) {
  BulletinPage page;
  std::string html = BulletinPage::Start({2024, 5, 1, 3, 7, 0, 0, 3});
  // The input is coloured as for a terminal: "1;32;40" is bright green on black and must come out
  // as #55FF55, "0;31;40" is plain red, #AA0000. CR LF becomes a single newline outside the spans,
  // and the blanks around "%" must survive.
  page.AppendAnsi(html, "\r\n\x1b[1;32;40mHEAD\r\n\x1b[0;31;40m % \x1b[0;32;40m<i>\r\n");
  html += page.End();
  EXPECT_NE(html.find("Rebuilt <time datetime=\"2024-05-01\">2024-05-01 03:07</time>"),
            std::string::npos);
  // Two newlines follow the opening pre tag because an HTML parser drops one that stands directly
  // after it. The second is the bulletin's own empty first line, which would vanish if only one
  // were written.
  EXPECT_NE(html.find("<pre id=\"scores\" style=\"font-family:inherit; font-size:1em; "
                      "line-height:1.2; background:#000000; color:#AAAAAA; margin:0.5em 0\">\n\n"
                      "<span style=\"color:#55FF55; background:#000000\">HEAD</span>\n"
                      "<span style=\"color:#AA0000; background:#000000\"> % </span>"
                      "<span style=\"color:#00AA00; background:#000000\">&lt;i&gt;</span>\n"
                      "</pre>"),
            std::string::npos)
      << html;
  EXPECT_NE(html.find("default-src 'none'"), std::string::npos);
  // These are the ways a page could refer to something outside itself. The policy's own
  // "default-src 'none'" does not match "src=", since a blank follows it.
  for (const char* outside : {"<script", "<link", "src=", "href=", "url(", "@import"}) {
    EXPECT_EQ(html.find(outside), std::string::npos) << outside;
  }
}

}  // namespace
}  // namespace kv::test
