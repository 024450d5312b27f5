// The karntool program's frame: usage, command words, the invalid-parameter
// line, the closing banner and the exit code, run as the scheduler runs it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>

#include "tests/tools/league_fixture.h"

namespace kv::test {
namespace {

// Lists files and directories below the root by their relative names. Two such sets show what was
// added or removed, but not whether the contents of a file changed.
std::set<std::string> FilesUnder(const std::filesystem::path& root) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
    names.insert(entry.path().lexically_relative(root).string());
  return names;
}

TEST(KarntoolCommandLine, WithoutParametersPrintsUsageAndTouchesNoFile) {
  GameDir game("LG", "BB");
  game.SetNodelist({{"AA", "1:100/1", "North"}, {"BB", "1:100/2", "South"}});
  // Taken after the setup and compared after the run. The sets must be equal, so a call without
  // parameters does not even leave the run lock that other runs create.
  std::set<std::string> before = FilesUnder(game.root());
  ProgramRun run = game.Run({});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output,
            "\n"
            "Usage: /IBBSIMPORT  /IBBSEXPORT  /IBBSSCORES\n"
            "Karntool .06 beta - Karnveld inter-BBS league tool\n");
  EXPECT_EQ(FilesUnder(game.root()), before);
}

TEST(KarntoolCommandLine, DropsTheFirstCharacterOfEachParameterWhateverItIs) {
  // The first character is dropped unseen and the rest is compared without regard to case.
  // "IBBSSCORES" therefore becomes "BBSSCORES" and matches nothing, but the message shows the
  // whole parameter in upper case. An invalid word neither stops the words after it nor changes
  // the exit code, and a repeated word is carried out again.
  const struct {
    std::vector<std::string> parameters;
    std::string output;
  } cases[] = {
      {{"/ibbsscores"}, "Update League Score Files Done\n"},
      {{"-IBBSSCORES"}, "Update League Score Files Done\n"},
      {{"xIbbsScores"}, "Update League Score Files Done\n"},
      {{"IBBSSCORES"}, "Invalid Parameter \"IBBSSCORES\"\n"},
      {{"/ibbsfoo"}, "Invalid Parameter \"/IBBSFOO\"\n"},
      {{""}, "Invalid Parameter \"\"\n"},
      {{"/ibbsfoo", "/IBBSSCORES", "/IBBSSCORES"},
       "Invalid Parameter \"/IBBSFOO\"\n"
       "Update League Score Files Done\n"
       "Update League Score Files Done\n"},
  };
  for (const auto& c : cases) {
    GameDir game("LG", "BB");
    ProgramRun run = game.Run(c.parameters);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, c.output + std::string(kClosingBanner)) << c.parameters[0];
  }
}

TEST(KarntoolCommandLine, ExportWordsWithAnyLeadingCharacterExport) {
  for (std::string parameter : {"-IBBSEXPORT", "xIBBSEXPORT", "/ibbsexport"}) {
    GameDir game("LG", "BB");
    game.SetNodelist({{"AA", "1:100/1", "North"}, {"BB", "1:100/2", "South"}});
    // Even without any player a packet is written for AA, so its existence is enough to show that
    // the export ran.
    game.SetPlayers({});
    ProgramRun run = game.Run({parameter});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(game.Exists("outbound/KVLGBBAA.000")) << parameter;
  }
  GameDir game("LG", "BB");
  game.SetNodelist({{"AA", "1:100/1", "North"}, {"BB", "1:100/2", "South"}});
  game.SetPlayers({});
  // The counterpart: without a leading character the "I" itself is dropped, and the word is
  // refused before anything is exported.
  ProgramRun run = game.Run({"IBBSEXPORT"});
  EXPECT_EQ(run.output, "Invalid Parameter \"IBBSEXPORT\"\n" + std::string(kClosingBanner));
  EXPECT_FALSE(game.Exists("outbound/KVLGBBAA.000"));
}

TEST(KarntoolCommandLine, WithoutWholeInterBbsSettingsExportsAndImportsNothing) {
  // Each case spoils the settings in another way and gives the reason both jobs must report. 166
  // bytes is one short of the full length, and the last case has a file made in the usual way
  // whose ids are empty.
  const struct {
    std::string name;
    std::function<void(const GameDir&)> spoil;
    std::string problem;
  } cases[] = {
      {"missing", [](const GameDir& g) { std::filesystem::remove(g.dir() / "interbbs.cfg"); },
       "interbbs.cfg is missing"},
      {"empty", [](const GameDir& g) { g.Write("interbbs.cfg", ""); },
       "interbbs.cfg is empty or shorter than its 167 bytes"},
      {"short", [](const GameDir& g) { g.Write("interbbs.cfg", Bytes(166, 0)); },
       "interbbs.cfg is empty or shorter than its 167 bytes"},
      {"no ids",
       [](const GameDir& g) {
         g.Write("interbbs.cfg", InterBbsConfig(g.InboundDir(), "", "", ""));
       },
       "interbbs.cfg names no league id and node id of two characters"},
  };
  for (const auto& c : cases) {
    GameDir game("LG", "BB");
    game.SetNodelist(kLeagueNodes);
    game.SetPlayers({Character("ARIA", 1, 1, 1, 1)});
    // This packet would be imported under good settings, so its staying in place shows that the
    // import really stopped.
    game.Write("inbound/KVLGAABB.000", LeaguePacket({Character("NEWAA", 5, 5, 5, 5)}));
    c.spoil(game);
    // Listed after the spoiling, because the first case removes interbbs.cfg; listed earlier, the
    // missing file would look like something the run had done.
    std::set<std::string> before = FilesUnder(game.root());
    // All three words go into one run, which shows that a refused export or import does not keep
    // the next job from running and that the exit code stays 0.
    ProgramRun run = game.Run({"/IBBSEXPORT", "/IBBSIMPORT", "/IBBSSCORES"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, "Cannot export: " + c.problem + "; nothing written\n" +
                              "Cannot import: " + c.problem + "; nothing imported\n" +
                              "Update League Score Files Done\n" + std::string(kClosingBanner))
        << c.name;
    // Nothing new but the run lock (without a league file no bulletin is made).
    before.insert("karntool.lck");
    // Equal sets mean that the inbound packet is still there and that neither an outbound packet
    // nor a message was added.
    EXPECT_EQ(FilesUnder(game.root()), before) << c.name;
  }
}

}  // namespace
}  // namespace kv::test
