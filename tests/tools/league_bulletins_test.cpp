// The league score bulletins: the scores of a character, the ranking, and
// both bulletin files byte for byte against texts built here from their
// layout.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "tests/tools/bulletin_expectations.h"
#include "tests/tools/league_fixture.h"
#include "tools/score_bulletins.h"
#include "tools/score_entry.h"

namespace kv::test {
namespace {

TEST(ScoreBulletinLayout, RowBuilderOfTheseTestsMatchesTheLayout) {
  // Anchors the builders above: marker, alias to 18 columns, quests without
  // padding, scores in 8, 7, 8 and 8 columns, five blanks, the regions.
  EXPECT_EQ(PlainRow({false, "GRIMM", 2, 10, 20, 30, 40, "North"}),
            "   GRIMM             2      10     20      30      40     North\r\n");
  EXPECT_EQ(PlainRow({true, "ABCDEFGHIJKLMN", 0, 0, 0, 0, 0, ""}),
            " % ABCDEFGHIJKLMN    0       0      0       0       0     \r\n");
}

TEST(MakeScoreEntry, AddsEveryFieldOfEachClassAsUnsignedValues) {
  CharacterRecord record;
  record.SetAlias("SUMS");
  record.SetHideInShadow(300);
  record.SetReadLanguages(1);
  record.SetPickPockets(2);
  record.SetOpenLocks(3);
  record.SetMoveSilently(4);
  record.SetFindRemoveTraps(5);
  const std::pair<Stat, int> stats[] = {{Stat::Strength, 9},      {Stat::Intelligence, 7},
                                        {Stat::Wisdom, 8},        {Stat::Dexterity, 6},
                                        {Stat::Constitution, 10}, {Stat::Charisma, 11}};
  for (auto [stat, score] : stats) {
    record.SetStatScore(stat, static_cast<std::uint8_t>(score));
    record.SetStatSpare(stat, 99);  // the game's byte, not a score
  }
  for (std::size_t i = 0; i < 10; ++i) {
    record.SetSpellSkill(i, static_cast<std::uint8_t>(10 + i));
    record.SetPrayerSkill(i, static_cast<std::uint8_t>(20 + i));
  }
  record.SetBaseMagic(200);
  record.SetBasePrayer(250);
  record.SetSlashing(255);
  record.SetPiercing(254);
  record.SetBludgeoning(253);
  record.Bytes()[69] = 1;    // Sword Brand
  record.Bytes()[72] = 200;  // Key Brand, any nonzero byte
  record.Bytes()[68] = 5;    // Karnveld status, any nonzero byte
  record.SetHomeNodeId("AA");

  ScoreEntry entry = MakeScoreEntry(record);
  EXPECT_EQ(entry.alias, "SUMS");
  EXPECT_EQ(entry.quests, 2);
  EXPECT_TRUE(entry.karnveldStatus);
  EXPECT_EQ(entry.thiefScore, 300 + 1 + 2 + 3 + 4 + 5 + 6);
  EXPECT_EQ(entry.magicScore, 145 + 200 + 7);
  EXPECT_EQ(entry.priestScore, 245 + 250 + 8);
  EXPECT_EQ(entry.warriorScore, 255 + 254 + 253 + 9 + 10 + 11);
  EXPECT_EQ(entry.total, 321 + 352 + 503 + 792);
  EXPECT_EQ(entry.homeNodeId, "AA");
}

// The ranking as a selection: each pass lists the last entry with the
// highest total not yet listed.
std::vector<std::size_t> SelectionOrder(std::vector<std::int32_t> totals) {
  std::vector<std::size_t> order;
  for (std::size_t listed = 0; listed < totals.size(); ++listed) {
    std::size_t candidate = 0;
    for (std::size_t i = 0; i < totals.size(); ++i) {
      if (totals[i] >= totals[candidate]) candidate = i;
    }
    order.push_back(candidate);
    totals[candidate] = -1;
  }
  return order;
}

TEST(RankScoreEntries, ListsHighestTotalFirstAndAmongTiesTheLaterRecordFirst) {
  std::vector<ScoreEntry> entries(3);
  entries[0].total = 50;
  entries[1].total = 80;
  entries[2].total = 50;
  EXPECT_EQ(RankScoreEntries(entries), (std::vector<std::size_t>{1, 2, 0}));

  std::vector<ScoreEntry> many(600);
  std::vector<std::int32_t> totals;
  std::uint32_t seed = 12345;
  for (ScoreEntry& entry : many) {
    seed = seed * 1103515245 + 12345;
    entry.total = static_cast<std::int32_t>((seed >> 16) % 40);  // many ties
    totals.push_back(entry.total);
  }
  EXPECT_EQ(RankScoreEntries(many), SelectionOrder(totals));
}

TEST(EmitScoreBulletins, WritesBothBulletinsRowByRow) {
  std::vector<ScoreEntry> entries(5);
  entries[0] = {"GRIMM", 2, false, 100, 10, 20, 30, 40, "AA"};
  entries[1] = {"ABCDEFGHIJKLMN", 4, true, 250, 100, 50, 60, 40, "BB"};
  entries[2] = {"NOWHERE", 0, false, 100, 25, 25, 25, 25, "ZZ"};
  entries[3] = {"ESC\x1b[2JAPE\x7f", 1, false, 7, 7, 0, 0, 0, "AA"};
  entries[4] = {"ZERO", 0, false, 0, 0, 0, 0, 0, "BB"};
  Nodelist nodelist = {{"AA", "", "1:100/1", "North"},
                       {"BB", "", "1:100/2", "Sou\x1b[31mth"},
                       {"AA", "", "1:100/9", "+Annex"}};
  std::string ansi, plain;
  EmitScoreBulletins(entries, nodelist, [&](std::string_view ansiPart, std::string_view plainPart) {
    ansi += ansiPart;
    plain += plainPart;
    return true;
  });
  std::vector<Row> rows = {
      {true, "ABCDEFGHIJKLMN", 4, 100, 50, 60, 40, "Sou [31mth"},
      {false, "NOWHERE", 0, 25, 25, 25, 25, ""},
      {false, "GRIMM", 2, 10, 20, 30, 40, "North+Annex"},
      {false, "ESC [2JAPE ", 1, 7, 0, 0, 0, "North+Annex"},
      {false, "ZERO", 0, 0, 0, 0, 0, "Sou [31mth"},
  };
  EXPECT_EQ(plain, Plain(rows));
  EXPECT_EQ(ansi, Ansi(rows));
  EXPECT_NE(ansi.find(std::string(kMark) + " % " + std::string(kName) + "ABCDEFGHIJKLMN    " +
                      std::string(kValue) + "4"),
            std::string::npos)
      << "the Karnveld marker in red before the alias";
}

TEST(RebuildScoreBulletins, WritesBothFilesFromTheLeagueRecordsNotMarkedDeleted) {
  GameDir game("LG", "BB");
  game.SetNodelist({{"AA", "1:100/1", "North"}, {"BB", "1:100/2", "South"}});
  CharacterRecord marked = Character("KARNVELD", 500, 1, 1, 1);
  marked.SetKarnveldStatus(true);
  marked.SetBrand(Brand::Cross, true);
  CharacterRecord deleted = Character("DELETED", 900, 0, 0, 0);
  deleted.SetDeleted(true);
  std::vector<CharacterRecord> league = {Character("FIRST", 10, 20, 10, 10), marked, deleted,
                                         Character("LATER", 20, 10, 10, 10)};
  league[0].SetHomeNodeId("AA");
  league[1].SetHomeNodeId("BB");
  league[2].SetHomeNodeId("AA");
  league[3].SetHomeNodeId("CC");
  game.SetLeague(league);

  ProgramRun run = game.Run({"/IBBSSCORES"});
  EXPECT_EQ(run.output, "Update League Score Files Done\n" + std::string(kClosingBanner));
  std::vector<Row> rows = {{true, "KARNVELD", 1, 500, 1, 1, 1, "South"},
                           {false, "LATER", 0, 20, 10, 10, 10, ""},
                           {false, "FIRST", 0, 10, 20, 10, 10, "North"}};
  EXPECT_EQ(TextOf(game.Read("screens/lscores.asc")), Plain(rows));
  EXPECT_EQ(TextOf(game.Read("screens/lscores.ans")), Ansi(rows));
}

TEST(RebuildScoreBulletins, ALargeLeagueReachesBothFilesWhole) {
  GameDir game("LG", "BB");
  game.SetNodelist({{"AA", "1:100/1", "North"}, {"BB", "1:100/2", "South"}});
  std::vector<CharacterRecord> league;
  std::vector<Row> rows;
  for (int i = 0; i < 3000; ++i) {
    std::string alias = "PLAYER" + std::to_string(i);
    league.push_back(Character(alias, 5000 - i, 1, 2, 3));
    league.back().SetHomeNodeId(i % 2 == 0 ? "AA" : "BB");
    rows.push_back({false, alias, 0, 5000 - i, 1, 2, 3, i % 2 == 0 ? "North" : "South"});
  }
  game.SetLeague(league);
  game.Run({"/IBBSSCORES"});
  EXPECT_EQ(TextOf(game.Read("screens/lscores.asc")), Plain(rows));
  EXPECT_EQ(TextOf(game.Read("screens/lscores.ans")), Ansi(rows));
}

TEST(RebuildScoreBulletins, AnEmptyLeagueGivesTheHeaderAndNoLeagueFileKeepsTheOldBulletins) {
  GameDir empty("LG", "BB");
  empty.SetLeague({});
  empty.Run({"/IBBSSCORES"});
  EXPECT_EQ(TextOf(empty.Read("screens/lscores.asc")), PlainHeader());
  EXPECT_EQ(TextOf(empty.Read("screens/lscores.ans")), AnsiHeader());

  GameDir none("LG", "BB");
  none.Write("screens/lscores.asc", "old plain");
  none.Write("screens/LSCORES.ANS", "old ansi");
  ProgramRun run = none.Run({"/IBBSSCORES"});
  EXPECT_EQ(run.output, "Update League Score Files Done\n" + std::string(kClosingBanner));
  EXPECT_EQ(TextOf(none.Read("screens/lscores.asc")), "old plain");
  EXPECT_EQ(TextOf(none.Read("screens/LSCORES.ANS")), "old ansi");
}

TEST(RebuildScoreBulletins, ABulletinThatCannotBeWrittenIsReported) {
  GameDir noScreens("LG", "BB");
  noScreens.SetLeague({Character("ONE", 1, 1, 1, 1)});
  std::filesystem::remove(noScreens.dir() / "screens");
  ProgramRun run = noScreens.Run({"/IBBSSCORES"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output, "Update League Score Files Failed\nCannot write " + noScreens.root() +
                            "/screens/lscores.ans: path not found; no bulletin was changed\n" +
                            std::string(kClosingBanner));

  GameDir readOnly("LG", "BB");
  readOnly.SetLeague({Character("ONE", 1, 1, 1, 1)});
  readOnly.Write("screens/lscores.ans", "old ansi");
  readOnly.Write("screens/lscores.asc", "old plain");
  chmod((readOnly.dir() / "screens/lscores.asc").c_str(), 0444);
  run = readOnly.Run({"/IBBSSCORES"});
  EXPECT_EQ(run.output, "Update League Score Files Failed\nCannot write " + readOnly.root() +
                            "/screens/lscores.asc: access denied; no bulletin was changed\n" +
                            std::string(kClosingBanner));
  EXPECT_EQ(TextOf(readOnly.Read("screens/lscores.asc")), "old plain");
  EXPECT_EQ(TextOf(readOnly.Read("screens/lscores.ans")), "old ansi");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(readOnly.dir() / "screens"), {}), 2)
      << "no new bulletin may be left behind";

  GameDir pageReadOnly("LG", "BB");
  pageReadOnly.SetLeague({Character("ONE", 1, 1, 1, 1)});
  pageReadOnly.Write("screens/lscores.ans", "old ansi");
  pageReadOnly.Write("screens/lscores.asc", "old plain");
  pageReadOnly.Write("screens/lscores.html", "old page");
  chmod((pageReadOnly.dir() / "screens/lscores.html").c_str(), 0444);
  run = pageReadOnly.Run({"/IBBSSCORES"});
  EXPECT_EQ(run.output, "Update League Score Files Failed\nCannot write " + pageReadOnly.root() +
                            "/screens/lscores.html: access denied; no bulletin was changed\n" +
                            std::string(kClosingBanner));
  EXPECT_EQ(TextOf(pageReadOnly.Read("screens/lscores.ans")), "old ansi");
  EXPECT_EQ(TextOf(pageReadOnly.Read("screens/lscores.asc")), "old plain");
  EXPECT_EQ(TextOf(pageReadOnly.Read("screens/lscores.html")), "old page");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(pageReadOnly.dir() / "screens"), {}),
            3)
      << "no new bulletin may be left behind";
}

}  // namespace
}  // namespace kv::test
