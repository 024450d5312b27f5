// The league jobs on large league files: rebuilding both score bulletins
// from 10,000 and 100,000 records (the ranking must grow about as fast as
// the file, not as its square), and merging a 500-record packet into a
// 100,000-record league file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/character_record.h"
#include "platform/file_ops.h"
#include "platform/random.h"
#include "tests/support/temp_dir.h"
#include "tools/league_merge.h"
#include "tools/score_bulletins.h"

namespace kv {
namespace {

// The senders of the league file; the merged packet comes from AA, a ninth.
constexpr const char* kHomes[] = {"BB", "CC", "DD", "EE", "FF", "GG", "HH", "II"};

CharacterRecord RandomCharacter(Random& random, std::string_view home) {
  CharacterRecord record;
  record.SetAlias("PLAYER" + std::to_string(random.Below(100000)));
  record.SetHideInShadow(static_cast<std::uint16_t>(random.Below(101)));
  record.SetReadLanguages(static_cast<std::uint8_t>(random.Below(101)));
  record.SetBaseMagic(static_cast<std::uint8_t>(random.Below(101)));
  record.SetBasePrayer(static_cast<std::uint8_t>(random.Below(101)));
  record.SetSlashing(static_cast<std::uint8_t>(random.Below(101)));
  record.SetKarnveldStatus(random.Below(50) == 0);
  record.SetHomeNodeId(home);
  return record;
}

std::vector<std::uint8_t> Records(std::size_t count, Random& random, std::string_view home = {}) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(count * CharacterRecord::kSize);
  for (std::size_t i = 0; i < count; ++i) {
    CharacterRecord record = RandomCharacter(random, home.empty() ? kHomes[i % 8] : home);
    bytes.insert(bytes.end(), record.Bytes().begin(), record.Bytes().end());
  }
  return bytes;
}

// A game directory with a league file and a nodelist, made the current
// directory as karntool runs in it.
struct LeagueGame {
  test::TempDir dir;
  ToolRun run;

  explicit LeagueGame(std::size_t records) {
    dir.MakeDir("data");
    dir.MakeDir("screens");
    dir.MakeDir("inbound");
    Random random(7);
    dir.Write("data/league.dat", Records(records, random));
    std::string nodelist;
    for (const char* home : kHomes) {
      nodelist += std::string(home) + "\r\nBBS\r\n1:100/1\r\nRegion " + home + "\r\n\r\n";
    }
    dir.Write("NODELIST.KVD", nodelist);
    if (chdir(dir.str().c_str()) != 0) std::abort();
    run.gameDirPrefix = dir.str() + "\\";
    run.inboundDir = dir.str() + "\\inbound\\";
    run.leagueId = "LG";
    run.nodeId = "ZZ";
  }
};

void BM_RebuildScoreBulletins(benchmark::State& state) {
  LeagueGame game(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    ItemOutcome outcome = RebuildScoreBulletins(game.run);
    if (!outcome.done) state.SkipWithError("rebuild failed");
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RebuildScoreBulletins)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_MergeLeaguePacket(benchmark::State& state) {
  LeagueGame game(100000);
  Random random(11);
  std::vector<std::uint8_t> packet{2};
  std::vector<std::uint8_t> body = Records(500, random, "XX");
  packet.insert(packet.end(), body.begin(), body.end());
  // The first merge brings the sender's 500 records in; each timed merge
  // then replaces them, so the league file keeps its size.
  game.dir.Write("inbound/KVLGAAZZ.000", packet);
  (void)MergeLeaguePacket(game.run, "KVLGAAZZ.000", "AA");
  for (auto _ : state) {
    state.PauseTiming();
    game.dir.Write("inbound/KVLGAAZZ.000", packet);
    state.ResumeTiming();
    ItemOutcome outcome = MergeLeaguePacket(game.run, "KVLGAAZZ.000", "AA");
    if (!outcome.done) state.SkipWithError("merge failed");
  }
}
BENCHMARK(BM_MergeLeaguePacket)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kv

BENCHMARK_MAIN();
