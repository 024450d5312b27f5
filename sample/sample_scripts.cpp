// The sample's two scripts, as the sysop writes them and as lorecomp
// compiles them: SHRINE (the Script File cell of the main map, run once)
// and HERMIT (the Script File cell of the caves). The compiled file is made
// here by its layout, 256-byte records of a length byte and the line, since
// the sample does not link the compiler; a test compiles the sources with
// lorecomp and compares.
#include <algorithm>
#include <array>
#include <string_view>

#include "sample/sample_game.h"

namespace kv {
namespace {

constexpr std::size_t kScriptRecordSize = 256;
constexpr std::size_t kScriptTextCapacity = 255;

constexpr std::array<std::string_view, 21> kShrine = {
    "; SHRINE: the forest shrine west of Ravenmor. The Script File cell of",
    "; the main map names it (LinkName shrine) and runs it once per player.",
    "clearscreen",
    "changecolor 14 0",
    "write \"A mossy shrine stands among the trees.\"",
    "changecolor 7 0",
    "write \"An old voice asks: will you leave an offering? (Y/N)\"",
    "getchoice YN 1",
    "",
    "; Indent with spaces: a tab is not removed and makes the line fail.",
    "if 1 = \"Y\"",
    "  write \"Coins clink into the bowl. You feel blessed.\"",
    "  increment 5 1",
    "  giveweapon \"Silver Dagger\" \"Silver Dagger\" 4 1 FALSE PIERCING",
    "endif",
    "if 1 = \"N\"",
    "  write \"The voice sighs and falls silent.\"",
    "endif",
    "waitenter",
    "quit",
    "",
};

constexpr std::array<std::string_view, 24> kHermit = {
    "; HERMIT: the hermit by his fire in the Deep Caves (LinkName hermit).",
    ":start",
    "clearscreen",
    "gotoxy 10 5",
    "write \"A hermit looks up from his fire.\"",
    "assign 3 \"Hermit\"",
    "random 4 6",
    "if 4~ >= 5",
    "  write \"He hands you a worn cloak.\"",
    "  givearmor \"Hermit Cloak\" \"Hermit Cloak\" 1 0 FALSE",
    "endif",
    "ifskill PP",
    "  write \"You lift a few coins from his pack.\"",
    "  increment 6 ^4",
    "endif",
    "ask 20 7",
    "menucommand STATS",
    "write \"Sit by the fire a while longer? (Y/N)\"",
    "getchoice YN 2",
    "if 2 = \"Y\"",
    "  goto start",
    "endif",
    "return",
    "",
};

std::string_view Stripped(std::string_view line) {
  std::size_t first = line.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return line.substr(first, line.find_last_not_of(' ') + 1 - first);
}

// The source with DOS line ends, as lorecomp reads it.
std::string SourceText(std::span<const std::string_view> lines) {
  std::string text;
  for (std::string_view line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

// One record per line that is neither blank nor a comment, stripped of its
// outer blanks; the bytes after the text are zeros.
std::vector<std::uint8_t> CompiledBytes(std::span<const std::string_view> lines) {
  std::vector<std::uint8_t> bytes;
  for (std::string_view line : lines) {
    std::string_view text = Stripped(line);
    if (text.empty() || text.front() == ';') continue;
    text = text.substr(0, kScriptTextCapacity);
    std::array<std::uint8_t, kScriptRecordSize> record{};
    record[0] = static_cast<std::uint8_t>(text.size());
    std::copy(text.begin(), text.end(), record.begin() + 1);
    bytes.insert(bytes.end(), record.begin(), record.end());
  }
  return bytes;
}

}  // namespace

std::vector<SampleScript> SampleScripts() {
  return {{"SHRINE", SourceText(kShrine), CompiledBytes(kShrine)},
          {"HERMIT", SourceText(kHermit), CompiledBytes(kHermit)}};
}

}  // namespace kv
