// The score bulletins rebuilt from a fuzzed league file: one row for each
// whole record not marked deleted under the four header lines, no control
// byte from another BBS in either bulletin, and the plain bulletin exactly
// the coloured one without its colour codes.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/character_record.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/league_setup.h"
#include "tools/score_bulletin_text.h"
#include "tools/score_bulletins.h"

namespace {

// Feeds the bulletin builder a fixed node list and the fuzzed bytes as the league file, then
// compares the two bulletins it writes with counts taken from the input itself. The node list is
// awkward on purpose: it mixes three kinds of line ending, repeats the name AA and carries an
// escape sequence.
constexpr std::string_view kNodelist =
    "AA\r\nFirst BBS\r\n1:2/3\r\nNorth \x1b[2J\xb0\r\n-----\r\n"
    "CC\nThird\n1:2/5\nSouth\n-----\n"
    "AA\rAgain\r1:2/3.1\rEast\r";

std::string Text(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

std::string WithoutColourCodes(std::string text) {
  const kv::BulletinColours& colours = kv::kAnsiBulletinColours;
  for (std::string_view code :
       {colours.head, colours.mark, colours.name, colours.label, colours.value}) {
    // Searches from the start after each removal until the code is gone. An empty code would be
    // found forever, so each must hold at least one character.
    for (std::size_t at; (at = text.find(code)) != std::string::npos;) text.erase(at, code.size());
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using kv::CharacterRecord;
  std::span<const std::uint8_t> league(data, size);
  // Must come before the writes, so that no bulletin of an earlier input can be read back as this
  // one's result.
  kv::fuzz::ClearScratch();
  kv::fuzz::WriteScratchFile("NODELIST.KVD", kv::fuzz::Bytes(kNodelist));
  kv::fuzz::WriteScratchFile("data/league.dat", league);
  std::filesystem::create_directories(kv::fuzz::ScratchDir() / "screens");

  kv::ItemOutcome outcome = kv::RebuildScoreBulletins(kv::fuzz::LeagueRun());
  KV_FUZZ_CHECK(outcome.done && outcome.messages.empty());
  std::string ansi = Text(kv::fuzz::ReadScratchFile("screens/lscores.ans"));
  std::string plain = Text(kv::fuzz::ReadScratchFile("screens/lscores.asc"));

  std::size_t rows = 0;
  // A trailing part of a record fails this bound and is not counted.
  for (std::size_t at = 0; at + CharacterRecord::kSize <= size; at += CharacterRecord::kSize) {
    if (!CharacterRecord(league.subspan(at).first<CharacterRecord::kSize>()).Deleted()) ++rows;
  }
  std::size_t lines = 0;
  // Steps over both bytes of the pair just found.
  for (std::size_t at = 0; (at = plain.find("\r\n", at)) != std::string::npos; at += 2) ++lines;
  KV_FUZZ_CHECK(lines == 4 + rows);
  for (std::size_t at = 0; at < plain.size(); ++at) {
    auto byte = static_cast<unsigned char>(plain[at]);
    // Only a complete pair counts as a line end; a lone carriage return or line feed fails the
    // check.
    bool lineEnd = (byte == '\r' && at + 1 < plain.size() && plain[at + 1] == '\n') ||
                   (byte == '\n' && at > 0 && plain[at - 1] == '\r');
    KV_FUZZ_CHECK(lineEnd || (byte >= 32 && byte != 127));
  }
  KV_FUZZ_CHECK(WithoutColourCodes(ansi) == plain);
  return 0;
}
