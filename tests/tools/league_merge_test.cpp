// MergeLeaguePacket and MergeLeaguePackets on a game directory: which
// records stay, what the packets' records become, that merging a list at
// once gives exactly what merging it one by one gives, and what a failed or
// odd merge leaves behind.
#include "tools/league_merge.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "tests/tools/league_fixture.h"

namespace kv::test {
namespace {

// The node id is BB whatever node the GameDir was built for, so a directory made for ZZ is merged
// as BB too. The prefix ends in a backslash, yet the messages expected further down name the file
// with "/data/league.dat", so the merge has to cope with both separators.
ToolRun RunIn(const GameDir& game) {
  ToolRun run;
  run.gameDirPrefix = game.root() + "\\";
  run.inboundDir = game.InboundDir();
  run.leagueId = "LG";
  run.nodeId = "BB";
  return run;
}

// The scores 1, 2, 3 and 4 are filler; the tests tell records apart by alias and home. An empty
// home stands for a packet record without an id, which the merge must fill in with the sender.
CharacterRecord From(std::string_view alias, std::string_view home) {
  CharacterRecord record = Character(alias, 1, 2, 3, 4);
  record.SetHomeNodeId(home);
  return record;
}

// Gives "ALIAS@HOME" in file order, so a failed comparison shows at once which record is missing
// or misplaced. It says nothing of the other bytes, which need a comparison of their own.
std::vector<std::string> Aliases(const std::vector<CharacterRecord>& records) {
  std::vector<std::string> aliases;
  for (const CharacterRecord& record : records)
    aliases.push_back(record.Alias() + "@" + record.HomeNodeId());
  return aliases;
}

// Besides the two AA records, GONE must vanish although it belongs to CC: a merge drops records
// marked deleted whoever sent them. STAYCC, of the same BBS but not marked, shows that the mark
// decides this.
TEST(MergeLeaguePacket, ReplacesTheSendersRecordsAndKeepsTheOthersInOrder) {
  GameDir game("LG", "BB");
  CharacterRecord deleted = From("GONE", "CC");
  deleted.SetDeleted(true);
  game.SetLeague({From("OLD1", "AA"), From("STAYBB", "BB"), deleted, From("OLD2", "AA"),
                  From("STAYCC", "CC")});
  CharacterRecord foreign = From("NEW2", "ZZ");
  for (std::size_t i = 700; i < 708; ++i) foreign.Bytes()[i] = 0xAB;  // links from elsewhere
  // Nothing in the merge may touch this byte; the whole-record comparison below fails if it
  // changes.
  foreign.Bytes()[650] = 0x5A;                                        // a byte of the game's
  game.Write("inbound/KVLGAABB.003", LeaguePacket({From("NEW1", ""), foreign}));

  // Merging a single packet also deletes its file on success, whereas MergeLeaguePackets leaves
  // its packets in place.
  ItemOutcome outcome = MergeLeaguePacket(RunIn(game), "KVLGAABB.003", "AA");
  EXPECT_TRUE(outcome.done);
  EXPECT_TRUE(outcome.messages.empty());
  EXPECT_FALSE(game.Exists("inbound/KVLGAABB.003"));

  std::vector<CharacterRecord> league = game.League();
  EXPECT_EQ(Aliases(league),
            (std::vector<std::string>{"STAYBB@BB", "STAYCC@CC", "NEW1@AA", "NEW2@AA"}));
  ASSERT_EQ(league.size(), 4u);
  // Starts from the record as sent and changes just the home id and the links, so equality proves
  // that the rest was copied unchanged.
  CharacterRecord expected = foreign;
  expected.SetHomeNodeId("AA");
  expected.ClearLinks();
  EXPECT_EQ(league[3], expected);
  EXPECT_EQ(game.Read("data/league.dat").size(), 4u * 708);
  // No temporary file is left beside the league file or the packets.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(game.dir() / "data"), {}), 1);
  // The merged packet was the one file in inbound, so nothing may remain there.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(game.dir() / "inbound"), {}), 0);
}

// The second merge runs on the league file the first one made, so the order of the two matters.
TEST(MergeLeaguePacket, CreatesAMissingLeagueFileAndEmptiesItForAnEmptyPacket) {
  GameDir game("LG", "BB");
  game.Write("inbound/KVLGAABB.000", LeaguePacket({From("FIRST", "AA")}));
  EXPECT_TRUE(MergeLeaguePacket(RunIn(game), "KVLGAABB.000", "AA").done);
  EXPECT_EQ(Aliases(game.League()), (std::vector<std::string>{"FIRST@AA"}));

  // A type byte with no records is a valid packet: the sender now has no players, so FIRST goes
  // and nothing replaces it.
  game.Write("inbound/KVLGAABB.001", Bytes{2});
  EXPECT_TRUE(MergeLeaguePacket(RunIn(game), "KVLGAABB.001", "AA").done);
  // The file must remain with no records in it, which is not the same result as having no file.
  EXPECT_TRUE(game.Exists("data/league.dat"));
  EXPECT_TRUE(game.League().empty());
}

TEST(MergeLeaguePacket, MergesTheWholeRecordsOfAnOddPacketAndSaysWhatWasDropped) {
  GameDir game("LG", "BB");
  Bytes league = JoinedBytes({From("KEPT", "CC")});
  // The file is now 708 + 30 = 738 bytes: one whole record and a remainder of 30.
  league.insert(league.end(), 30, 0x22);
  game.Write("data/league.dat", league);
  Bytes packet = LeaguePacket({From("WHOLE", "AA")});
  // The packet is 1 + 708 + 100 = 809 bytes. The type byte is not part of the records, so the
  // remainder is 808 - 708 = 100.
  packet.insert(packet.end(), 100, 0x11);
  game.Write("inbound/KVLGAABB.000", packet);
  ItemOutcome outcome = MergeLeaguePacket(RunIn(game), "KVLGAABB.000", "AA");
  EXPECT_TRUE(outcome.done);
  // The order counts too: the league file's message comes before the packet's.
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

// The merge of one packet as its rule reads, on records in memory: mark the
// sender's records, compact away every marked record, append the packet's
// records with the sender's id.
void MergeOneByTheRule(std::vector<CharacterRecord>& league, std::string_view sender,
                       std::vector<CharacterRecord> packet) {
  // erase_if keeps the remaining records in their order, which the byte comparisons rely on.
  std::erase_if(league, [&](const CharacterRecord& record) {
    return record.Deleted() || record.HomeNodeId() == sender;
  });
  // Records marked deleted are appended like the others; a later merge in the list is what removes
  // them.
  for (CharacterRecord& record : packet) {
    record.SetHomeNodeId(sender);
    record.ClearLinks();
    league.push_back(record);
  }
}

// The sender is held apart from the records because their own home ids may be empty or name
// another BBS.
struct SentPacket {
  std::string sender;
  std::vector<CharacterRecord> records;
};

CharacterRecord Marked(std::string_view alias, std::string_view home) {
  CharacterRecord record = From(alias, home);
  record.SetDeleted(true);
  return record;
}

// Fills the eight link bytes with a nonzero value, so a merge that fails to clear them shows up in
// the byte comparison.
CharacterRecord WithLinks(std::string_view alias, std::string_view home) {
  CharacterRecord record = From(alias, home);
  for (std::size_t i = 700; i < 708; ++i) record.Bytes()[i] = 0x77;
  return record;
}

// Three results must agree for each case: the list merged at once, the same packets merged singly
// in another directory, and the rule applied in memory.
TEST(MergeLeaguePackets, GivesExactlyWhatMergingOneByOneGives) {
  // For example, in the case with marked records, AA's packet first gives OLDCC, DROPPED, A1. CC's
  // packet then removes OLDCC as its own and DROPPED as marked, leaving A1 and LASTKEPT, which
  // stays marked because no merge follows.
  const struct {
    std::string name;
    std::optional<std::vector<CharacterRecord>> league;  // none: no league file
    std::vector<SentPacket> packets;
  } cases[] = {
      {"the same sender twice",
       std::vector{From("OLDAA", "AA"), From("KEEPCC", "CC")},
       {{"AA", {From("FIRST1", ""), From("FIRST2", "")}}, {"AA", {From("SECOND", "")}}}},
      {"a sender between two packets of another",
       std::vector{From("OLDCC", "CC"), From("OLDAA", "AA"), From("KEEPBB", "BB")},
       {{"AA", {From("A1", "")}}, {"CC", {From("C1", "ZZ")}}, {"AA", {From("A2", "")}}}},
      {"one-byte packets",
       std::vector{From("OLDAA", "AA"), From("OLDCC", "CC"), From("OLDDD", "DD")},
       {{"AA", {}}, {"CC", {From("NEWCC", "")}}, {"CC", {}}, {"EE", {}}}},
      {"new and known senders",
       std::vector{From("OLDAA", "AA"), Marked("GONE", "BB"), From("OLDCC", "CC")},
       {{"DD", {From("D1", "")}}, {"AA", {WithLinks("A1", "XX")}}, {"FF", {From("F1", "")}}}},
      {"records marked deleted in the packets",
       std::vector{From("OLDCC", "CC")},
       {{"AA", {Marked("DROPPED", ""), From("A1", "")}}, {"CC", {Marked("LASTKEPT", "")}}}},
      {"no league file yet",
       std::nullopt,
       {{"AA", {From("A1", "")}}, {"BB", {From("B1", "")}}, {"AA", {From("A2", "")}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameDir atOnce("LG", "ZZ"), oneByOne("LG", "ZZ");
    std::vector<CharacterRecord> expected = c.league.value_or(std::vector<CharacterRecord>{});
    std::vector<InboundLeaguePacket> packets;
    for (std::size_t i = 0; i < c.packets.size(); ++i) {
      const SentPacket& sent = c.packets[i];
      // The index as last digit keeps two packets of one sender apart, as in KVLGAAZZ.000 and
      // KVLGAAZZ.001. It also limits a case to ten packets if the extension is to keep three
      // digits.
      std::string name = "KVLG" + sent.sender + "ZZ.00" + std::to_string(i);
      for (const GameDir* game : {&atOnce, &oneByOne}) {
        // Written again for each packet, which is harmless because no merge has run yet; the
        // merges must stay after this loop.
        if (c.league) game->SetLeague(*c.league);
        game->Write("inbound/" + name, LeaguePacket(sent.records));
      }
      packets.push_back({name, sent.sender});
      MergeOneByTheRule(expected, sent.sender, sent.records);
    }

    std::vector<ItemOutcome> outcomes = MergeLeaguePackets(RunIn(atOnce), packets);
    ASSERT_EQ(outcomes.size(), packets.size());
    for (const ItemOutcome& outcome : outcomes) {
      EXPECT_TRUE(outcome.done);
      EXPECT_TRUE(outcome.messages.empty());
    }
    // Must follow the list's order, since a later packet replaces what an earlier one of the same
    // sender brought.
    for (const InboundLeaguePacket& packet : packets) {
      EXPECT_TRUE(MergeLeaguePacket(RunIn(oneByOne), packet.name, packet.sender).done);
    }
    // Compared before the bytes because a difference in names is far easier to read than one in
    // raw records.
    EXPECT_EQ(Aliases(atOnce.League()), Aliases(expected));
    EXPECT_EQ(atOnce.Read("data/league.dat"), JoinedBytes(expected));
    EXPECT_EQ(oneByOne.Read("data/league.dat"), JoinedBytes(expected));
    // The packets stay for the caller to delete once it has said so.
    for (const InboundLeaguePacket& packet : packets) {
      EXPECT_TRUE(atOnce.Exists("inbound/" + packet.name));
      EXPECT_FALSE(oneByOne.Exists("inbound/" + packet.name));
    }
  }
}

TEST(MergeLeaguePackets, APacketThatCannotBeReadIsLeftOutAndTheOthersMerge) {
  GameDir game("LG", "BB");
  game.SetLeague({From("OLDAA", "AA"), From("OLDCC", "CC")});
  game.Write("inbound/KVLGCCBB.000", LeaguePacket({From("NEWCC", "")}));
  // The AA packet is listed but was never written, which makes its read fail. It stands first to
  // show that a failure does not stop the packets after it.
  const InboundLeaguePacket packets[] = {{"KVLGAABB.000", "AA"}, {"KVLGCCBB.000", "CC"}};
  std::vector<ItemOutcome> outcomes = MergeLeaguePackets(RunIn(game), packets);
  // Outcomes are matched to packets by position, so the count has to be right before they are
  // indexed.
  ASSERT_EQ(outcomes.size(), 2u);
  EXPECT_FALSE(outcomes[0].done);
  EXPECT_EQ(outcomes[0].messages,
            (std::vector<std::string>{"Cannot read league packet " + game.InboundDir() +
                                      "KVLGAABB.000: file not found; it stays there and none of "
                                      "its characters were merged"}));
  EXPECT_TRUE(outcomes[1].done);
  // The sender whose packet could not be read keeps its characters.
  EXPECT_EQ(Aliases(game.League()), (std::vector<std::string>{"OLDAA@AA", "NEWCC@CC"}));
}

}  // namespace
}  // namespace kv::test
