// A league exchange through the FidoNet software sysops run on Linux. Three
// BBSes AA, BB and CC of league LG, each with its own game directory, its
// crashmail tosser and its binkd mailer on a loopback port, exchange their
// players twice, the second time after the players changed. The nodelist
// also lists DD, a BBS that none of them has a mail link to yet: its
// packets must stay in outbound/.
//
// Every step runs one real program, bounded in time and ended by its process
// id, and prints one line saying what it did. A failing step shows the
// program's output and the tail of the log it wrote.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "common/character_record.h"
#include "tests/fidonet/bounded_process.h"
#include "tests/fidonet/league_bbs.h"
#include "tests/fidonet/loopback.h"
#include "tests/fidonet/mail_configs.h"
#include "tests/support/golden.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto kRunDeadline = 60s;  // generous: sanitizer builds start slowly
constexpr auto kListenDeadline = 10s;
constexpr std::size_t kSubjectCapacity = 71;

const std::string kLeagueId = "LG";
// The league's nodelist. The first three BBSes are linked by mail; DD is not.
const std::vector<LeagueMember> kNodelist = {{"AA", "99:100/1", "Northmarch"},
                                             {"BB", "99:100/2", "Southfen"},
                                             {"CC", "99:100/3", "Eastreach"},
                                             {"DD", "99:100/4", "Westmoor"}};
constexpr std::size_t kLinkedCount = 3;
const std::string kUnlinked = "DD";

// A player and the scores the bulletins must show for it.
struct Player {
  std::string alias;
  int thief, magic, priest, warrior;
  int brands = 0;
  bool marked = false;  // KarnveldStatus
};

// One field per class holds the class score (the stats stay zero).
CharacterRecord RecordOf(const Player& player) {
  CharacterRecord record;
  record.SetAlias(player.alias);
  record.SetIsAlive(true);
  record.SetHideInShadow(static_cast<std::uint16_t>(player.thief));
  record.SetBaseMagic(static_cast<std::uint8_t>(player.magic));
  record.SetBasePrayer(static_cast<std::uint8_t>(player.priest));
  record.SetSlashing(static_cast<std::uint8_t>(player.warrior));
  record.SetKarnveldStatus(player.marked);
  for (int brand = 0; brand < player.brands; ++brand)
    record.SetBrand(static_cast<Brand>(brand), true);
  return record;
}

std::vector<std::uint8_t> RecordBytes(const std::vector<Player>& players,
                                      const std::string& homeNodeId = "") {
  std::vector<std::uint8_t> bytes;
  for (const Player& player : players) {
    CharacterRecord record = RecordOf(player);
    if (!homeNodeId.empty()) record.SetHomeNodeId(homeNodeId);
    bytes.insert(bytes.end(), record.Bytes().begin(), record.Bytes().end());
  }
  return bytes;
}

std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  std::string text = ReadText(path);
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

// The players of every BBS in one round, and the order in which each BBS's
// bulletin must rank the others' players.
struct RoundPlan {
  std::map<std::string, std::vector<Player>> players;
  std::map<std::string, std::vector<std::string>> ranking;
};

const RoundPlan kFirstRound = {{{"AA", {{"AMBER", 40, 30, 20, 10}, {"ASH", 5, 5, 5, 5, 0, true}}},
                                {"BB", {{"BRAN", 50, 20, 20, 10}, {"BIRCH", 60, 60, 60, 60, 2}}},
                                {"CC", {{"CEDAR", 25, 25, 25, 25}, {"COAL", 0, 0, 0, 0}}}},
                               {{"AA", {"BIRCH", "CEDAR", "BRAN", "COAL"}},
                                {"BB", {"CEDAR", "AMBER", "ASH", "COAL"}},
                                {"CC", {"BIRCH", "BRAN", "AMBER", "ASH"}}}};

