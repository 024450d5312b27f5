// The monster form's image, made at compile time from its texts: a blue
// ground framed by light shade blocks, the labels in white on blue, the
// value cells in white on black and the key help along the bottom.
#include "editor/monsters/monster_screen.h"

namespace kv {
namespace {

constexpr std::uint8_t kFrameGlyph = 176;  // light shade block

struct FormSpan {
  int column;
  int row;
  std::string_view text;
  std::uint8_t attribute;
};

constexpr std::uint8_t L = kMonsterLabelColour;
constexpr std::uint8_t H = kMonsterHelpColour;

constexpr std::array<FormSpan, 40> kFormTexts = {{
    {22, 3, "Monster Name    :", L},
    {33, 5, "Hit Description", L},
    {3, 7, "** The", L},
    {65, 7, "100 points **", L},
    {33, 9, "Miss Description", L},
    {3, 11, "** The", L},
    {76, 11, "**", L},
    {17, 13, "Monster Stats", L},
    {46, 13, "Monster  Location", L},
    {13, 14, "Hit Percentage  :", L},
    {13, 15, "Hit Dice <min>  :", L},
    {22, 16, "<max>  :", L},
    {13, 17, "Damage   <min>  :", L},
    {22, 18, "<max>  :", L},
    {13, 19, "Damage Modifier :", L},
    {13, 20, "Bonus experience:", L},
    {13, 21, "No. of Attacks  :", L},
    {48, 14, "Desert    :", L},
    {48, 15, "Forest    :", L},
    {48, 16, "Hills     :", L},
    {48, 17, "Mountains :", L},
    {48, 18, "Plains    :", L},
    {48, 19, "Scrubs    :", L},
    {48, 20, "Undead    :", L},
    {48, 21, "Water     :", L},
    // The key help: key names in white, the rest in light magenta.
    {2, 23, "(", H},
    {3, 23, "E", L},
    {4, 23, ") Edit   (", H},
    {14, 23, "ESC", L},
    {17, 23, ") Quit   (", H},
    {27, 23, "[", L},
    {28, 23, ") Previous   (", H},
    {42, 23, "]", L},
    {43, 23, ") Foreward   (", H},
    {57, 23, "INS", L},
    {60, 23, ") Add   (", H},
    {69, 23, "DEL", L},
    {72, 23, ") Delete", H},
    {3, 24, "Total Records :", H},
    {58, 24, "Current Record :", H},
}};

// Runs of value cells: `width` cells from `column` on each row from
// firstRow to lastRow.
struct ValueCells {
  int column;
  int firstRow;
  int lastRow;
  int width;
};

constexpr std::array<ValueCells, 3> kValueCells = {{
    {kMonsterNameColumn, kMonsterNameRow, kMonsterNameRow, kMonsterNameWidth},
    {31, 14, 21, 2},
    {60, 14, 21, 1},
}};

constexpr void Put(ScreenImage& image, int column, int row, std::uint8_t glyph,
                   std::uint8_t attribute) {
  std::size_t at = 2 * static_cast<std::size_t>((row - 1) * kScreenColumns + (column - 1));
  image[at] = glyph;
  image[at + 1] = attribute;
}

constexpr void PutTexts(ScreenImage& image) {
  for (const FormSpan& span : kFormTexts) {
    for (std::size_t i = 0; i < span.text.size(); ++i) {
      Put(image, span.column + static_cast<int>(i), span.row,
          static_cast<std::uint8_t>(span.text[i]), span.attribute);
    }
  }
}

constexpr ScreenImage BuildMonsterScreen() {
  ScreenImage image{};
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      bool frame = row == 1 || row == kScreenRows || column == 1 || column == kScreenColumns;
      Put(image, column, row, frame ? kFrameGlyph : ' ', frame ? L : kMonsterBlankColour);
    }
  }
  PutTexts(image);
  for (const ValueCells& cells : kValueCells) {
    for (int row = cells.firstRow; row <= cells.lastRow; ++row) {
      for (int column = cells.column; column < cells.column + cells.width; ++column) {
        Put(image, column, row, ' ', kMonsterValueColour);
      }
    }
  }
  return image;
}

constexpr ScreenImage kMonsterScreen = BuildMonsterScreen();

}  // namespace

const ScreenImage& MonsterScreen() { return kMonsterScreen; }

}  // namespace kv
