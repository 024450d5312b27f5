// The header and row texts of the score bulletins.
#include "tools/score_bulletin_text.h"

#include <charconv>

#include "tools/control_bytes.h"

namespace kv {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
// With the 3-character marker the alias fills 21 columns. One digit of quests, scores 8, 7, 8 and
// 8 wide and the gap of 5 bring the regions to column 58, counted from 0, so a 20-character region
// ends at the rule's width of 78.
constexpr std::size_t kAliasWidth = 18;
constexpr std::size_t kRuleWidth = 78;
constexpr std::string_view kMarker = " % ";
// As wide as kMarker, so rows with and without the marker line up.
constexpr std::string_view kNoMarker = "   ";
constexpr std::string_view kRegionGap = "     ";

// The titles: 19 blanks, "Quests", 11 blanks, "Experience", 17 blanks, "Regions".
constexpr std::string_view kTitleLine =
    "                   Quests           Experience                 Regions";

// Right-aligns the number in `width` columns. The width is a minimum: 42 in width 8 gets six
// blanks, a longer number is written whole, and width 0 never pads. The buffer holds any 32-bit
// value, the longest being 11 characters with its sign.
void AppendNumber(std::string& out, std::int32_t value, std::size_t width) {
  char digits[16];
  char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  auto length = static_cast<std::size_t>(end - digits);
  if (length < width) out.append(width - length, ' ');
  out.append(digits, length);
}

}  // namespace

std::string BulletinSafeText(std::string_view text) { return WithControlBytesAs(text, ' '); }

// The plain bulletin passes empty colour texts, so one sequence of appends serves both forms and
// their visible columns cannot drift apart.
void AppendBulletinHeader(std::string& out, const BulletinColours& colours) {
  out += kLineEnd;
  out += colours.head;
  out += kTitleLine;
  out += kLineEnd;
  out += colours.mark;
  out += kMarker;
  out += colours.name;
  out += "Karnvelds             (";
  constexpr std::string_view kLabels[] = {"Thief", "Magic", "Priest", "Warrior"};
  for (std::size_t i = 0; i < std::size(kLabels); ++i) {
    // Closes the previous label's bracket and opens the next in the name colour, giving
    // "(Thief)(Magic)(Priest)(Warrior)".
    if (i > 0) {
      out += colours.name;
      out += ")(";
    }
    out += colours.label;
    out += kLabels[i];
  }
  out += colours.name;
  out += ")";
  out += kLineEnd;
  out += colours.label;
  out.append(kRuleWidth, '=');
  out += kLineEnd;
}

void AppendBulletinRow(std::string& out, const BulletinColours& colours, const ScoreEntry& entry,
                       std::string_view regions) {
  if (entry.karnveldStatus) {
    out += colours.mark;
    out += kMarker;
  } else {
    out += kNoMarker;
  }
  out += colours.name;
  std::string alias = BulletinSafeText(entry.alias);
  out += alias;
  // The sizes are unsigned, so without the test a longer alias would ask for an enormous number of
  // blanks. Such an alias is written whole and pushes its row's columns to the right.
  if (alias.size() < kAliasWidth) out.append(kAliasWidth - alias.size(), ' ');
  out += colours.value;
  AppendNumber(out, entry.quests, 0);
  const struct {
    std::int32_t value;
    std::size_t width;
  } scores[] = {{entry.thiefScore, 8},
                {entry.magicScore, 7},
                {entry.priestScore, 8},
                {entry.warriorScore, 8}};
  for (const auto& score : scores) {
    out += colours.value;
    AppendNumber(out, score.value, score.width);
  }
  out += kRegionGap;
  // Written as it comes, in the value colour still in force; EmitScoreBulletins has already
  // replaced the control bytes.
  out += regions;
  out += kLineEnd;
}

}  // namespace kv
