// The league score bulletins: the scores of a character, the ranking, and
// the bulletin files of a small fixed league byte for byte against the
// golden files in tests/tools/golden/ (tests/support/golden.h says how to
// make them again).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/golden.h"
#include "tests/tools/league_fixture.h"
#include "tools/score_bulletins.h"
#include "tools/score_entry.h"

namespace kv::test {
namespace {

// The small fixed league of the golden bulletins. Its rows, ranked: a
// Karnveld holding every brand with a five-digit score; a tie of totals,
// where the later record comes first; a home BBS missing from the nodelist;
// an alias and a region from another BBS holding control characters, which
// the bulletins show as blanks; a BBS with two nodelist entries, whose
// regions are joined; a record marked deleted, which is left out; and a
// Karnveld with a 14-letter alias and nothing else.
const std::vector<NodeLine> kGoldenNodes = {{"AA", "1:100/1", "North"},
                                            {"BB", "1:100/2", "Sou\x1b[31mth"},
                                            {"CC", "1:100/3", "East"},
                                            {"CC", "1:100/9", "+Annex"}};

std::vector<CharacterRecord> GoldenLeague() {
  CharacterRecord grimm = Character("GRIMM", 10, 20, 30, 40);
  grimm.SetBrand(Brand::Sword, true);
  grimm.SetBrand(Brand::Key, true);
  grimm.SetHomeNodeId("AA");
  CharacterRecord letters = Character("ABCDEFGHIJKLMN", 0, 0, 0, 0);
  letters.SetKarnveldStatus(true);
  letters.SetHomeNodeId("ZZ");
  CharacterRecord deleted = Character("DELETED", 900, 0, 0, 0);
  deleted.SetDeleted(true);
  deleted.SetHomeNodeId("AA");
  CharacterRecord nowhere = Character("NOWHERE", 25, 25, 25, 25);
  nowhere.SetHomeNodeId("ZZ");
  CharacterRecord escape = Character("ESC\x1b[2JAPE\x7f", 7, 0, 0, 0);
  escape.SetBrand(Brand::Cross, true);
  escape.SetHomeNodeId("CC");
  CharacterRecord zero = Character("ZERO", 0, 0, 0, 0);
  zero.SetHomeNodeId("BB");
  CharacterRecord wide = Character("WIDE", 40000, 255, 255, 255);
  wide.SetKarnveldStatus(true);
  for (Brand brand : {Brand::Sword, Brand::Cross, Brand::Sceptre, Brand::Key})
    wide.SetBrand(brand, true);
  wide.SetHomeNodeId("BB");
  return {grimm, letters, deleted, nowhere, escape, zero, wide};
}

Nodelist NodelistOf(const std::vector<NodeLine>& nodes) {
  Nodelist nodelist;
  for (const NodeLine& node : nodes)
    nodelist.push_back({node.bbsId, "Karnveld BBS " + node.bbsId, node.address, node.region});
  return nodelist;
}

struct Bulletins {
  std::string ansi, plain;
};

// Both bulletins as EmitScoreBulletins forms them from the records not
// marked deleted.
Bulletins Emitted(const std::vector<CharacterRecord>& league, const std::vector<NodeLine>& nodes) {
  std::vector<ScoreEntry> entries;
  for (const CharacterRecord& record : league) {
    if (!record.Deleted()) entries.push_back(MakeScoreEntry(record));
  }
  Bulletins bulletins;
  EmitScoreBulletins(entries, NodelistOf(nodes),
                     [&](std::string_view ansiPart, std::string_view plainPart) {
                       bulletins.ansi += ansiPart;
                       bulletins.plain += plainPart;
                       return true;
                     });
  return bulletins;
}

// The header of a bulletin: its lines up to the rule of '=' under the titles.
std::string HeaderOf(const std::string& bulletin) {
  const std::string rule = std::string(78, '=') + "\r\n";
  std::size_t at = bulletin.find(rule);
  return at == std::string::npos ? bulletin : bulletin.substr(0, at + rule.size());
}

// The page with the date and time of its rebuild written as placeholders.
std::string WithoutRebuildTime(const std::string& page) {
  static const std::regex kRebuilt(
      R"(<time datetime="\d{4}-\d{2}-\d{2}">\d{4}-\d{2}-\d{2} \d{2}:\d{2}</time>)");
  return std::regex_replace(page, kRebuilt,
                            R"(<time datetime="YYYY-MM-DD">YYYY-MM-DD hh:mm</time>)");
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
  Bulletins bulletins = Emitted(GoldenLeague(), kGoldenNodes);
  EXPECT_TRUE(MatchesGolden("lscores.asc", bulletins.plain));
  EXPECT_TRUE(MatchesGolden("lscores.ans", bulletins.ansi));
  EXPECT_NE(bulletins.ansi.find("\x1b[0;31;40m % \x1b[0;32;40mWIDE              \x1b[1;37;40m4"),
            std::string::npos)
      << "the Karnveld marker in red before the alias";
}

TEST(RebuildScoreBulletins, WritesTheThreeFilesFromTheLeagueRecordsNotMarkedDeleted) {
  GameDir game("LG", "BB");
  game.SetNodelist(kGoldenNodes);
  game.SetLeague(GoldenLeague());
  ProgramRun run = game.Run({"/IBBSSCORES"});
  EXPECT_EQ(run.output, "Update League Score Files Done\n" + std::string(kClosingBanner));
  EXPECT_TRUE(MatchesGolden("lscores.asc", TextOf(game.Read("screens/lscores.asc"))));
  EXPECT_TRUE(MatchesGolden("lscores.ans", TextOf(game.Read("screens/lscores.ans"))));
  EXPECT_TRUE(
      MatchesGolden("lscores.html", WithoutRebuildTime(TextOf(game.Read("screens/lscores.html")))));
}

// The formatting is the golden files' to check; here the whole of a league
// too large for one batch of rows must reach both files as formed.
TEST(RebuildScoreBulletins, ALargeLeagueReachesBothFilesWhole) {
  GameDir game("LG", "BB");
  const std::vector<NodeLine> nodes = {{"AA", "1:100/1", "North"}, {"BB", "1:100/2", "South"}};
  game.SetNodelist(nodes);
  std::vector<CharacterRecord> league;
  for (int i = 0; i < 3000; ++i) {
    league.push_back(Character("PLAYER" + std::to_string(i), 5000 - i, 1, 2, 3));
    league.back().SetHomeNodeId(i % 2 == 0 ? "AA" : "BB");
  }
  game.SetLeague(league);
  game.Run({"/IBBSSCORES"});
  const Bulletins expected = Emitted(league, nodes);
  EXPECT_EQ(std::count(expected.plain.begin(), expected.plain.end(), '\n'), 4 + 3000);
  EXPECT_EQ(TextOf(game.Read("screens/lscores.asc")), expected.plain);
  EXPECT_EQ(TextOf(game.Read("screens/lscores.ans")), expected.ansi);
}

TEST(RebuildScoreBulletins, AnEmptyLeagueGivesTheHeaderAndNoLeagueFileKeepsTheOldBulletins) {
  GameDir empty("LG", "BB");
  empty.SetLeague({});
  empty.Run({"/IBBSSCORES"});
  EXPECT_EQ(TextOf(empty.Read("screens/lscores.asc")), HeaderOf(Golden("lscores.asc")));
  EXPECT_EQ(TextOf(empty.Read("screens/lscores.ans")), HeaderOf(Golden("lscores.ans")));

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
