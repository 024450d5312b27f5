// The screen library: rendering the ANSI art sources, the builder, and the
// library the build made, which must hold every screen the editor asks for
// and leave blank every place the editor writes to.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "editor/console/screen_library.h"
#include "editor/screens/ansi_art.h"
#include "platform/file_ops.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace kv::test {
namespace {

ScreenImage Render(std::string_view source) {
  auto rendered = screens::RenderAnsiArt(source);
  EXPECT_TRUE(rendered) << (rendered ? std::string() : screens::RefusalText(rendered.error()));
  return rendered ? *rendered : ScreenImage{};
}

std::uint8_t CharAt(const ScreenImage& image, int column, int row) {
  return image[static_cast<std::size_t>(2 * ((row - 1) * 80 + column - 1))];
}
std::uint8_t AttrAt(const ScreenImage& image, int column, int row) {
  return image[static_cast<std::size_t>(2 * ((row - 1) * 80 + column - 1) + 1)];
}

TEST(AnsiArt, DrawsGlyphsInTheColoursOfTheSequences) {
  ScreenImage image = Render(
      "\x1b[0;1;33;44mA\x1b[0;5;31mB\x1b[0m\xc9\r\n"
      "\x1b[3C\x1b[32mx\x1b[1;1H\x1b[1;36mZ\x1a"
      "SAUCE00 anything after the end mark");
  EXPECT_EQ(CharAt(image, 1, 1), 'Z');
  EXPECT_EQ(AttrAt(image, 1, 1), 11);  // bright cyan
  EXPECT_EQ(CharAt(image, 2, 1), 'B');
  EXPECT_EQ(AttrAt(image, 2, 1), 4 + 128);  // red, blinking
  EXPECT_EQ(CharAt(image, 3, 1), 0xC9);     // a code page 437 glyph as it is
  EXPECT_EQ(AttrAt(image, 3, 1), 7);
  EXPECT_EQ(CharAt(image, 4, 2), 'x');
  EXPECT_EQ(AttrAt(image, 4, 2), 2);
  EXPECT_EQ(CharAt(image, 80, 25), ' ');
  EXPECT_EQ(AttrAt(image, 80, 25), 7);
}

TEST(AnsiArt, AGlyphInColumn80WrapsToTheNextRow) {
  ScreenImage image = Render(std::string(80, 'a') + "b");
  EXPECT_EQ(CharAt(image, 80, 1), 'a');
  EXPECT_EQ(CharAt(image, 1, 2), 'b');
  // A full last row ends the drawing without spilling over.
  std::string rows;
  for (int i = 0; i < 24; ++i) rows += "\r\n";
  EXPECT_EQ(CharAt(Render(rows + std::string(80, 'z')), 80, 25), 'z');
}

TEST(AnsiArt, RefusesWhatDoesNotFitOrIsNotUnderstood) {
  std::string rows;
  for (int i = 0; i < 25; ++i) rows += "\r\n";
  const std::array<std::string, 5> refused = {
      rows + "x",                       // a 26th row
      std::string(25 * 80, '#') + "!",  // the 2001st glyph
      "\x1b[?25l",                      // a sequence art does not use
      "\x1b"
      "x",             // an escape that starts nothing
      "\x1b[38;5;1m",  // a colour beyond the sixteen
  };
  for (const std::string& source : refused) {
    EXPECT_FALSE(screens::RenderAnsiArt(source)) << source;
  }
}

TEST(ScreenBuilder, PacksEveryScreenAndFailsOnASourceThatDoesNotFit) {
  TempDir dir;
  dir.Write("one.ans", "\x1b[1;37mONE");
  dir.Write("two.ans", "TWO");
  std::string rows;
  for (int i = 0; i < 26; ++i) rows += "row\r\n";
  dir.Write("tall.ans", rows);
  RunOptions inDir;
  inDir.directory = dir.str();
  ProgramRun built = RunProgram(ProgramPath("karnveld_screen_builder"),
                                {"lib.dat", "FIRST=one.ans", "SECOND=two.ans"}, inDir);
  ASSERT_EQ(built.exitCode, 0) << built.errors;
  std::vector<std::uint8_t> bytes = dir.Read("lib.dat");
  ASSERT_EQ(bytes.size(), 2 * ScreenRecord::kSize);
  ScreenRecord second(std::span<const std::uint8_t, ScreenRecord::kSize>(
      bytes.data() + ScreenRecord::kSize, ScreenRecord::kSize));
  EXPECT_EQ(second.Name(), "SECOND");
  EXPECT_EQ(second.Image()[0], 'T');
  for (std::size_t i = ScreenRecord::kSpareImageOffset; i < ScreenRecord::kSize; ++i) {
    ASSERT_EQ(second.Bytes()[i], 0) << i;
  }

  ProgramRun failed = RunProgram(ProgramPath("karnveld_screen_builder"),
                                 {"bad.dat", "ONE=one.ans", "TALL=tall.ans"}, inDir);
  EXPECT_EQ(failed.exitCode, 1);
  EXPECT_NE(failed.errors.find("tall.ans"), std::string::npos) << failed.errors;
  EXPECT_NE(failed.errors.find("does not fit 80x25"), std::string::npos) << failed.errors;
  EXPECT_FALSE(dir.Exists("bad.dat"));
}

// Where the editor writes over a library screen: each range must be blank
// on black in the library, so that values and entries stand on a clean
// field (and fields cleared to the end of the row take nothing away).
struct FreeRange {
  std::string_view screen;
  int row, first, last;
};

constexpr FreeRange kFree[] = {
    {"EDIT", 1, 51, 55},    {"EDIT", 17, 34, 52},   {"EDIT", 18, 57, 57},   {"CONFIG", 2, 45, 50},
    {"CONFIG", 4, 16, 80},  {"CONFIG", 5, 25, 80},  {"CONFIG", 6, 25, 80},  {"CONFIG", 7, 26, 28},
    {"CONFIG", 8, 49, 55},  {"CONFIG", 9, 41, 47},  {"CONFIG", 10, 29, 41}, {"CONFIG", 11, 43, 46},
    {"CONFIG", 12, 26, 56}, {"CONFIG", 13, 26, 28}, {"CONFIG", 14, 60, 63}, {"CONFIG", 19, 1, 35},
    {"CONFIG", 20, 1, 6},   {"CONFIG", 25, 31, 31}, {"TOWN", 4, 19, 44},    {"TOWN", 4, 72, 74},
    {"TOWN", 5, 5, 37},     {"TOWN", 9, 19, 80},    {"TOWN", 13, 19, 21},   {"TOWN", 14, 19, 21},
    {"TOWN", 15, 19, 21},   {"TOWN", 16, 19, 21},   {"TOWN", 17, 19, 21},   {"TOWN", 18, 19, 21},
    {"TOWN", 19, 19, 21},   {"TOWN", 20, 19, 21},   {"TOWN", 13, 49, 49},   {"TOWN", 18, 49, 49},
    {"TOWN", 13, 54, 55},   {"TOWN", 18, 54, 55},   {"TOWN", 22, 1, 31},    {"TOWN", 25, 26, 26},
    {"NODE", 2, 45, 47},    {"NODE", 4, 23, 80},    {"NODE", 5, 36, 80},    {"NODE", 6, 16, 80},
    {"NODE", 7, 28, 28},    {"NODE", 14, 25, 47},   {"NODE", 21, 20, 80},   {"NODE", 22, 34, 80},
    {"NODE", 25, 31, 31},   {"ARMOR", 4, 47, 80},   {"ARMOR", 5, 47, 80},   {"ARMOR", 6, 47, 80},
    {"ARMOR", 7, 47, 80},   {"ARMOR", 8, 47, 80},   {"ARMOR", 14, 40, 40},  {"WEAPON", 4, 46, 80},
    {"WEAPON", 5, 46, 80},  {"WEAPON", 6, 46, 80},  {"WEAPON", 7, 46, 80},  {"WEAPON", 8, 46, 80},
    {"WEAPON", 9, 46, 80},  {"WEAPON", 16, 40, 40},
};

// The character screens share their places: the user name, the fields of
// the left column, the sub-screens of the right half, Deleted, the browse
// line and the key cursor.
constexpr FreeRange kCharacterFree[] = {
    {"", 1, 16, 80},  {"", 3, 24, 80},  {"", 4, 24, 80},  {"", 5, 24, 80},  {"", 6, 24, 80},
    {"", 7, 24, 80},  {"", 8, 24, 80},  {"", 9, 24, 80},  {"", 10, 24, 80}, {"", 11, 24, 80},
    {"", 12, 24, 80}, {"", 13, 40, 80}, {"", 14, 40, 80}, {"", 15, 40, 80}, {"", 22, 24, 26},
    {"", 23, 24, 48}, {"", 25, 26, 26},
};

ScreenRecord Built(std::string_view name) {
  auto library = ScreenLibrary::Open(KARNVELD_SCREEN_LIBRARY);
  EXPECT_TRUE(library.ok());
  EXPECT_TRUE(library->Find(name)) << name;
  return library->Current();
}

void ExpectFree(const ScreenRecord& record, std::string_view name, const FreeRange& range) {
  ScreenImage image = record.Image();
  for (int column = range.first; column <= range.last; ++column) {
    std::size_t at = static_cast<std::size_t>(2 * ((range.row - 1) * 80 + column - 1));
    EXPECT_EQ(image[at], ' ') << name << " column " << column << " row " << range.row;
    EXPECT_EQ(image[at + 1] & 0x70, 0) << name << " column " << column << " row " << range.row;
  }
}

TEST(BuiltScreenLibrary, HoldsTheNineScreensInWholeRecords) {
  std::vector<std::uint8_t> bytes =
      ReadWholeFile(KARNVELD_SCREEN_LIBRARY).value_or(std::vector<std::uint8_t>{});
  EXPECT_EQ(bytes.size(), kEditorScreenNames.size() * ScreenLibrary::kRecordSize);
  for (std::string_view name : kEditorScreenNames) {
    EXPECT_EQ(Built(name).Name(), name);
  }
}

TEST(BuiltScreenLibrary, LeavesBlankEveryPlaceTheEditorWritesTo) {
  for (const FreeRange& range : kFree) ExpectFree(Built(range.screen), range.screen, range);
  for (std::string_view name : {"PC", "NPC"}) {
    ScreenRecord record = Built(name);
    for (const FreeRange& range : kCharacterFree) ExpectFree(record, name, range);
  }
}

}  // namespace
}  // namespace kv::test
