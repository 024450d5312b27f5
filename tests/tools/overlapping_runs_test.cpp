// karntool as cron runs it: two runs of one command that overlap (the
// second started 0 to 80 ms after the first, many rounds) lose and double
// nothing, because the second waits for the first's run lock; a run that
// cannot have the lock in time says who holds it and does nothing; and a
// run killed in the middle leaves nothing that the next run does not sweep.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/run_lock.h"
#include "tests/support/dir_snapshot.h"
#include "tests/tools/karntool_process.h"
#include "tests/tools/league_fixture.h"

namespace kv::test {
namespace {

using namespace std::chrono_literals;

// Starts karntool as child processes on a GameDir and judges them by exit code, console text and
// the files they leave. The overlap tests send both runs through Overlapping and compare the
// combined result with what two runs one after the other would leave, since timing decides which
// run does which work. The lock test holds the lock in the test process itself. The leftovers
// tests either plant files or kill a real import, then look at what the next run removes.
constexpr int kRounds = 8;
// Limit for the waits on a child, and also the time KillImportWhileMerging keeps polling.
constexpr auto kRunBound = 60s;

// Builds an 85-byte mail packet: type byte 1, the value in bytes 1 to 4 with the low byte first,
// then two strings that take a length byte plus their capacity. 5 + 1 + 14 = 20 is where the text
// starts, and 20 + 1 + 64 = 85 is the end.
Bytes MailPacket(std::int32_t value) {
  Bytes bytes(85, 0);
  bytes[0] = 1;
  for (std::size_t i = 0; i < 4; ++i) bytes[1 + i] = static_cast<std::uint8_t>(value >> (8 * i));
  PutPString(bytes, 5, 14, "Sender" + std::to_string(value));
  PutPString(bytes, 20, 64, "Message " + std::to_string(value));
  return bytes;
}

// Gets the packet's value back from a stored record of 104 bytes, where it lies at offset 96. For
// record 2 that is 2 * 104 + 96 = 304. There is no bounds check, so the caller has to assert the
// size of the mail file first.
std::int32_t MailValue(const Bytes& mail, std::size_t record) {
  // Put together unsigned, so that a top byte of 0x80 or more can be shifted into place before the
  // conversion to signed.
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i)
    value |= std::uint32_t{mail[record * 104 + 96 + i]} << (8 * i);
  return static_cast<std::int32_t>(value);
}

// Names the players by prefix and index, so Players("Aa", 3) gives Aa0, Aa1 and Aa2. Equal
// arguments give equal records, which lets a test build its expected packet a second time instead
// of keeping the first.
std::vector<CharacterRecord> Players(std::string_view prefix, int count) {
  std::vector<CharacterRecord> players;
  for (int i = 0; i < count; ++i)
    players.push_back(Character(std::string(prefix) + std::to_string(i), i, 1, 1, 1));
  return players;
}

std::size_t Count(std::string_view text, std::string_view part) {
  std::size_t count = 0;
  // The search goes on one character after a hit, so overlapping hits count too.
  for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1))
    ++count;
  return count;
}

// Runs the command twice, the second start a random 0 to 80 ms after the
// first, and answers both runs.
std::pair<ProgramRun, ProgramRun> Overlapping(const GameDir& game, const std::string& command,
                                              std::mt19937& random) {
  // Both runs are started before either is waited for; finishing the first one here would leave
  // nothing to overlap.
  StartedRun first = StartKarntool(game, {command});
  std::this_thread::sleep_for(std::chrono::milliseconds(random() % 81));
  StartedRun second = StartKarntool(game, {command});
  ProgramRun a = FinishRun(first, kRunBound);
  ProgramRun b = FinishRun(second, kRunBound);
  return {a, b};
}

