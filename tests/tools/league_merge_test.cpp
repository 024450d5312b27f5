// MergeLeaguePacket on a game directory: which records stay, what the
// packet's records become, and what a failed or odd merge leaves behind.
#include "tools/league_merge.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/tools/league_fixture.h"

namespace kv::test {
namespace {

ToolRun RunIn(const GameDir& game) {
  ToolRun run;
  run.gameDirPrefix = game.root() + "\\";
  run.inboundDir = game.InboundDir();
  run.leagueId = "LG";
  run.nodeId = "BB";
  return run;
}

CharacterRecord From(std::string_view alias, std::string_view home) {
  CharacterRecord record = Character(alias, 1, 2, 3, 4);
  record.SetHomeNodeId(home);
  return record;
}

std::vector<std::string> Aliases(const std::vector<CharacterRecord>& records) {
  std::vector<std::string> aliases;
  for (const CharacterRecord& record : records)
    aliases.push_back(record.Alias() + "@" + record.HomeNodeId());
  return aliases;
}

TEST(MergeLeaguePacket, ReplacesTheSendersRecordsAndKeepsTheOthersInOrder) {
  GameDir game("LG", "BB");
  CharacterRecord deleted = From("GONE", "CC");
  deleted.SetDeleted(true);
  game.SetLeague({From("OLD1", "AA"), From("STAYBB", "BB"), deleted, From("OLD2", "AA"),
                  From("STAYCC", "CC")});
  CharacterRecord foreign = From("NEW2", "ZZ");
  for (std::size_t i = 700; i < 708; ++i) foreign.Bytes()[i] = 0xAB;  // links from elsewhere
  foreign.Bytes()[650] = 0x5A;                                        // a byte of the game's
  game.Write("inbound/KVLGAABB.003", LeaguePacket({From("NEW1", ""), foreign}));

  ItemOutcome outcome = MergeLeaguePacket(RunIn(game), "KVLGAABB.003", "AA");
  EXPECT_TRUE(outcome.done);
  EXPECT_TRUE(outcome.messages.empty());
  EXPECT_FALSE(game.Exists("inbound/KVLGAABB.003"));

  std::vector<CharacterRecord> league = game.League();
  EXPECT_EQ(Aliases(league),
            (std::vector<std::string>{"STAYBB@BB", "STAYCC@CC", "NEW1@AA", "NEW2@AA"}));
  ASSERT_EQ(league.size(), 4u);
  CharacterRecord expected = foreign;
  expected.SetHomeNodeId("AA");
  expected.ClearLinks();
  EXPECT_EQ(league[3], expected);
  EXPECT_EQ(game.Read("data/league.dat").size(), 4u * 708);
  // No temporary file is left beside the league file or the packets.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(game.dir() / "data"), {}), 1);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(game.dir() / "inbound"), {}), 0);
}

TEST(MergeLeaguePacket, CreatesAMissingLeagueFileAndEmptiesItForAnEmptyPacket) {
  GameDir game("LG", "BB");
  game.Write("inbound/KVLGAABB.000", LeaguePacket({From("FIRST", "AA")}));
  EXPECT_TRUE(MergeLeaguePacket(RunIn(game), "KVLGAABB.000", "AA").done);
  EXPECT_EQ(Aliases(game.League()), (std::vector<std::string>{"FIRST@AA"}));

  game.Write("inbound/KVLGAABB.001", Bytes{2});
  EXPECT_TRUE(MergeLeaguePacket(RunIn(game), "KVLGAABB.001", "AA").done);
  EXPECT_TRUE(game.Exists("data/league.dat"));
  EXPECT_TRUE(game.League().empty());
}

TEST(MergeLeaguePacket, MergesTheWholeRecordsOfAnOddPacketAndSaysWhatWasDropped) {
  GameDir game("LG", "BB");
  Bytes league = RecordBytesOf({From("KEPT", "CC")});
  league.insert(league.end(), 30, 0x22);
  game.Write("data/league.dat", league);
  Bytes packet = LeaguePacket({From("WHOLE", "AA")});
  packet.insert(packet.end(), 100, 0x11);
  game.Write("inbound/KVLGAABB.000", packet);
  ItemOutcome outcome = MergeLeaguePacket(RunIn(game), "KVLGAABB.000", "AA");
  EXPECT_TRUE(outcome.done);
  EXPECT_EQ(outcome.messages,
            (std::vector<std::string>{
                game.root() + "/data/league.dat ended in 30 bytes that made no whole character; "
                              "they were dropped",
                "League packet " + game.InboundDir() +
                    "KVLGAABB.000 ends in 100 bytes that make no whole character; they were "
                    "dropped"}));
  EXPECT_EQ(Aliases(game.League()), (std::vector<std::string>{"KEPT@CC", "WHOLE@AA"}));
  EXPECT_EQ(game.Read("data/league.dat").size(), 2u * 708);
}

}  // namespace
}  // namespace kv::test
