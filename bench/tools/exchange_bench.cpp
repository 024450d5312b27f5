// The league exchange at scale, each against its own floor measured in the
// same run, printed as a ratio:
// - the import of 100 packets of 1,000 characters into a 100,000-character
//   league, against reading every input once and writing and syncing one
//   file of the merged size (at most 3x);
// - the export to 50 BBSes with 5,000 old messages in the netmail
//   directory, against the same export into an empty one (at most 1.5x);
// - the export to a nodelist of 10,000 entries, per entry, against a
//   nodelist of 1,000 (about 1x when nothing grows with the square of the
//   nodelist).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "common/character_record.h"
#include "tests/support/temp_dir.h"
#include "tools/export_packets.h"
#include "tools/import_packets.h"

namespace kv {
namespace {

using Clock = std::chrono::steady_clock;

std::vector<std::uint8_t> Characters(std::size_t count, std::string_view home) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(count * CharacterRecord::kSize);
  for (std::size_t i = 0; i < count; ++i) {
    CharacterRecord record;
    record.SetAlias("PLAYER" + std::to_string(i));
    record.SetHideInShadow(static_cast<std::uint16_t>(i % 100));
    record.SetHomeNodeId(home);
    bytes.insert(bytes.end(), record.Bytes().begin(), record.Bytes().end());
  }
  return bytes;
}

// A two-character id for each of up to 36 * 36 BBSes.
std::string BbsId(std::size_t n) {
  constexpr char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  return {kDigits[(n / 36) % 36], kDigits[n % 36]};
}

// Seconds that fn takes, with the console lines of the jobs thrown away.
double SecondsQuietly(const std::function<void()>& fn) {
  std::cout.flush();
  std::fflush(stdout);
  int saved = dup(1);
  int null = open("/dev/null", O_WRONLY);
  dup2(null, 1);
  auto start = Clock::now();
  fn();
  std::cout.flush();
  std::fflush(stdout);
  double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  dup2(saved, 1);
  close(saved);
  close(null);
  return seconds;
}

// A game directory made the current directory, as karntool runs in it.
struct Game {
  test::TempDir dir;
  ToolRun run;
  // The runs' lines are not part of the figure.
  PlainConsole console{[](std::string_view) { return Status::Ok; }, ConsoleMode::Lines};

  Game() {
    for (const char* sub : {"data", "screens", "outbound", "inbound", "netmail"}) dir.MakeDir(sub);
    if (chdir(dir.str().c_str()) != 0) std::abort();
    run.gameDirPrefix = dir.str() + "\\";
    run.inboundDir = dir.str() + "\\inbound\\";
    run.outboundDir = dir.str() + "\\netmail\\";
    run.leagueId = "LG";
    run.nodeId = "ZZ";
  }

  void SetNodelist(std::size_t entries) const {
    std::string nodelist = "ZZ\r\nThis BBS\r\n1:100/9999\r\nHome\r\n-----\r\n";
    for (std::size_t i = 0; i < entries; ++i) {
      nodelist +=
          BbsId(i) + "\r\nBBS\r\n1:100/" + std::to_string(i + 1) + "\r\nRegion\r\n-----\r\n";
    }
    dir.Write("NODELIST.KVD", nodelist);
  }