class OverlappingRuns : public ::testing::Test {
 protected:
  void SetUp() override {
    // The seed is printed and recorded because mt19937 gives the same gaps for the same seed, so a
    // failing series can be started again with it. The timing of the processes themselves still
    // varies.
    unsigned seed = std::random_device{}();
    random_.seed(seed);
    RecordProperty("seed", std::to_string(seed));
    std::printf("random start gaps from seed %u\n", seed);
  }
  std::mt19937 random_;
};

TEST_F(OverlappingRuns, TwoImportsMergeEveryPacketOnceAndAppendEveryMessageOnce) {
  const std::vector<CharacterRecord> fromAa = Players("Aa", 3), fromCc = Players("Cc", 2);
  for (int round = 0; round < kRounds; ++round) {
    GameDir game("LG", "BB");
    game.SetNodelist(kLeagueNodes);
    // Both senders already have records here, two of AA and one of CC. Their packets replace
    // these, so 3 + 2 = 5 records must remain and none of the old ones.
    std::vector<CharacterRecord> old = Players("OldAa", 2);
    old.push_back(Character("OldCc", 1, 1, 1, 1));
    old[0].SetHomeNodeId("AA");
    old[1].SetHomeNodeId("AA");
    old[2].SetHomeNodeId("CC");
    game.SetLeague(old);
    game.Write("inbound/KVLGAABB.000", LeaguePacket(fromAa));
    game.Write("inbound/KVLGCCBB.000", LeaguePacket(fromCc));
    // The extensions run from 100 to 119 so that name order is also value order; the check that
    // mail record i holds value i depends on it.
    for (int i = 0; i < 20; ++i)
      game.Write("inbound/KVLGAABB." + std::to_string(100 + i), MailPacket(i));

    auto [a, b] = Overlapping(game, "/IBBSIMPORT", random_);
    // Puts the output of both runs into the message of a check that fails later in this round.
    SCOPED_TRACE("round " + std::to_string(round) + ":\n" + a.output + "---\n" + b.output);
    EXPECT_EQ(a.exitCode, 0);
    EXPECT_EQ(b.exitCode, 0);
    // 2 league packets and 20 mail packets make 22. The sum is over both outputs, because the
    // second run may find some or none of them left.
    EXPECT_EQ(Count(a.output + b.output, "Importing Packet"), 22u);
    EXPECT_EQ(Count(a.output + b.output, "\" Done\n"), 22u);

    std::vector<CharacterRecord> league = game.League();
    ASSERT_EQ(league.size(), 5u);
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(league[i].Alias(), fromAa[i].Alias());
      EXPECT_EQ(league[i].HomeNodeId(), "AA");
    }
    for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(league[3 + i].Alias(), fromCc[i].Alias());
    Bytes mail = game.Read("mail.bbs");
    // A lost message would make the file shorter than 2080 bytes and a doubled one longer; the
    // loop below then checks the order.
    ASSERT_EQ(mail.size(), 20u * 104);
    for (std::size_t i = 0; i < 20; ++i)
      EXPECT_EQ(MailValue(mail, i), static_cast<std::int32_t>(i));
    EXPECT_TRUE(Names(game.dir() / "inbound").empty());
    // The exact listing also shows that no temporary file stayed beside league.dat.
    EXPECT_EQ(Names(game.dir() / "data"), (std::vector<std::string>{"league.dat"}));
    EXPECT_FALSE(game.Exists("KARNVELD.HLT"));
  }
}

// The subject of a stored message: a NUL-terminated text at offset 72.
std::string Subject(const Bytes& message) {
  // The field is 72 bytes long, so a subject that fills it ends at offset 144 without a NUL. The
  // message has to reach its NUL or that offset, as the loop does not look at its size.
  std::string subject;
  for (std::size_t at = 72; at < 144 && message[at] != 0; ++at)
    subject += static_cast<char>(message[at]);
  return subject;
}

