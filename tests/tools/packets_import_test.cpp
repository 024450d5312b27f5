// The IBBSIMPORT command run as a process: which inbound packets are taken,
// league packets merged, mail packets appended to mail.bbs, the marker file,
// and when the bulletins are rebuilt.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>

#include "tests/support/file_size_limit.h"
#include "tests/tools/league_fixture.h"

namespace kv::test {
namespace {

// Places packets in the inbound directory of node BB, runs /IBBSIMPORT and checks the console
// text, the league file, mail.bbs and which packets are gone. A packet that was taken in is
// deleted; one that was refused or failed stays, with its bytes unchanged. League packets replace
// their sender's records in league.dat and lead to a rebuild of the bulletins, while mail packets
// become records of mail.bbs and need none. MailPacket and MailRecord build the two forms of one
// message, so a test can compare the whole file.
constexpr std::string_view kUpdateLine = "Update League Score Files Done\n";

// Ends after the space, without a line end, because karntool prints the outcome on the same line;
// callers append "Done\n" or "Failed\n" with its reason.
std::string ImportingLine(const GameDir& game, std::string_view name) {
  std::string path = game.InboundDir() + std::string(name);
  // The cast to unsigned char is needed because toupper is undefined for negative values other
  // than EOF, which a plain char may hold.
  for (char& c : path) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return "Importing Packet \"" + path + "\" ";
}

// Keeps the path as it is on disk, while ImportingLine turns it into upper case.
std::string NotImportingLine(const GameDir& game, std::string_view name, std::string_view why) {
  return "Not importing \"" + game.InboundDir() + std::string(name) + "\": " + std::string(why) +
         "; it stays in the inbound directory\n";
}

// A mail packet: type 1, a 32-bit value, a name of capacity 14 and a text
// of capacity 64, then whatever follows.
Bytes MailPacket(std::int32_t value, std::string_view name, std::string_view text,
                 std::size_t size = 85) {
  // size must be at least 85, since the text field runs from its length byte at 20 to offset 84.
  Bytes bytes(size, 0);
  bytes[0] = 1;
  // Low byte first: 70000 is 0x00011170 and becomes 70 11 01 00 in hexadecimal; -5 becomes FB FF
  // FF FF.
  for (std::size_t i = 0; i < 4; ++i) bytes[1 + i] = static_cast<std::uint8_t>(value >> (8 * i));
  PutPString(bytes, 5, 14, name);
  PutPString(bytes, 20, 64, text);
  // Bytes after the message are filled with a value other than zero, so that copying them into a
  // record would show.
  for (std::size_t i = 85; i < size; ++i) bytes[i] = 0xEE;
  return bytes;
}

// The record mail.bbs receives: empty first name, the packet's name and
// text, flag 0, the value, four zero bytes.
Bytes MailRecord(std::int32_t value, std::string_view name, std::string_view text) {
  // The fields lie end to end: the empty first name takes bytes 0 to 14, the name 15 to 29, the
  // text 30 to 94, the flag 95, the value 96 to 99 and the zeros 100 to 103. Fields that are zero
  // or empty need no code, as the buffer starts zeroed.
  Bytes bytes(104, 0);
  PutPString(bytes, 15, 14, name);
  PutPString(bytes, 30, 64, text);
  for (std::size_t i = 0; i < 4; ++i) bytes[96 + i] = static_cast<std::uint8_t>(value >> (8 * i));
  return bytes;
}

TEST(ImportPackets, TakesOnlyPacketsForThisBbsOfThisLeagueOfAKnownType) {
  GameDir game("LG", "BB");
  game.SetNodelist({{"AA", "1:100/1", "North"}, {"BB", "1:100/2", "South"}});
  game.SetLeague({Character("OLDAA", 1, 1, 1, 1), Character("KEEPCC", 2, 2, 2, 2)});
  {
    std::vector<CharacterRecord> league = game.League();
    // OLDAA belongs to the packet's sender and will be replaced; KEEPCC belongs to a node that
    // sends nothing and must stay.
    league[0].SetHomeNodeId("AA");
    league[1].SetHomeNodeId("CC");
    game.SetLeague(league);
  }
  Bytes forOtherNode = LeaguePacket({Character("X", 1, 0, 0, 0)});
  game.Write("inbound/KVLGAABB.003", LeaguePacket({Character("NEWAA", 5, 5, 5, 5)}));
  // This packet is for CC, and the next one is from another league. Both are passed over without a
  // line, whereas the three unusable ones below are addressed to this BBS and are each reported
  // with a reason.
  game.Write("inbound/KVLGAACC.003", forOtherNode);
  game.Write("inbound/KVXXAABB.000", forOtherNode);
  // Type 7 is unknown, so the file is refused by its first byte alone.
  game.Write("inbound/KVLGAABB.011", Bytes{7, 1, 2, 3});
  game.Write("inbound/KVLGAABB.012", Bytes{});
  game.dir().MakeDir("inbound/KVLGAABB.013");
  game.Write("inbound/KVLGAABB.010", MailPacket(-5, "GRIMM", "Hello from the north"));

  ProgramRun run = game.Run({"/IBBSIMPORT"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output, ImportingLine(game, "KVLGAABB.003") + "Done\n" +
                            ImportingLine(game, "KVLGAABB.010") + "Done\n" +
                            NotImportingLine(game, "KVLGAABB.011",
                                             "its type byte 7 is neither 1 (mail) nor 2 (league)") +
                            NotImportingLine(game, "KVLGAABB.012", "it is empty") +
                            NotImportingLine(game, "KVLGAABB.013", "it is a directory") +
                            std::string(kUpdateLine) + std::string(kClosingBanner));

  EXPECT_FALSE(game.Exists("inbound/KVLGAABB.003"));
  EXPECT_FALSE(game.Exists("inbound/KVLGAABB.010"));
  // Packets meant for others are left byte for byte as they were.
  EXPECT_EQ(game.Read("inbound/KVLGAACC.003"), forOtherNode);
  EXPECT_EQ(game.Read("inbound/KVXXAABB.000"), forOtherNode);
  EXPECT_EQ(game.Read("inbound/KVLGAABB.011"), (Bytes{7, 1, 2, 3}));
  EXPECT_TRUE(game.Exists("inbound/KVLGAABB.012"));
  EXPECT_TRUE(game.Exists("inbound/KVLGAABB.013"));
  EXPECT_FALSE(game.Exists("KARNVELD.HLT"));

  std::vector<CharacterRecord> league = game.League();
  ASSERT_EQ(league.size(), 2u);
  // Kept records come first and the packet's records after them.
  EXPECT_EQ(league[0].Alias(), "KEEPCC");
  EXPECT_EQ(league[1].Alias(), "NEWAA");
  EXPECT_EQ(league[1].HomeNodeId(), "AA");
  EXPECT_EQ(game.Read("mail.bbs"), MailRecord(-5, "GRIMM", "Hello from the north"));
  EXPECT_TRUE(game.Exists("screens/lscores.ans"));
  EXPECT_TRUE(game.Exists("screens/lscores.asc"));
}

TEST(ImportPackets, MatchesNamesWithoutRegardToCaseAndStoresTheSenderUpperCased) {
  GameDir game("LG", "BB");
  game.SetNodelist(kLeagueNodes);
  // The sender is taken from the file name, here in lower case, so the home node below has to be
  // converted to "AA" before it is stored.
  game.Write("inbound/kvlgaabb.004", LeaguePacket({Character("LOWER", 5, 5, 5, 5)}));
  ProgramRun run = game.Run({"/IBBSIMPORT"});
  EXPECT_EQ(run.output, ImportingLine(game, "kvlgaabb.004") + "Done\n" + std::string(kUpdateLine) +
                            std::string(kClosingBanner));
  std::vector<CharacterRecord> league = game.League();
  ASSERT_EQ(league.size(), 1u);
  EXPECT_EQ(league[0].HomeNodeId(), "AA");
}

TEST(ImportPackets, AppendsMailAfterTheLastWholeRecordAndUsesOnlyEightyFiveBytes) {
  GameDir game("LG", "BB");
  game.SetNodelist(kLeagueNodes);
  Bytes existing = MailRecord(1, "OLD", "old news");
  game.Write("mail.bbs", existing);
  // The name has exactly 14 characters and fills its field. The packet is 200 bytes long, so the
  // 115 bytes after the message must be ignored.
  game.Write("inbound/KVLGAABB.010", MailPacket(70000, "FOURTEENCHARSX", "long", 200));
  ProgramRun run = game.Run({"/IBBSIMPORT"});
  // A mail packet alone needs no rebuild of the bulletins.
  EXPECT_EQ(run.output,
            ImportingLine(game, "KVLGAABB.010") + "Done\n" + std::string(kClosingBanner));
  // The old record stays in front and the new one follows it directly, 208 bytes in all.
  Bytes expected = existing;
  Bytes added = MailRecord(70000, "FOURTEENCHARSX", "long");
  expected.insert(expected.end(), added.begin(), added.end());
  EXPECT_EQ(game.Read("mail.bbs"), expected);
  EXPECT_FALSE(game.Exists("inbound/KVLGAABB.010"));
}

TEST(ImportPackets, AShortMailPacketStaysWithAMessage) {
  GameDir game("LG", "BB");
  game.SetNodelist(kLeagueNodes);
  Bytes shortPacket = MailPacket(3, "GRIMM", "cut", 85);
  // The cut leaves the type byte in place, so the packet is still recognised as mail and fails on
  // its length, not on its type.
  shortPacket.resize(40);
  game.Write("inbound/KVLGAABB.010", shortPacket);
  ProgramRun run = game.Run({"/IBBSIMPORT"});
  EXPECT_EQ(run.output, ImportingLine(game, "KVLGAABB.010") + "Failed\nMail packet " +
                            game.InboundDir() +
                            "KVLGAABB.010 holds 40 bytes, fewer than the 85 of a message; it "
                            "stays there\n" +
                            std::string(kClosingBanner));
  EXPECT_EQ(game.Read("inbound/KVLGAABB.010"), shortPacket);
  // The length is checked before mail.bbs is created, so not even an empty file is left.
  EXPECT_FALSE(game.Exists("mail.bbs"));
}

TEST(ImportPackets, AMarkerThatCannotBeCreatedStopsTheImportWithAMessage) {
  GameDir game("LG", "BB");
  game.Write("KARNVELD.HLT", "");
  // A read-only marker makes creating it fail with access denied. This holds for ordinary users;
  // root is not bound by the mode.
  chmod((game.dir() / "KARNVELD.HLT").c_str(), 0444);
  Bytes packet = LeaguePacket({Character("NEWAA", 5, 5, 5, 5)});
  game.Write("inbound/KVLGAABB.003", packet);
  ProgramRun run = game.Run({"/IBBSIMPORT"});
  EXPECT_EQ(run.output, "Cannot create KARNVELD.HLT: access denied; no packets imported\n" +
                            std::string(kClosingBanner));
  // The import stops before it touches a packet, so nothing has to be undone.
  EXPECT_EQ(game.Read("inbound/KVLGAABB.003"), packet);
  EXPECT_FALSE(game.Exists("data/league.dat"));
}

// An import that merged a league packet rebuilds the bulletins itself. A /IBBSSCORES after it adds
// no second rebuild, but one before it showed the old league, so that order needs two.
TEST(ImportPackets, ABulletinRebuildCountsOnlyAfterTheImport) {
  const struct {
    std::vector<std::string> parameters;
    int rebuilds;
  } cases[] = {
      {{"/IBBSIMPORT", "/IBBSSCORES"}, 1},
      {{"/IBBSSCORES", "/IBBSIMPORT"}, 2},
      {{"/IBBSIMPORT"}, 1},
  };
  for (const auto& c : cases) {
    GameDir game("LG", "BB");
    game.SetNodelist(kLeagueNodes);
    game.Write("inbound/KVLGAABB.003", LeaguePacket({Character("NEWAA", 5, 5, 5, 5)}));
    ProgramRun run = game.Run(c.parameters);
    std::string_view output = run.output;
    int rebuilds = 0;
    for (std::size_t at = output.find(kUpdateLine); at != std::string_view::npos;
         at = output.find(kUpdateLine, at + 1))
      ++rebuilds;
    EXPECT_EQ(rebuilds, c.rebuilds) << c.parameters[0];
    // In all orders the last rebuild comes after the import, right before the closing banner.
    EXPECT_TRUE(output.ends_with(std::string(kUpdateLine) + std::string(kClosingBanner)));
  }
}

TEST(ImportPackets, ALeaguePacketThatCannotBeMergedStaysAndNeedsNoRebuild) {
  Bytes packet = LeaguePacket({Character("NEWAA", 5, 5, 5, 5)});
  std::vector<CharacterRecord> old(50, Character("OLDCC", 1, 1, 1, 1));

  GameDir noData("LG", "BB");
  noData.SetNodelist(kLeagueNodes);
  // With the whole directory gone the error is "path not found", and the league file cannot be
  // opened or made.
  std::filesystem::remove_all(noData.dir() / "data");
  noData.Write("inbound/KVLGAABB.003", packet);
  ProgramRun run = noData.Run({"/IBBSIMPORT"});
  EXPECT_EQ(run.output, ImportingLine(noData, "KVLGAABB.003") + "Failed\nCannot open " +
                            noData.root() + "/data/league.dat: path not found; league file " +
                            "and packet " + noData.InboundDir() +
                            "KVLGAABB.003 stay as they were\n" + std::string(kClosingBanner));
  EXPECT_EQ(noData.Read("inbound/KVLGAABB.003"), packet);

  // The new league file would outgrow the file size limit.
  GameDir full("LG", "BB");
  full.SetNodelist(kLeagueNodes);
  full.SetLeague(old);
  Bytes before = full.Read("data/league.dat");
  full.Write("inbound/KVLGAABB.003", packet);
  RunOptions options;
  options.directory = full.root();
  // The limit equals the present size of the league file, so the old content would fit but one
  // more record does not: 50 * 708 = 35400 against 51 * 708 = 36108. The size is captured by value
  // for use in the child.
  options.inChild = [size = before.size()] { LimitFileSize(size); };
  run = RunProgram(ProgramPath("karntool"), {"/IBBSIMPORT"}, options);
  EXPECT_EQ(run.exitCode, 0);
  // No update line follows, since nothing was merged and the bulletins are still current.
  EXPECT_EQ(run.output, ImportingLine(full, "KVLGAABB.003") + "Failed\nCannot write " +
                            full.root() + "/data/league.dat: disk full; league file and " +
                            "packet " + full.InboundDir() + "KVLGAABB.003 stay as they were\n" +
                            std::string(kClosingBanner));
  EXPECT_EQ(full.Read("data/league.dat"), before);
  EXPECT_EQ(full.Read("inbound/KVLGAABB.003"), packet);
  // One entry in the directory means that the unfinished new league file was removed.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(full.dir() / "data"), {}), 1);
}

TEST(ImportPackets, MergesEveryLeaguePacketInOneRewriteAndSaysEachInListingOrder) {
  GameDir game("LG", "BB");
  std::vector<NodeLine> nodes = kLeagueNodes;
  nodes.push_back({"EE", "1:100/5", "West"});
  game.SetNodelist(nodes);
  CharacterRecord oldAa = Character("OLDAA", 1, 1, 1, 1);
  oldAa.SetHomeNodeId("AA");
  // No packet comes from DD, so this record has to live through the merge.
  CharacterRecord keepDd = Character("KEEPDD", 1, 1, 1, 1);
  keepDd.SetHomeNodeId("DD");
  game.SetLeague({oldAa, keepDd});
  game.Write("inbound/KVLGAABB.000", LeaguePacket({Character("FIRSTAA", 1, 0, 0, 0)}));
  // Two packets from one sender: the later name wins, so LASTAA replaces FIRSTAA as well as OLDAA.
  game.Write("inbound/KVLGAABB.001", LeaguePacket({Character("LASTAA", 2, 0, 0, 0)}));
  game.Write("inbound/KVLGAABB.002", MailPacket(9, "GRIMM", "between the packets"));
  // A type byte without players is a valid league packet. It adds no records, yet it is reported
  // as done and removed.
  game.Write("inbound/KVLGCCBB.000", Bytes{2});
  game.Write("inbound/KVLGEEBB.000", LeaguePacket({Character("NEWEE", 3, 0, 0, 0)}));

  ProgramRun run = game.Run({"/IBBSIMPORT"});
  std::string lines;
  for (std::string_view name :
       {"KVLGAABB.000", "KVLGAABB.001", "KVLGAABB.002", "KVLGCCBB.000", "KVLGEEBB.000"}) {
    lines += ImportingLine(game, name) + "Done\n";
    EXPECT_FALSE(game.Exists("inbound/" + std::string(name))) << name;
  }
  // Four league packets lead to a single rebuild, reported once at the end.
  EXPECT_EQ(run.output, lines + std::string(kUpdateLine) + std::string(kClosingBanner));
  std::vector<CharacterRecord> league = game.League();
  ASSERT_EQ(league.size(), 3u);
  // The kept record comes first, followed by the new ones in the order of their packets.
  EXPECT_EQ(league[0].Alias(), "KEEPDD");
  EXPECT_EQ(league[1].Alias(), "LASTAA");
  EXPECT_EQ(league[2].Alias(), "NEWEE");
  EXPECT_EQ(game.Read("mail.bbs"), MailRecord(9, "GRIMM", "between the packets"));
}

TEST(ImportPackets, AFailedMergeLeavesTheLeagueFileAndEveryLeaguePacketAsTheyWere) {
  GameDir game("LG", "BB");
  std::vector<NodeLine> nodes = kLeagueNodes;
  nodes.push_back({"EE", "1:100/5", "West"});
  game.SetNodelist(nodes);
  game.SetLeague(std::vector<CharacterRecord>(50, Character("OLDCC", 1, 1, 1, 1)));
  Bytes before = game.Read("data/league.dat");
  const std::string names[] = {"KVLGAABB.000", "KVLGAABB.001", "KVLGEEBB.000"};
  std::vector<Bytes> packets;
  for (const std::string& name : names) {
    // Characters 4 and 5 of the name are the sender, so the players are called AA, AA and EE and
    // the three packets can be told apart by sender.
    packets.push_back(LeaguePacket({Character(name.substr(4, 2), 5, 5, 5, 5)}));
    game.Write("inbound/" + name, packets.back());
  }
  // A failed merge must not hold back mail: this packet lies between the league packets in name
  // order and is still delivered.
  game.Write("inbound/KVLGAABB.002", MailPacket(9, "GRIMM", "still delivered"));

  // The new league file would outgrow the file size limit.
  RunOptions options;
  options.directory = game.root();
  // The merged league file would exceed this limit, while the 104-byte mail record stays far below
  // it.
  options.inChild = [size = before.size()] { LimitFileSize(size); };
  ProgramRun run = RunProgram(ProgramPath("karntool"), {"/IBBSIMPORT"}, options);
  std::string expected;
  for (const std::string& name : names) {
    // The league packets share one rewrite, so its failure is reported for each of them with the
    // same reason.
    std::string line = ImportingLine(game, name) + "Failed\nCannot write " + game.root() +
                       "/data/league.dat: disk full; league file and packet " + game.InboundDir() +
                       name + " stay as they were\n";
    // KVLGAABB.002 sorts between KVLGAABB.001 and KVLGEEBB.000, so its line belongs just before
    // the last league packet's.
    if (name == "KVLGEEBB.000") expected += ImportingLine(game, "KVLGAABB.002") + "Done\n";
    expected += line;
  }
  EXPECT_EQ(run.output, expected + std::string(kClosingBanner));
  EXPECT_EQ(game.Read("data/league.dat"), before);
  // All three packets stay, including those that would have fitted on their own, so a later import
  // can merge them together.
  for (std::size_t i = 0; i < packets.size(); ++i) {
    EXPECT_EQ(game.Read("inbound/" + names[i]), packets[i]) << names[i];
  }
  // The league file is the sole entry; the unfinished copy is gone.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(game.dir() / "data"), {}), 1);
}

}  // namespace
}  // namespace kv::test