  void Empty(std::string_view sub) const {
    for (const auto& entry : std::filesystem::directory_iterator(dir / sub)) {
      std::filesystem::remove(entry.path());
    }
  }
};

// Reads every input once and writes and syncs one file of the merged size.
void MergeFloor(const Game& game, const std::vector<std::string>& inputs, std::size_t size) {
  std::vector<std::uint8_t> buffer(1 << 20);
  for (const std::string& input : inputs) {
    int fd = open(input.c_str(), O_RDONLY);
    while (read(fd, buffer.data(), buffer.size()) > 0) {
    }
    close(fd);
  }
  std::string out = (game.dir / "data/floor.dat").string();
  int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  for (std::size_t written = 0; written < size;) {
    std::size_t step = std::min(buffer.size(), size - written);
    if (write(fd, buffer.data(), step) < 0) std::abort();
    written += step;
  }
  fsync(fd);
  close(fd);
  std::filesystem::remove(out);
}

void BM_ImportAgainstItsFloor(benchmark::State& state) {
  constexpr std::size_t kPackets = 100, kPerPacket = 1000;
  Game game;
  std::vector<std::uint8_t> league;
  std::vector<std::vector<std::uint8_t>> packets;
  for (std::size_t i = 0; i < kPackets; ++i) {
    std::vector<std::uint8_t> records = Characters(kPerPacket, BbsId(i));
    league.insert(league.end(), records.begin(), records.end());
    records.insert(records.begin(), 2);
    packets.push_back(std::move(records));
  }
  game.dir.Write("data/league.dat", league);
  game.SetNodelist(kPackets);  // every sender is a BBS of the league
  std::vector<std::string> inputs = {(game.dir / "data/league.dat").string()};
  for (std::size_t i = 0; i < kPackets; ++i) {
    inputs.push_back((game.dir / ("inbound/KVLG" + BbsId(i) + "ZZ.000")).string());
  }

  double import = 0, floor = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (std::size_t i = 0; i < kPackets; ++i) {
      game.dir.Write("inbound/KVLG" + BbsId(i) + "ZZ.000", packets[i]);
    }
    floor += SecondsQuietly([&] { MergeFloor(game, inputs, league.size()); });
    state.ResumeTiming();
    import += SecondsQuietly([&] { ImportPackets(game.run, game.console);
  });
  if (!game.dir.Read("inbound/KVLG" + BbsId(0) + "ZZ.000").empty()) {
    state.SkipWithError("a packet was not imported");
    return;
  }
}
if (std::filesystem::file_size(game.dir / "data/league.dat") != league.size()) {
  state.SkipWithError("the league file has not the merged size");
}
state.counters["ratio_to_floor"] = import / floor;
std::printf("import of %zu packets of %zu records into %zu: %.2fx its floor (at most 3x)\n",
            kPackets, kPerPacket, kPackets* kPerPacket, import / floor);
}  // namespace

BENCHMARK(BM_ImportAgainstItsFloor)->Unit(benchmark::kMillisecond)->Iterations(5);

double TimeExport(Game& game, std::size_t oldMessages) {
  game.Empty("outbound");
  game.Empty("netmail");
  for (std::size_t i = 0; i < oldMessages; ++i) {
    game.dir.Write("netmail/" + std::to_string(i + 2) + ".msg", "an old message");
  }
  JobEnd end = JobEnd::Finished;
  double seconds = SecondsQuietly([&] { end = ExportPackets(game.run, game.console); });
  if (end != JobEnd::Finished) {
    std::fprintf(stderr, "the export stopped: its figure would mean nothing\n");
    std::exit(1);
  }
  return seconds;
}

void BM_ExportIntoAFullNetmailDirectory(benchmark::State& state) {
  Game game;
  game.SetNodelist(50);
  game.dir.Write("data/prec.dat", Characters(20, ""));
  double full = 0, empty = 0;
  for (auto _ : state) {
    empty += TimeExport(game, 0);
    full += TimeExport(game, 5000);
  }
  state.counters["ratio_to_empty"] = full / empty;
  std::printf(
      "export to 50 BBSes with 5,000 old messages: %.2fx the export into an empty "
      "netmail directory (at most 1.5x)\n",
      full / empty);
}
BENCHMARK(BM_ExportIntoAFullNetmailDirectory)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ExportToALargeNodelist(benchmark::State& state) {
  Game game;
  game.dir.Write("data/prec.dat", Characters(2, ""));
  double large = 0, small = 0;
  for (auto _ : state) {
    game.SetNodelist(1000);
    small += TimeExport(game, 0);
    game.SetNodelist(10000);
    large += TimeExport(game, 0);
  }
  double perEntry = (large / 10000) / (small / 1000);
  state.counters["per_entry_ratio"] = perEntry;
  state.counters["seconds_10000"] = large / static_cast<double>(state.iterations());
  std::printf("export to 10,000 nodelist entries: %.3f s, %.2fx the time per entry of 1,000\n",
              large / static_cast<double>(state.iterations()), perEntry);
}
BENCHMARK(BM_ExportToALargeNodelist)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace kv
}  // namespace kv