TEST_F(OverlappingRuns, TwoExportsAttachEveryPacketByExactlyOneMessage) {
  for (int round = 0; round < kRounds; ++round) {
    GameDir game("LG", "BB");
    game.SetNodelist(kLeagueNodes);
    game.SetPlayers(Players("Hero", 4));

    auto [a, b] = Overlapping(game, "/IBBSEXPORT", random_);
    SCOPED_TRACE("round " + std::to_string(round) + ":\n" + a.output + "---\n" + b.output);
    EXPECT_EQ(a.exitCode, 0);
    EXPECT_EQ(b.exitCode, 0);
    std::vector<std::string> packets = Names(game.dir() / "outbound");
    // The run that comes second finds extension 000 taken for both destinations and goes on to
    // 001. BB is the sender and gets no packet.
    EXPECT_EQ(packets, (std::vector<std::string>{"KVLGBBAA.000", "KVLGBBAA.001", "KVLGBBCC.000",
                                                 "KVLGBBCC.001"}));
    // A multiset keeps duplicates, so a packet attached by two messages makes the comparison fail;
    // a set would hide it.
    std::multiset<std::string> subjects;
    for (const std::string& message : Names(game.dir() / "netmail"))
      subjects.insert(Subject(game.Read("netmail/" + message)));
    std::multiset<std::string> expected;
    for (const std::string& packet : packets) expected.insert(game.root() + "/outbound/" + packet);
    EXPECT_EQ(subjects, expected);
    for (const std::string& packet : packets)
      EXPECT_EQ(game.Read("outbound/" + packet), LeaguePacket(Players("Hero", 4)));
  }
}

TEST_F(OverlappingRuns, TwoRebuildsLeaveWholeBulletinsAndNoHalfWrittenOnes) {
  GameDir game("LG", "BB");
  game.SetNodelist(kLeagueNodes);
  std::vector<CharacterRecord> league = Players("Hero", 3000);
  for (CharacterRecord& record : league) record.SetHomeNodeId("AA");
  game.SetLeague(league);
  // One run on its own makes the reference bulletins. The league does not change afterwards, so
  // later rebuilds have to reproduce the same bytes.
  ASSERT_EQ(game.Run({"/IBBSSCORES"}).exitCode, 0);
  const Bytes ansi = game.Read("screens/lscores.ans"), plain = game.Read("screens/lscores.asc");
  for (int round = 0; round < kRounds; ++round) {
    auto [a, b] = Overlapping(game, "/IBBSSCORES", random_);
    SCOPED_TRACE("round " + std::to_string(round) + ":\n" + a.output + "---\n" + b.output);
    EXPECT_EQ(a.output, "Update League Score Files Done\n" + std::string(kClosingBanner));
    // The run that had to wait still does its own rebuild and prints nothing about the wait.
    EXPECT_EQ(b.output, a.output);
    EXPECT_EQ(game.Read("screens/lscores.ans"), ansi);
    EXPECT_EQ(game.Read("screens/lscores.asc"), plain);
    // An exact listing, so a temporary file left by either run fails the round.
    EXPECT_EQ(Names(game.dir() / "screens"),
              (std::vector<std::string>{"lscores.ans", "lscores.asc", "lscores.html"}));
  }
}

