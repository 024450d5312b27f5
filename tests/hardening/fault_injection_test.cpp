// Every program that rewrites or appends a file, with the write failing
// part way (a file size limit in the child): afterwards the old file is
// intact, an append is whole or absent, no torn new file is left behind,
// the program has said so in a message line, and it ended with its exit
// code. (The editor's saves need a terminal; its command tests inject the
// same faults at the library level.)
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "tests/hardening/hardening_fixture.h"
#include "tests/hardening/save_fixtures.h"
#include "tests/support/run_program.h"

namespace kv::test {
namespace {

struct FaultCase {
  std::string name;
  std::string program;
  std::vector<std::string> arguments;
  std::function<void(const GameDir&)> setUp;
  std::uint64_t sizeLimit;
  int exitCode;
  std::string message;              // a part of the message line
  std::vector<std::string> kept;    // files that must keep their old bytes
  std::set<std::string> mayAppear;  // files that may be new or changed
};

void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

// Above the one-byte packet, below a stored netmail message.
constexpr std::uint64_t kNetmailLimit = 100;

const std::vector<FaultCase>& Cases() {
  static const std::vector<FaultCase> cases = {
      {"LorecompCompiledScript",
       "lorecomp",
       {"CAVE.TXT"},
       [](const GameDir& dir) {
         dir.Write("CAVE.TXT", Script(20));
         dir.Write("CAVE.SCR", std::string(256, 'O'));
       },
       2000,
       2,
       "Error: Cannot write",
       {"CAVE.SCR", "CAVE.TXT"},
       {"TEMP.$$$"}},
      {"LorecompLookAheadCopy",
       "lorecomp",
       {"CAVE.TXT"},
       [](const GameDir& dir) {
         dir.Write("CAVE.TXT", Script(20));
         dir.Write("CAVE.SCR", std::string(256, 'O'));
         dir.Write("TEMP.$$$", "an older copy\r\n");
       },
       100,
       2,
       "Error: Cannot write \"TEMP.$$$\"",
       {"CAVE.SCR", "TEMP.$$$"},
       {}},
      {"DatamigrateMainMap",
       "datamigrate",
       {},
       [](const GameDir& dir) {
         Bytes map(576 * 84, 0);
         for (std::size_t cell = 0; cell < 576; ++cell) map[cell * 84 + 4] = 2;
         dir.Write("data/map.dat", map);
       },
       20000,
       0,
       "Error Writing",
       {"data/map.dat"},
       {}},
      {"CfgmigrateSettings",
       "cfgmigrate",
       {},
       [](const GameDir& dir) {
         Bytes early(125, 0);
         PutPString(early, 0, 25, "Old BBS");
         dir.Write("karnveld.cfg", early);
       },
       130,
       1,
       "Could not write karnveld.new: disk full",
       {"karnveld.cfg"},
       {}},
      {"KarntoolLeagueMerge",
       "karntool",
       {"/IBBSIMPORT"},
       [](const GameDir& dir) {
         dir.SetNodelist(kLeagueNodes);
         dir.SetLeague(Characters(50, "CC"));
         dir.Write("inbound/KVLGAABB.000", LeaguePacket(Characters(50, "")));
       },
       40000,
       0,
       "Cannot write",
       {"data/league.dat", "inbound/KVLGAABB.000"},
       {}},
      {"KarntoolMailAppend",
       "karntool",
       {"/IBBSIMPORT"},
       [](const GameDir& dir) {
         dir.SetNodelist(kLeagueNodes);
         dir.Write("mail.bbs", Bytes(10 * 104, 7));
         dir.Write("inbound/KVLGAABB.001", MailPacket("Conan", "Greetings"));
       },
       10 * 104 + 50,
       0,
       "Cannot add the message to",
       {"mail.bbs", "inbound/KVLGAABB.001"},
       {}},
      {"KarntoolExportPacket",
       "karntool",
       {"/IBBSEXPORT"},
       [](const GameDir& dir) {
         dir.SetNodelist({{"AA", "1:2/3", "North"}, {"BB", "1:2/4", "South"}});
         dir.SetPlayers(Characters(10, ""));
       },
       3000,
       0,
       "Fatal Error Creating Packet!",
       {"data/prec.dat"},
       {}},
      {"KarntoolExportNetmail",
       "karntool",
       {"/IBBSEXPORT"},
       [](const GameDir& dir) {
         dir.SetNodelist({{"AA", "1:2/3", "North"}, {"BB", "1:2/4", "South"}});
         dir.Write("data/prec.dat", "");
       },
       kNetmailLimit,
       0,
       "Error Writing Netmail For Packet",
       {"data/prec.dat"},
       // The packet was written whole; only its announcement failed.
       {"outbound/KVLGBBAA.000"}},
      {"KarntoolScoreBulletins",
       "karntool",
       {"/IBBSSCORES"},
       [](const GameDir& dir) {
         dir.SetLeague(Characters(300, "AA"));
         dir.Write("screens/lscores.ans", "old coloured bulletin\r\n");
         dir.Write("screens/lscores.asc", "old plain bulletin\r\n");
         dir.Write("screens/lscores.html", "<p>old scores page</p>\n");
       },
       5000,
       0,
       "Cannot write",
       {"screens/lscores.ans", "screens/lscores.asc", "screens/lscores.html"},
       {}},
  };
  return cases;
}

class FaultInjection : public ::testing::TestWithParam<FaultCase> {};

TEST_P(FaultInjection, OldFilesStayWholeAndTheFailureIsTold) {
  const FaultCase& c = GetParam();
  GameDir dir("LG", "BB");
  c.setUp(dir);
  Snapshot before = TakeSnapshot(dir.dir().path());

  ProgramRun run = RunUnderSizeLimit(ProgramPath(c.program), c.arguments, dir.root(), c.sizeLimit);

  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
  const std::string& told = run.output;
  EXPECT_NE(told.find(c.message), std::string::npos) << told;
  // Where the line gives a reason, it is the true one. (The export's fatal
  // line for a packet is a fixed text.)
  if (c.name != "KarntoolExportPacket") {
    EXPECT_NE(told.find("disk full"), std::string::npos) << told;
  }
  Snapshot after = TakeSnapshot(dir.dir().path());
  for (const std::string& file : c.kept) {
    ASSERT_TRUE(before.contains(file)) << file;
    EXPECT_TRUE(after.contains(file) && after[file] == before[file]) << file << " changed";
  }
  for (const auto& [file, bytes] : after) {
    // karntool's run lock file stays by design, holding its last holder's id.
    if (c.mayAppear.contains(file) || file == "karntool.lck") continue;
    EXPECT_TRUE(before.contains(file) && before[file] == bytes)
        << file << " is new or changed (" << bytes.size() << " bytes)";
  }
}

INSTANTIATE_TEST_SUITE_P(Programs, FaultInjection, ::testing::ValuesIn(Cases()),
                         [](const auto& param) { return param.param.name; });

}  // namespace
}  // namespace kv::test
