// Symbolic links planted where karntool writes. A file it makes new (a
// packet, a netmail message, KARNVELD.HLT) is never made through a link; a
// file it replaces or appends to (the league file, the bulletins, mail.bbs)
// is written through a link only when the link belongs to the running user
// or to root. The file a link points at never changes otherwise.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"
#include "tests/tools/league_fixture.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

// Has to differ from the user the test runs as, which is root wherever this id is used.
constexpr uid_t kOtherUser = 65534;  // nobody

// A type byte of 1, then two length-prefixed strings that fill the packet exactly: 5 + 1 + 14 = 20
// is where the second begins, and 20 + 1 + 64 = 85 is the size of the whole.
Bytes MailPacket() {
  Bytes bytes(85, 0);
  bytes[0] = 1;
  PutPString(bytes, 5, 14, "Grimm");
  PutPString(bytes, 20, 64, "hello");
  return bytes;
}

// One row plants one link and runs one command. With otherUser false the link belongs to root,
// because the test runs as root.
struct PlantedLink {
  std::string name;
  std::string command;
  std::string link;     // relative to the game directory
  bool otherUser;       // the link belongs to another user
  bool dangling;        // it points at a file that does not exist
  std::string said;     // part of the output
  std::string written;  // the file the tool wrote instead, or "" for none
};

TEST(PlantedLinks, NothingIsWrittenThroughALinkThatIsNotTrusted) {
  // The whole table is skipped, not only the rows with otherUser, so a run as an ordinary user
  // checks none of it.
  if (geteuid() != 0) GTEST_SKIP() << "links of another user can be made only by root";
  // The first five rows expect a refusal that names the linked file. The two marker rows expect
  // the link itself to be removed, whoever owns it. The last four expect the tool to pass over the
  // taken name: a link at KVLGBBAA.000 moves the packet to .001, and one at 2.msg moves the
  // message to 3.msg.
  const std::vector<PlantedLink> cases = {
      {"league file of another user", "/IBBSIMPORT", "data/league.dat", true, false,
       "league.dat: a symbolic link of another user; league file and packet", ""},
      {"coloured bulletin of another user", "/IBBSSCORES", "screens/lscores.ans", true, false,
       "lscores.ans: a symbolic link of another user; no bulletin was changed", ""},
      {"plain bulletin of another user", "/IBBSSCORES", "screens/lscores.asc", true, false,
       "lscores.asc: a symbolic link of another user; no bulletin was changed", ""},
      {"web page of another user", "/IBBSSCORES", "screens/lscores.html", true, false,
       "lscores.html: a symbolic link of another user; no bulletin was changed", ""},
      {"mail file of another user", "/IBBSIMPORT", "mail.bbs", true, false,
       "mail.bbs: a symbolic link of another user; mail packet", ""},
      {"marker", "/IBBSIMPORT", "KARNVELD.HLT", true, false,
       "Removed KARNVELD.HLT, left behind by a karntool run that was stopped", ""},
      {"dangling marker", "/IBBSIMPORT", "KARNVELD.HLT", false, true, "Removed KARNVELD.HLT", ""},
      {"packet", "/IBBSEXPORT", "outbound/KVLGBBAA.000", false, false, "KVLGBBAA.001\" Done",
       "outbound/KVLGBBAA.001"},
      {"dangling packet", "/IBBSEXPORT", "outbound/KVLGBBAA.000", false, true,
       "KVLGBBAA.001\" Done", "outbound/KVLGBBAA.001"},
      {"netmail message", "/IBBSEXPORT", "netmail/2.msg", false, false, "Done", "netmail/3.msg"},
      {"dangling netmail message", "/IBBSEXPORT", "netmail/2.msg", true, true, "Done",
       "netmail/3.msg"},
  };
  for (const PlantedLink& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir elsewhere;
    elsewhere.Write("victim", "victim");
    GameDir game("LG", "BB");
    game.SetNodelist(kLeagueNodes);
    game.SetPlayers({Character("LOCAL", 1, 1, 1, 1)});
    // Both packets wait in every row, so an import has players to merge and mail to deliver
    // whichever file is linked.
    game.Write("inbound/KVLGAABB.000", LeaguePacket({Character("NEWAA", 5, 5, 5, 5)}));
    game.Write("inbound/KVLGAABB.001", MailPacket());
    std::vector<CharacterRecord> league = {Character("OLDCC", 2, 2, 2, 2)};
    league[0].SetHomeNodeId("CC");
    if (c.link != "data/league.dat") game.SetLeague(league);
    // Nothing creates "ghost", so if it exists after the run, the tool wrote through the dangling
    // link.
    fs::path target = elsewhere / (c.dangling ? "ghost" : "victim");
    // create_symlink throws when the name is taken, while remove accepts a name that does not
    // exist.
    fs::remove(game.dir() / c.link);
    fs::create_symlink(target, game.dir() / c.link);
    // lchown changes the link itself; chown would follow it, change the victim's owner and fail on
    // a dangling link.
    if (c.otherUser) {
      ASSERT_EQ(lchown((game.dir() / c.link).c_str(), kOtherUser, kOtherUser), 0);
    }

    ProgramRun run = game.Run({c.command});
    // A refused file is reported in the output only; the exit code stays 0.
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.output.find(c.said), std::string::npos) << run.output;
    EXPECT_EQ(TextOf(elsewhere.Read("victim")), "victim");
    EXPECT_FALSE(elsewhere.Exists("ghost"));
    // symlink_status looks at the name itself, so another link under this name would not pass for
    // a regular file.
    if (!c.written.empty()) {
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(game.dir() / c.written))) << c.written;
    }
    // The marker rows end with the link gone, so its absence is accepted. Where it remains it must
    // still be a link, not a file put in its place. A plain fs::exists on the path would follow a
    // dangling link and report it as absent.
    if (c.written != c.link && fs::exists(fs::symlink_status(game.dir() / c.link))) {
      EXPECT_TRUE(fs::is_symlink(game.dir() / c.link));
    }
  }
}