TEST(RunLock, ARunThatCannotHaveTheLockInTimeNamesItsHolderAndDoesNothing) {
  GameDir game("LG", "BB");
  game.SetNodelist(kLeagueNodes);
  Bytes packet = LeaguePacket(Players("Aa", 1));
  game.Write("inbound/KVLGAABB.000", packet);
  // The test process takes the lock, which is why the message below must name getpid(). With a
  // wait of 0 ms the lock is had at once or not at all, and without it the runs below would simply
  // do their work.
  RunLockAttempt held = RunLock::Acquire(game.root() + "/karntool.lck", 0ms);
  ASSERT_TRUE(held.lock);

  for (std::string command : {"/IBBSIMPORT", "/IBBSEXPORT", "/IBBSSCORES"}) {
    ProgramRun run = FinishRun(StartKarntool(game, {command}, "1"), kRunBound);
    EXPECT_EQ(run.exitCode, 1) << command;
    EXPECT_EQ(run.output, "Another karntool run (process " + std::to_string(getpid()) + ") holds " +
                              game.root() + "/karntool.lck; this run does nothing\n")
        << command;
  }
  // None of the three commands may have left a trace: the packet is unread, and there is no league
  // file, marker or outbound packet.
  EXPECT_EQ(game.Read("inbound/KVLGAABB.000"), packet);
  EXPECT_FALSE(game.Exists("data/league.dat"));
  EXPECT_FALSE(game.Exists("KARNVELD.HLT"));
  EXPECT_TRUE(Names(game.dir() / "outbound").empty());

  // The editor's lock is another file: a karntool run never waits for it.
  held.lock.reset();
  RunLockAttempt editor = RunLock::Acquire(game.root() + "/karnedit.lck", 0ms);
  ASSERT_TRUE(editor.lock);
  // Works only because the karntool lock was released above; the same import ended with status 1
  // while it was held.
  ProgramRun run = FinishRun(StartKarntool(game, {"/IBBSIMPORT"}, "0"), kRunBound);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_FALSE(game.Exists("inbound/KVLGAABB.000"));
}

TEST(Leftovers, WhatKilledRunsLeftIsRemovedWithALineAndNothingElse) {
  GameDir game("LG", "BB");
  game.SetNodelist(kLeagueNodes);
  // The temporary files consist of a dot, the final name, ".new-" and six letters or digits. The
  // netmail one has eight upper-case hexadecimal digits before ".TMP", and the last name is the
  // import's marker.
  const std::vector<std::string> leftovers = {"data/.league.dat.new-a1B2c3",
                                              "screens/.lscores.ans.new-Zx9Yw8",
                                              "screens/.lscores.asc.new-000000",
                                              "screens/.lscores.html.new-Kq7Pz0",
                                              "outbound/.KVLGBBAA.003.new-q1w2e3",
                                              "netmail/0A1B2C3D.TMP",
                                              "KARNVELD.HLT"};
  // Files that only look alike are someone else's.
  const std::vector<std::string> others = {"data/.prec.dat.new-a1B2c3",
                                           "data/.league.dat.old-a1B2c3",
                                           "screens/.lscores.ans.new-",
                                           "netmail/README.TMP",
                                           "netmail/0a1b2c3d.TMP",
                                           "outbound/KVLGBBAA.003",
                                           "inbound/.KVLGAABB.000.new-abcdef"};
  for (const auto& name : leftovers) game.Write(name, "left");
  // Each name misses the pattern in one respect: another data file, "old" for "new", no suffix, no
  // hexadecimal name, lower-case digits, a finished packet, and a directory that is not swept.
  for (const auto& name : others) game.Write(name, "kept");

  // A bulletin rebuild is enough to clear the outbound and netmail directories too, so the sweep
  // does not depend on the command.
  ProgramRun run = game.Run({"/IBBSSCORES"});
  EXPECT_EQ(run.exitCode, 0);
  for (const auto& name : leftovers) {
    EXPECT_FALSE(game.Exists(name)) << name;
    // The marker is reported by its bare name, the other files by their full path.
    std::string shown = name == "KARNVELD.HLT" ? name : game.root() + "/" + name;
    EXPECT_EQ(Count(run.output,
                    "Removed " + shown + ", left behind by a karntool run that was stopped\n"),
              1u)
        << run.output;
  }
  for (const auto& name : others) EXPECT_EQ(TextOf(game.Read(name)), "kept") << name;
  // The loop found one line for each leftover; an equal total means that no further removal was
  // reported.
  EXPECT_EQ(Count(run.output, "Removed "), leftovers.size());
}

