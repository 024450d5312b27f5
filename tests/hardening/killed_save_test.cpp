// A save killed in the middle: karntool's league merge rewrites a league
// file of 50,000 characters, and SIGKILL ends it while the new file is
// being written. The league file is then exactly the old one or exactly
// the new one, never a mix, and a later import finishes the merge.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/character_record.h"
#include "tests/support/run_program.h"
#include "tests/tools/league_fixture.h"

namespace kv::test {
namespace {

constexpr int kLeagueSize = 50000;

// The size the league's new file had reached when the program was killed,
// or nothing when the program ended before the new file reached minSize.
struct KillPoint {
  bool killed = false;
  std::uintmax_t newFileBytes = 0;
};

// Starts karntool /IBBSIMPORT and kills it once the new league file, a
// hidden file beside the old one, holds at least minSize bytes.
KillPoint ImportAndKill(const GameDir& dir, std::uintmax_t minSize) {
  pid_t child = fork();
  if (child == 0) {
    if (chdir(dir.root().c_str()) != 0) _exit(127);
    if (std::freopen("/dev/null", "w", stdout) == nullptr) _exit(127);
    std::string program = ProgramPath("karntool");
    execl(program.c_str(), program.c_str(), "/IBBSIMPORT", static_cast<char*>(nullptr));
    _exit(127);
  }
  KillPoint point;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!point.killed && std::chrono::steady_clock::now() < deadline) {
    if (waitpid(child, nullptr, WNOHANG) == child) return point;  // it finished first
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(dir.dir() / "data", ignored)) {
      std::string name = entry.path().filename().string();
      if (!name.starts_with(".league.dat.new-")) continue;
      std::uintmax_t size = entry.file_size(ignored);
      if (ignored || size < minSize) continue;
      kill(child, SIGKILL);
      point = {true, size};
      break;
    }
  }
  if (!point.killed) kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  return point;
}

TEST(KilledSave, LeagueFileIsTheOldOrTheNewOneNeverAMix) {
  GameDir dir("LG", "BB");
  dir.SetNodelist(kLeagueNodes);
  std::vector<CharacterRecord> old;
  old.reserve(kLeagueSize);
  for (int i = 0; i < kLeagueSize; ++i) {
    old.push_back(Character("Old" + std::to_string(i), i % 500, 1, 1, 1));
    old.back().SetHomeNodeId("CC");
  }
  std::vector<CharacterRecord> packet(10, Character("Newcomer", 9, 9, 9, 9));
  const Bytes oldBytes = JoinedBytes(old);
  std::vector<CharacterRecord> merged = old;
  for (CharacterRecord record : packet) {
    record.SetHomeNodeId("AA");
    merged.push_back(record);
  }
  const Bytes newBytes = JoinedBytes(merged);

  int killedWhileWriting = 0;
  for (std::uintmax_t minSize : {std::uintmax_t{1}, std::uintmax_t{oldBytes.size() / 2}}) {
    dir.Write("data/league.dat", oldBytes);
    dir.Write("inbound/KVLGAABB.000", LeaguePacket(packet));
    KillPoint point = ImportAndKill(dir, minSize);
    if (point.killed && point.newFileBytes < newBytes.size()) ++killedWhileWriting;
    Bytes league = dir.Read("data/league.dat");
    EXPECT_TRUE(league == oldBytes || league == newBytes)
        << "killed with " << point.newFileBytes << " bytes written: the league file holds "
        << league.size() << " bytes that are neither the old file nor the new one";
    // The packet goes only after the new league file is in place.
    if (dir.Exists("inbound/KVLGAABB.000")) continue;
    EXPECT_EQ(league, newBytes);
  }
  EXPECT_GT(killedWhileWriting, 0) << "no run was caught in the middle of its save";

  // Whatever the kill left, the next import completes the merge.
  ProgramRun again = dir.Run({"/IBBSIMPORT"});
  EXPECT_EQ(again.exitCode, 0);
  EXPECT_EQ(dir.Read("data/league.dat"), newBytes);
}

}  // namespace
}  // namespace kv::test
