// One league exchange end to end: three BBSes (AA, BB, CC) of league LG
// each export their players, a carrier does what the mail program does with
// every stored file-attach message, each BBS imports, and every league file
// and bulletin is compared with the bytes it must hold (the bulletins with
// golden files, see tests/support/golden.h).
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "tests/support/golden.h"
#include "tests/tools/league_fixture.h"

namespace kv::test {
namespace {

const std::vector<NodeLine> kLeague = {
    {"AA", "1:100/1", "Northmarch"}, {"BB", "1:100/2", "Southfen"}, {"CC", "1:100/3", "Eastreach"}};

// The mail program: sends the file each stored message attaches to the node
// the message is addressed to, then deletes message and file ("FLAGS KFS").
// Returns how many files it carried.
int CarryAttachedPackets(const GameDir& from, const std::map<int, const GameDir*>& byNode) {
  int carried = 0;
  std::vector<std::filesystem::path> messages;
  for (const auto& entry : std::filesystem::directory_iterator(from.dir() / "netmail"))
    messages.push_back(entry.path());
  for (const auto& path : messages) {
    Bytes message = from.Read(path.lexically_relative(from.dir().path()).string());
    EXPECT_GE(message.size(), 190u);
    if (message.size() < 190) continue;
    std::string subject(reinterpret_cast<const char*>(message.data()) + 72);
    int net = message[174] | (message[175] << 8);
    int node = message[166] | (message[167] << 8);
    EXPECT_EQ(net, 100);
    const GameDir* to = byNode.at(node);
    std::filesystem::path packet(subject);
    std::filesystem::copy_file(packet, to->dir() / "inbound" / packet.filename());
    std::filesystem::remove(packet);
    std::filesystem::remove(path);
    ++carried;
  }
  return carried;
}

// A player record as it must stand in another BBS's league file: its bytes
// with HomeNodeId (offset 697, capacity 2) set to the sender and zero links.
Bytes AsLeagueRecord(const CharacterRecord& player, std::string_view sender) {
  Bytes bytes = JoinedBytes({player});
  bytes[697] = static_cast<std::uint8_t>(sender.size());
  bytes[698] = static_cast<std::uint8_t>(sender[0]);
  bytes[699] = static_cast<std::uint8_t>(sender[1]);
  for (std::size_t i = 700; i < 708; ++i) bytes[i] = 0;
  return bytes;
}

TEST(LeagueExchange, EveryBbsEndsWithTheOthersPlayersAndTheirBulletins) {
  GameDir aa("LG", "AA"), bb("LG", "BB"), cc("LG", "CC");
  const std::map<int, const GameDir*> byNode = {{1, &aa}, {2, &bb}, {3, &cc}};

  CharacterRecord amber = Character("AMBER", 40, 30, 20, 10);  // 100
  CharacterRecord ash = Character("ASH", 5, 5, 5, 5);          // 20
  ash.SetKarnveldStatus(true);
  for (std::size_t i = 700; i < 708; ++i) ash.Bytes()[i] = 0x77;  // links left by the game
  CharacterRecord bran = Character("BRAN", 50, 20, 20, 10);       // 100
  CharacterRecord birch = Character("BIRCH", 60, 60, 60, 60);     // 240
  birch.SetBrand(Brand::Sword, true);
  birch.SetBrand(Brand::Key, true);
  birch.SetHomeNodeId("XX");
  CharacterRecord cedar = Character("CEDAR", 25, 25, 25, 25);  // 100
  CharacterRecord coal = Character("COAL", 0, 0, 0, 0);        // 0
  const std::vector<CharacterRecord> aaPlayers = {amber, ash}, bbPlayers = {bran, birch},
                                     ccPlayers = {cedar, coal};
  aa.SetPlayers(aaPlayers);
  bb.SetPlayers(bbPlayers);
  cc.SetPlayers(ccPlayers);
  for (const GameDir* game : {&aa, &bb, &cc}) game->SetNodelist(kLeague);

  for (const GameDir* game : {&aa, &bb, &cc}) {
    ProgramRun run = game->Run({"/IBBSEXPORT"});
    EXPECT_EQ(run.exitCode, 0);
  }
  for (const GameDir* game : {&aa, &bb, &cc}) EXPECT_EQ(CarryAttachedPackets(*game, byNode), 2);
  for (const GameDir* game : {&aa, &bb, &cc}) {
    ProgramRun run = game->Run({"/IBBSIMPORT"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(
        run.output.ends_with("Update League Score Files Done\n" + std::string(kClosingBanner)))
        << run.output;
    for (const char* sub : {"inbound", "outbound", "netmail"})
      EXPECT_TRUE(std::filesystem::is_empty(game->dir() / sub)) << sub;
  }

  auto leagueOf =
      [](std::initializer_list<std::pair<const std::vector<CharacterRecord>*, std::string_view>>
             senders) {
        Bytes bytes;
        for (const auto& [players, sender] : senders) {
          for (const CharacterRecord& player : *players) {
            Bytes record = AsLeagueRecord(player, sender);
            bytes.insert(bytes.end(), record.begin(), record.end());
          }
        }
        return bytes;
      };
  // Packets are imported in name order: KVLGAA.. before KVLGBB.. before KVLGCC..
  EXPECT_EQ(aa.Read("data/league.dat"), leagueOf({{&bbPlayers, "BB"}, {&ccPlayers, "CC"}}));
  EXPECT_EQ(bb.Read("data/league.dat"), leagueOf({{&aaPlayers, "AA"}, {&ccPlayers, "CC"}}));
  EXPECT_EQ(cc.Read("data/league.dat"), leagueOf({{&aaPlayers, "AA"}, {&bbPlayers, "BB"}}));

  // The bulletins of each BBS rank the others' players: AA's BIRCH, CEDAR,
  // BRAN and COAL; BB's CEDAR, AMBER, ASH and COAL; CC's BIRCH, BRAN, AMBER
  // and ASH, each with the region of its sender.
  for (const auto& [game, name] :
       {std::pair{&aa, "AA"}, std::pair{&bb, "BB"}, std::pair{&cc, "CC"}}) {
    for (const char* kind : {"asc", "ans"}) {
      EXPECT_TRUE(MatchesGolden(std::string("exchange/round1/") + name + ".lscores." + kind,
                                TextOf(game->Read(std::string("screens/lscores.") + kind))));
    }
  }
}

}  // namespace
}  // namespace kv::test