// Starts an import of a large league and kills it with SIGKILL once its new
// league file is on disk but not yet complete; false when it ended first.
bool KillImportWhileMerging(const GameDir& game, std::uintmax_t completeSize) {
  // Polls the data directory while the import runs and sends the signal as soon as the new file
  // has a size between nothing and complete. SIGKILL cannot be caught, so karntool gets no chance
  // to tidy up.
  StartedRun started = StartKarntool(game, {"/IBBSIMPORT"});
  bool killed = false;
  auto deadline = std::chrono::steady_clock::now() + kRunBound;
  while (!killed && std::chrono::steady_clock::now() < deadline) {
    // The import has ended before it could be caught. killed is still false here, so the function
    // answers false and the caller may try again.
    if (waitpid(started.pid, nullptr, WNOHANG) == started.pid) break;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(game.dir() / "data", ignored)) {
      if (!entry.path().filename().string().starts_with(".league.dat.new-")) continue;
      std::uintmax_t size = entry.file_size(ignored);
      // Size 0 means created but not yet written, and completeSize or more means that the merge is
      // through. An error means the file went away between the listing and this call, for example
      // because it was renamed.
      if (ignored || size == 0 || size >= completeSize) continue;
      kill(started.pid, SIGKILL);
      killed = true;
    }
  }
  ProgramRun ended = FinishRun(started, kRunBound);
  // killed says only that a signal was sent. The recorded signal confirms that the process died of
  // it and had not ended on its own just before.
  return killed && ended.signal == SIGKILL;
}

TEST(Leftovers, AnImportKilledInTheMiddleIsSweptAndFinishedByTheNextRun) {
  GameDir game("LG", "BB");
  game.SetNodelist(kLeagueNodes);
  // A large old league keeps the new file incomplete for longer. All of it belongs to CC, so a
  // packet from AA replaces nothing and the complete size is simply the old size plus the new
  // records.
  std::vector<CharacterRecord> old = Players("Old", 40000);
  for (CharacterRecord& record : old) record.SetHomeNodeId("CC");
  const std::vector<CharacterRecord> fromAa = Players("Aa", 5);
  const Bytes oldBytes = JoinedBytes(old);
  bool caught = false;
  for (int attempt = 0; attempt < 5 && !caught; ++attempt) {
    // Both files are written anew for each attempt, because an import that ran to its end has
    // changed the league file and removed the packet.
    game.Write("data/league.dat", oldBytes);
    game.Write("inbound/KVLGAABB.000", LeaguePacket(fromAa));
    // Five added records of 708 bytes make the complete file 3540 bytes longer than the old one.
    caught = KillImportWhileMerging(game, oldBytes.size() + 5 * 708);
  }
  ASSERT_TRUE(caught) << "no import was caught in the middle of its merge";
  ASSERT_TRUE(game.Exists("KARNVELD.HLT"));
  // The merge writes to a separate file, so the league file still has its old bytes after the
  // kill, and the next import can start from them.
  EXPECT_EQ(game.Read("data/league.dat"), oldBytes);

  ProgramRun next = game.Run({"/IBBSIMPORT"});
  EXPECT_EQ(next.exitCode, 0);
  EXPECT_NE(next.output.find("Removed " + game.root() + "/data/.league.dat.new-"),
            std::string::npos)
      << next.output;
  EXPECT_NE(
      next.output.find("Removed KARNVELD.HLT, left behind by a karntool run that was stopped\n"),
      std::string::npos);
  // The packet outlived the killed run, so this run can merge it from the start.
  EXPECT_NE(next.output.find("KVLGAABB.000\" Done\n"), std::string::npos) << next.output;
  std::vector<CharacterRecord> league = game.League();
  ASSERT_EQ(league.size(), old.size() + fromAa.size());
  // Merged records follow the kept ones, so the last record is the packet's last player.
  EXPECT_EQ(league.back().Alias(), fromAa.back().Alias());
  EXPECT_EQ(Names(game.dir() / "data"), (std::vector<std::string>{"league.dat"}));
  EXPECT_FALSE(game.Exists("KARNVELD.HLT"));
  EXPECT_FALSE(game.Exists("inbound/KVLGAABB.000"));
}

}  // namespace
}  // namespace kv::test