// Needs no root: the links are made by the user who also runs the tool, so each of them may be
// followed.
TEST(PlantedLinks, AFileBehindALinkOfTheRunningUserIsRewrittenWhereItStands) {
  TempDir elsewhere;
  GameDir game("LG", "BB");
  game.SetNodelist(kLeagueNodes);
  std::vector<CharacterRecord> league = {Character("OLDCC", 2, 2, 2, 2)};
  league[0].SetHomeNodeId("CC");
  elsewhere.Write("league.dat", JoinedBytes(league));
  elsewhere.Write("mail.bbs", "");
  for (const char* name : {"lscores.ans", "lscores.asc", "lscores.html"})
    elsewhere.Write(name, "old");
  fs::create_symlink(elsewhere / "league.dat", game.dir() / "data/league.dat");
  fs::create_symlink(elsewhere / "mail.bbs", game.dir() / "mail.bbs");
  for (const char* name : {"lscores.ans", "lscores.asc", "lscores.html"})
    fs::create_symlink(elsewhere / name, game.dir() / "screens" / name);
  game.Write("inbound/KVLGAABB.000", LeaguePacket({Character("NEWAA", 5, 5, 5, 5)}));
  game.Write("inbound/KVLGAABB.001", MailPacket());

  // Only the import is asked for. The score line before the banner comes from the rebuild that
  // RunCommandLine adds when scoresNeeded is still set.
  ProgramRun run = game.Run({"/IBBSIMPORT"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(
      run.output.ends_with("Update League Score Files Done\n" + std::string(kClosingBanner)))
      << run.output;
  // A new file renamed over the link would have the right contents but would cut the tie to the
  // file elsewhere.
  for (const char* link :
       {"data/league.dat", "mail.bbs", "screens/lscores.ans", "screens/lscores.asc"})
    EXPECT_TRUE(fs::is_symlink(game.dir() / link)) << link;
  // Two records of 708 bytes, 1416 in all: OLDCC from the old file and NEWAA from the packet.
  EXPECT_EQ(elsewhere.Read("league.dat").size(), 2u * 708);
  // The file started empty, so all 104 bytes were added by this run.
  EXPECT_EQ(elsewhere.Read("mail.bbs").size(), 104u);
  // NEWAA came in with the packet, so its name here shows that the bulletin was rebuilt after the
  // merge.
  EXPECT_NE(TextOf(elsewhere.Read("lscores.asc")).find("NEWAA"), std::string::npos);
}

}  // namespace
}  // namespace kv::test
