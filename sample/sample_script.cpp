// The script of the shrine on the main map, as its source and as the
// compiled file the game runs: one 256-byte record per line that is not
// empty or a comment, holding the line without its outer blanks.
#include <algorithm>

#include "sample/sample_game.h"

namespace kv {
namespace {

constexpr std::string_view kShrineSource[] = {
    "; The wayside shrine of the main map, met once by each player.",
    "ClearScreen",
    "write \"A moss-grown shrine stands beside the road.\"",
    "write \"Its carving reads: rest here, traveller, and go on.\"",
    "WaitEnter",
    "Return",
};
constexpr std::size_t kScriptRecordSize = 256;

}  // namespace

std::string SampleShrineSource() {
  std::string source;
  for (std::string_view line : kShrineSource) {
    source += line;
    source += "\r\n";
  }
  return source;
}

std::vector<std::uint8_t> SampleShrineScript() {
  std::vector<std::uint8_t> compiled;
  for (std::string_view line : kShrineSource) {
    if (line.empty() || line.front() == ';') continue;
    std::vector<std::uint8_t> record(kScriptRecordSize, 0);
    record[0] = static_cast<std::uint8_t>(line.size());
    std::copy(line.begin(), line.end(), record.begin() + 1);
    compiled.insert(compiled.end(), record.begin(), record.end());
  }
  return compiled;
}

}  // namespace kv