// AA's players grew and ASH left, BIRCH won a third brand, COAL left CC.
const RoundPlan kSecondRound = {{{"AA", {{"AMBER", 90, 80, 70, 60}, {"ALDER", 10, 10, 10, 10}}},
                                 {"BB", {{"BRAN", 50, 20, 20, 10}, {"BIRCH", 60, 60, 60, 60, 3}}},
                                 {"CC", {{"CEDAR", 30, 30, 30, 30}}}},
                                {{"AA", {"BIRCH", "CEDAR", "BRAN"}},
                                 {"BB", {"AMBER", "CEDAR", "ALDER"}},
                                 {"CC", {"AMBER", "BIRCH", "BRAN", "ALDER"}}}};

std::string RandomPassword() {
  std::random_device random;
  char text[17];
  std::snprintf(text, sizeof text, "%08x%08x", random(), random());
  return text;
}

// The BinkleyTerm-style outbound name of a node of the league's zone:
// net and node as four hex digits each.
std::string FlowFileName(const std::string& address, const char* extension) {
  unsigned zone = 0, net = 0, node = 0;
  std::sscanf(address.c_str(), "%u:%u/%u", &zone, &net, &node);
  char name[32];
  std::snprintf(name, sizeof name, "%04x%04x.%s", net, node, extension);
  return name;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : text) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else if (c != '\r') {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// One line per step: "round 1  AA  crashmail TOSS SCAN  exit 0 after 0.1 s: ...";
// round 0 is the set-up.
void Say(int round, const std::string& who, const std::string& step, const std::string& result) {
  std::string stage = round == 0 ? "set-up " : "round " + std::to_string(round);
  std::printf("%s  %-2s  %-24s %s\n", stage.c_str(), who.c_str(), step.c_str(), result.c_str());
  std::fflush(stdout);
}

class LeagueExchangeThroughFidonet : public ::testing::Test {
 protected:
  void SetUp() override {
    programs_.karntool = ProgramPath("karntool");
    programs_.clean = std::string(KARNVELD_SOURCE_DIR) + "/contrib/karnveld-outbound-clean";
    programs_.crashmail = FindInstalledProgram("crashmail");
    programs_.binkd = FindInstalledProgram("binkd");
    ASSERT_FALSE(programs_.crashmail.empty() || programs_.binkd.empty())
        << "crashmail or binkd is not installed: this test runs the Debian packages "
           "crashmail and binkd, which scripts/install-deps installs";

    root_ = fs::canonical(temp_.path()).string();
    std::vector<int> ports = FreeLoopbackPorts(static_cast<int>(kLinkedCount));
    ASSERT_EQ(ports.size(), kLinkedCount) << "no free TCP ports on 127.0.0.1";
    std::map<std::pair<std::size_t, std::size_t>, std::string> passwords;
    for (std::size_t a = 0; a < kLinkedCount; ++a) {
      for (std::size_t b = a + 1; b < kLinkedCount; ++b) passwords[{a, b}] = RandomPassword();
    }
    for (std::size_t i = 0; i < kLinkedCount; ++i) {
      const LeagueMember& member = kNodelist[i];
      std::string bbsRoot = root_ + "/" + member.id;
      MailNode mail{member.id, member.address, bbsRoot + "/ftn", "127.0.0.1", ports[i], {}};
      for (std::size_t j = 0; j < kLinkedCount; ++j) {
        if (j == i) continue;
        mail.peers.push_back({kNodelist[j].address, "127.0.0.1:" + std::to_string(ports[j]),
                              passwords[{std::min(i, j), std::max(i, j)}]});
      }
      bbses_.push_back(std::make_unique<LeagueBbs>(bbsRoot, kLeagueId, kNodelist, mail));
      const LeagueBbs& bbs = *bbses_.back();
      std::size_t subject = bbs.PacketDir().size() + std::string("/KVLGAABB.000").size();
      ASSERT_LE(subject, kSubjectCapacity)
          << "the packets' paths below " << root_ << " are longer than a message subject "
          << "holds; set TMPDIR to a shorter directory";
      Say(0, member.id, "directories and configs",
          member.address + ", binkd on 127.0.0.1:" + std::to_string(ports[i]) + ", game in " +
              bbs.GameDir());
    }
  }

  std::vector<std::string> LinkedPeersOf(const LeagueBbs& bbs) const {
    std::vector<std::string> peers;
    for (std::size_t i = 0; i < kLinkedCount; ++i) {
      if (kNodelist[i].id != bbs.Id()) peers.push_back(kNodelist[i].id);
    }
    return peers;
  }

  // outbound/ after the export of a round: a fresh .000 packet for every
  // linked BBS (the clean-up freed the number again) and every packet for
  // DD made so far, since none of them could be sent.
  std::vector<std::string> PacketsAfterExport(int round, const LeagueBbs& bbs) const {
    std::vector<std::string> names;
    for (const std::string& peer : LinkedPeersOf(bbs))
      names.push_back(PacketName(bbs.Id(), peer, 0));
    for (int number = 0; number < round; ++number)
      names.push_back(PacketName(bbs.Id(), kUnlinked, number));
    std::sort(names.begin(), names.end());
    return names;
  }

  static std::string PacketName(const std::string& from, const std::string& to, int number) {
    char extension[16];
    std::snprintf(extension, sizeof extension, ".%03d", number);
    return "KV" + kLeagueId + from + to + extension;
  }

  void Export(int round, const LeagueBbs& bbs) {
    std::string out = bbs.OutputFile("round" + std::to_string(round) + "-export");
    ProcessEnd end =
        RunBounded(programs_.karntool, {"/IBBSEXPORT"}, bbs.GameDir(), out, kRunDeadline);
    std::vector<std::string> packets = FileNames(bbs.PacketDir());
    std::vector<std::string> messages = FileNames(bbs.Mail().NetmailDir());
    Say(round, bbs.Id(), "karntool /IBBSEXPORT",
        end.Describe() + ": outbound/ " + Joined(packets) + "; netmail/ " + Joined(messages));
    ASSERT_TRUE(end.Succeeded()) << ReadText(out);
    EXPECT_EQ(packets, PacketsAfterExport(round, bbs)) << ReadText(out);
    // One message per packet, numbered from 2 in the emptied directory, with
    // lower-case names: crashmail opens no other.
    EXPECT_EQ(messages, (std::vector<std::string>{"2.msg", "3.msg", "4.msg"})) << ReadText(out);
  }

  void Toss(int round, const LeagueBbs& bbs) {
    const MailNode& mail = bbs.Mail();
    auto netmailPackets = static_cast<long>(FileNamesEndingIn(mail.InboundDir(), ".pkt").size());
    std::string out = bbs.OutputFile("round" + std::to_string(round) + "-crashmail");
    ProcessEnd end =
        RunBounded(programs_.crashmail, {"SETTINGS", bbs.CrashmailPrefsPath(), "TOSS", "SCAN"},
                   mail.spoolDir, out, kRunDeadline);
    std::string why = ReadText(out) + Tail(mail.LogDir() + "/crashmail.log");
    std::vector<std::string> left = FileNames(mail.NetmailDir());
    std::vector<std::string> queued;
    for (std::size_t i = 0; i < kLinkedCount; ++i) {
      const std::string& address = kNodelist[i].address;
      if (address == mail.address) continue;
      std::string flow = ReadText(mail.MailerOutbound() + "/" + FlowFileName(address, "dlo"));
      std::string packet = PacketName(bbs.Id(), kNodelist[i].id, 0);
      // crashmail sends a copy from its own outbound, to be deleted once sent.
      std::string copy = mail.MailerOutbound() + "/" + packet;
      EXPECT_TRUE(Contains(flow, "^" + copy)) << "flow file for " << address << ":\n"
                                              << flow << why;
      EXPECT_EQ(ReadBytes(copy), ReadBytes(bbs.PacketDir() + "/" + packet)) << why;
      queued.push_back(packet + " for " + address);
    }
    // The message to DD, which has no route, lands in the BAD area.
    std::string unlinkedAddress = kNodelist[kLinkedCount].address;
    std::size_t bad = 0;
    for (const std::string& name : FileNamesEndingIn(mail.BadDir(), ".msg")) {
      if (Contains(ReadText(mail.BadDir() + "/" + name), "DEST:" + unlinkedAddress + ".0")) ++bad;
    }
    long tossed =
        netmailPackets - static_cast<long>(FileNamesEndingIn(mail.InboundDir(), ".pkt").size());
    Say(round, bbs.Id(), "crashmail TOSS SCAN",
        end.Describe() + ": netmail/ " + Joined(left, "empty") + "; queued " + Joined(queued) +
            "; bad/ holds " + std::to_string(bad) + " for " + unlinkedAddress + "; tossed " +
            std::to_string(tossed) + " netmail packets");
    ASSERT_TRUE(end.Succeeded()) << why;
    EXPECT_TRUE(left.empty()) << "every message is exported and killed (ALLOWKILLSENT)\n" << why;
    EXPECT_EQ(bad, static_cast<std::size_t>(round)) << why;
    EXPECT_TRUE(FileNamesEndingIn(mail.InboundDir(), ".pkt").empty())
        << "the netmail packets of the last round are tossed\n"
        << why;
  }

  void Clean(int round, const LeagueBbs& bbs) {
    std::string out = bbs.OutputFile("round" + std::to_string(round) + "-clean");
    ProcessEnd end = RunBounded(programs_.clean, {bbs.Mail().MailerOutbound()}, bbs.GameDir(), out,
                                kRunDeadline);
    std::string output = ReadText(out);
    std::vector<std::string> deleted, kept;
    for (const std::string& line : Lines(output)) {
      std::string name = line.substr(line.find(' ') + 1, 12);
      if (line.starts_with("deleted ")) deleted.push_back(name);
      if (line.starts_with("kept ")) kept.push_back(name);
    }
    Say(round, bbs.Id(), "karnveld-outbound-clean",
        end.Describe() + ": deleted " + Joined(deleted) + "; kept " + Joined(kept));
    ASSERT_TRUE(end.Succeeded()) << output;
    std::vector<std::string> expectedKept;
    for (int number = 0; number < round; ++number)
      expectedKept.push_back(PacketName(bbs.Id(), kUnlinked, number));
    EXPECT_EQ(FileNames(bbs.PacketDir()), expectedKept)
        << "only the packets that crashmail could not hand over stay\n"
        << output;
    EXPECT_EQ(kept, expectedKept) << output;
  }

  void Deliver(int round) {
    std::vector<std::unique_ptr<BoundedProcess>> listeners;
    std::string ports;
    for (const auto& bbs : bbses_) {
      listeners.push_back(std::make_unique<BoundedProcess>());
      ASSERT_TRUE(listeners.back()->Start(
          programs_.binkd, {"-s", bbs->BinkdConfigPath()}, bbs->Mail().spoolDir,
          bbs->OutputFile("round" + std::to_string(round) + "-binkd-listener")));
      ports += (ports.empty() ? "" : ", ") + bbs->Id() +
               " 127.0.0.1:" + std::to_string(bbs->Mail().port);
    }
    auto until = std::chrono::steady_clock::now() + kListenDeadline;
    for (std::size_t i = 0; i < bbses_.size(); ++i) {
      while (!ListeningOnLoopback(bbses_[i]->Mail().port) && listeners[i]->Running() &&
             std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(20ms);
      }
      ASSERT_TRUE(ListeningOnLoopback(bbses_[i]->Mail().port))
          << bbses_[i]->Id() << "'s binkd -s does not listen: " << listeners[i]->Stop().Describe()
          << "\n"
          << Tail(bbses_[i]->Mail().LogDir() + "/binkd.log");
    }
    Say(round, "", "binkd -s", "listening: " + ports);

    for (const auto& bbs : bbses_) {
      std::string out = bbs->OutputFile("round" + std::to_string(round) + "-binkd-poll");
      ProcessEnd end = RunBounded(programs_.binkd, {"-p", bbs->BinkdConfigPath()},
                                  bbs->Mail().spoolDir, out, kRunDeadline);
      Say(round, bbs->Id(), "binkd -p", end.Describe());
      ASSERT_TRUE(end.Succeeded()) << ReadText(out) << Tail(bbs->Mail().LogDir() + "/binkd.log");
    }
    for (std::size_t i = 0; i < bbses_.size(); ++i) {
      EXPECT_TRUE(listeners[i]->Running()) << bbses_[i]->Id() << "'s binkd -s ended early";
      listeners[i]->Stop();
    }

    for (const auto& bbs : bbses_) {
      const MailNode& mail = bbs->Mail();
      std::vector<std::string> arrived = FileNamesEndingIn(mail.InboundDir(), ".000");
      std::vector<std::string> queue = FileNames(mail.MailerOutbound());
      Say(round, bbs->Id(), "delivered",
          "inbound/ " + Joined(arrived) + " and " +
              std::to_string(FileNamesEndingIn(mail.InboundDir(), ".pkt").size()) +
              " netmail packets; outb/ " + Joined(queue, "empty"));
      std::string why = Tail(mail.LogDir() + "/binkd.log");
      EXPECT_TRUE(queue.empty()) << "everything queued was sent\n" << why;
      std::vector<std::string> expected;
      for (const std::string& peer : LinkedPeersOf(*bbs)) {
        std::string name = PacketName(peer, bbs->Id(), 0);
        expected.push_back(name);
        std::vector<std::uint8_t> packet{2};
        std::vector<std::uint8_t> body = RecordBytes(plan_->players.at(peer));
        packet.insert(packet.end(), body.begin(), body.end());
        EXPECT_EQ(ReadBytes(mail.InboundDir() + "/" + name), packet) << name << "\n" << why;
      }
      EXPECT_EQ(arrived, expected) << why;
      EXPECT_TRUE(FileNames(mail.InsecureDir()).empty()) << why;
    }
  }

  void Import(int round, const LeagueBbs& bbs) {
    std::string out = bbs.OutputFile("round" + std::to_string(round) + "-import");
    ProcessEnd end =
        RunBounded(programs_.karntool, {"/IBBSIMPORT"}, bbs.GameDir(), out, kRunDeadline);
    std::string output = ReadText(out);
    std::vector<std::string> imported;
    for (const std::string& line : Lines(output)) {
      if (line.starts_with("Importing Packet "))
        imported.push_back(line.substr(line.rfind('/') + 1, 12));
    }
    bool rebuilt = Contains(output, "Update League Score Files Done\n");
    Say(round, bbs.Id(), "karntool /IBBSIMPORT",
        end.Describe() + ": imported " + Joined(imported) +
            (rebuilt ? "; bulletins rebuilt" : "; bulletins NOT rebuilt"));
    ASSERT_TRUE(end.Succeeded()) << output;
    EXPECT_EQ(imported.size(), kLinkedCount - 1) << output;
    EXPECT_TRUE(rebuilt) << output;
    EXPECT_TRUE(FileNamesEndingIn(bbs.Mail().InboundDir(), ".000").empty()) << output;
  }

  // The league file holds the others' players of this round, in the order
  // their packets were imported (by name: sender AA before BB before CC),
  // each with its home BBS; the bulletins rank them.
  void CheckStandings(int round, const LeagueBbs& bbs) {
    std::vector<std::uint8_t> expected;
    for (const std::string& peer : LinkedPeersOf(bbs)) {
      const std::vector<Player>& players = plan_->players.at(peer);
      std::vector<std::uint8_t> records = RecordBytes(players, peer);
      expected.insert(expected.end(), records.begin(), records.end());
    }
    std::vector<std::uint8_t> league = ReadBytes(bbs.GameDir() + "/data/league.dat");
    std::string held;
    for (std::size_t at = 0; at + 708 <= league.size(); at += 708) {
      CharacterRecord record(std::span<const std::uint8_t>(league).subspan(at).first<708>());
      held += (held.empty() ? "" : ", ") + record.Alias() + " of " + record.HomeNodeId();
    }
    Say(round, bbs.Id(), "data/league.dat", held.empty() ? "empty" : held);
    EXPECT_EQ(league, expected) << "the league file of " << bbs.Id();

    std::string plain = ReadText(bbs.GameDir() + "/screens/lscores.asc");
    // Rows follow the four header lines: marker, alias in 18 columns, ...
    std::string ranked;
    std::vector<std::string> lines = Lines(plain);
    for (std::size_t i = 4; i < lines.size(); ++i) {
      std::string alias = lines[i].substr(std::min<std::size_t>(3, lines[i].size()), 18);
      if (!ranked.empty()) ranked += ' ';
      ranked += alias.substr(0, alias.find(' '));
    }
    Say(round, bbs.Id(), "screens/lscores.asc", "ranks " + (ranked.empty() ? "nobody" : ranked));
    std::string planned;
    for (const std::string& alias : plan_->ranking.at(bbs.Id()))
      planned += (planned.empty() ? "" : " ") + alias;
    EXPECT_EQ(ranked, planned) << bbs.Id();
    // The first round's players are those of karntool's own exchange test,
    // whose golden bulletins it shares.
    std::string golden = "exchange/round" + std::to_string(round) + "/" + bbs.Id();
    EXPECT_TRUE(MatchesGolden(golden + ".lscores.asc", plain));
    EXPECT_TRUE(
        MatchesGolden(golden + ".lscores.ans", ReadText(bbs.GameDir() + "/screens/lscores.ans")));
  }

  // One round as the sysops' schedulers run it: every BBS exports, tosses
  // and cleans up; the mailers deliver; every BBS imports.
  void PlayRound(int round, const RoundPlan& plan) {
    plan_ = &plan;
    for (const auto& bbs : bbses_) {
      std::vector<CharacterRecord> records;
      for (const Player& player : plan.players.at(bbs->Id())) records.push_back(RecordOf(player));
      bbs->SetPlayers(records);
    }
    for (const auto& bbs : bbses_) ASSERT_NO_FATAL_FAILURE(Export(round, *bbs));
    for (const auto& bbs : bbses_) ASSERT_NO_FATAL_FAILURE(Toss(round, *bbs));
    for (const auto& bbs : bbses_) ASSERT_NO_FATAL_FAILURE(Clean(round, *bbs));
    ASSERT_NO_FATAL_FAILURE(Deliver(round));
    for (const auto& bbs : bbses_) ASSERT_NO_FATAL_FAILURE(Import(round, *bbs));
    for (const auto& bbs : bbses_) CheckStandings(round, *bbs);
  }

  struct {
    std::string karntool, crashmail, binkd, clean;
  } programs_;
  TempDir temp_;
  std::string root_;
  std::vector<std::unique_ptr<LeagueBbs>> bbses_;
  const RoundPlan* plan_ = nullptr;
};

TEST_F(LeagueExchangeThroughFidonet, TwoRoundsReachEveryLeagueFileAndBulletin) {
  ASSERT_NO_FATAL_FAILURE(PlayRound(1, kFirstRound));
  ASSERT_NO_FATAL_FAILURE(PlayRound(2, kSecondRound));
}

}  // namespace
}  // namespace kv::test
