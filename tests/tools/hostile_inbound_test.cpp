// What other systems can put into the inbound directory, and what the
// import does with it: only packets for this BBS of this league, from
// another BBS of the nodelist, that are plain files of a known type and (for
// league packets) of a whole length are taken. Everything else named for
// this BBS stays with one line saying why; other leagues' and BBSes' files
// stay silently. Names are shown with their control bytes replaced.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/tools/karntool_process.h"
#include "tests/tools/league_fixture.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

Bytes MailPacket(std::string_view text) {
  // The 85 bytes are the type byte 1 and the fields up to the text. The sender at 5 takes a length
  // byte and 14 characters and so ends at 20, where the text begins; with its length byte and 64
  // characters it ends at 85.
  Bytes bytes(85, 0);
  bytes[0] = 1;
  PutPString(bytes, 5, 14, "Grimm");
  PutPString(bytes, 20, 64, text);
  return bytes;
}

struct InboundRow {
  std::string name;
  std::function<void(const GameDir&, const std::string& path)> make;
  // "" for a file the import leaves alone silently, "taken" for one it
  // imports, else why it stays.
  std::string verdict;
};

// The cast to unsigned char is needed because toupper is undefined for negative values, which
// bytes above 127 can be where char is signed.
std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Control bytes and 127 become "?", as the import is expected to show them. The cast keeps bytes
// above 127 out of the first comparison, where a signed char would count as less than 32.
std::string Shown(std::string text) {
  for (char& c : text) {
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = '?';
  }
  return text;
}

TEST(HostileInbound, OnlyWholePacketsOfKnownBbsesAreTakenAndEveryOtherFileForThisBbsIsNamed) {
  // Returns a maker that writes the given bytes. They are captured by copy because the maker runs
  // long after this call has ended.
  auto file = [](Bytes bytes) {
    return [bytes](const GameDir&, const std::string& path) {
      std::ofstream(path, std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes.data()),
                 static_cast<std::streamsize>(bytes.size()));
    };
  };
  const Bytes fromCc = LeaguePacket({Character("NEWCC", 9, 9, 9, 9)});
  const Bytes good = LeaguePacket({Character("NEWAA", 5, 5, 5, 5)});
  Bytes damaged = good;
  // A league packet is one type byte and characters of 708 bytes each, so a packet with one
  // character has 709 bytes. 400 fits no whole number of characters.
  damaged.resize(400);
  // A name is KV, the league, the sender, the receiver and a number: KVLGAABB.000 goes from AA to
  // BB in league LG. The names with an escape byte are put together from two strings because in
  // "\x1bBB" the letters BB would be read as more hex digits.
  std::vector<InboundRow> rows = {
      {"KVLGBBBB.000", file(good), "it is named as sent by this BBS, BB"},
      {"KVLGZZBB.000", file(good), "its sender \"ZZ\" is not in NODELIST.KVD"},
      {"KVLGZZBB.001", file(MailPacket("from nowhere")),
       "its sender \"ZZ\" is not in NODELIST.KVD"},
      {"KVLGAABB.000", file(damaged),
       "it is damaged: its 400 bytes are not a type byte and whole characters of 708 bytes; the "
       "characters of AA stay as they were"},
      {std::string("KVLGA\x1b") + "BB.000", file(good), "its sender \"A?\" is not in NODELIST.KVD"},
      {"KVLGAABB.001",
       [](const GameDir& game, const std::string& path) {
         // The link points to a file that exists and can be read, so it can only be refused for
         // being a link. That the player file keeps its bytes is checked at the end.
         fs::create_symlink(game.dir() / "data/prec.dat", path);
       },
       "it is a symbolic link, and packets are taken only as plain files"},
      {"KVLGAABB.002", [](const GameDir&, const std::string& path) { mkfifo(path.c_str(), 0644); },
       "it is not a plain file (a FIFO, a socket or a device)"},
      {"KVLGAABB.003", file({}), "it is empty"},
      {"KVLGAABB.004", file({9, 1, 2, 3}), "its type byte 9 is neither 1 (mail) nor 2 (league)"},
      {"KVLGAABB.005", [](const GameDir&, const std::string& path) { fs::create_directory(path); },
       "it is a directory"},
      {"KVLGCCBB.000", file(fromCc), "taken"},
      {std::string("KVLGAABB.\x1b") + "1", file(MailPacket("escape in the name")), "taken"},
      {"KVXXAABB.000", file(good), ""},
      {"KVLGAACC.000", file(good), ""},
      {"KVLGZZCC.000", file(good), ""},
  };
  if (geteuid() != 0) {  // root reads whatever its mode says
    rows.push_back({"KVLGAABB.006",
                    [](const GameDir&, const std::string& path) {
                      std::ofstream(path) << "\2";
                      chmod(path.c_str(), 0);
                    },
                    "it cannot be read: access denied"});
  }
  // The expected output is built in this order and compared as one text, so the import has to go
  // through the names sorted by byte. The escape byte sorts before letters and digits:
  // "KVLGAABB.\x1b1" comes before "KVLGAABB.000".
  std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.name < b.name; });

  GameDir game("LG", "BB");
  game.SetNodelist(kLeagueNodes);
  game.SetPlayers({Character("LOCAL", 1, 1, 1, 1)});
  // One old character for each of two nodes: CC sends a whole packet that must replace its own,
  // while AA sends only a damaged league packet and must keep the old one.
  std::vector<CharacterRecord> old = {Character("OLDAA", 1, 1, 1, 1),
                                      Character("OLDCC", 2, 2, 2, 2)};
  old[0].SetHomeNodeId("AA");
  old[1].SetHomeNodeId("CC");
  game.SetLeague(old);
  const Bytes players = game.Read("data/prec.dat");
  std::string expected;
  for (const InboundRow& row : rows) {
    // Creates the file of each row and adds the line it should cause. A taken packet is shown with
    // its whole path in upper case, a refused one with the path as it is, and a row with an empty
    // verdict adds nothing.
    std::string path = game.InboundDir() + row.name;
    row.make(game, path);
    if (row.verdict == "taken") {
      expected += "Importing Packet \"" + Shown(Upper(path)) + "\" Done\n";
    } else if (!row.verdict.empty()) {
      expected += "Not importing \"" + Shown(path) + "\": " + row.verdict +
                  "; it stays in the inbound directory\n";
    }
  }
  std::vector<std::pair<std::string, Bytes>> before;
  for (const InboundRow& row : rows) {
    // symlink_status looks at the entry itself and not at what a link points to, so the link is
    // left out here. The FIFO is left out too; reading it would wait for a writer.
    if (fs::is_regular_file(fs::symlink_status(game.InboundDir() + row.name)))
      before.emplace_back(row.name, game.Read("inbound/" + row.name));
  }

  // The run has a time limit because opening a FIFO for reading normally blocks until something
  // opens it for writing.
  ProgramRun run = FinishRun(StartKarntool(game, {"/IBBSIMPORT"}), std::chrono::seconds(60));
  EXPECT_EQ(run.exitCode, 0) << "a FIFO must not hold the import";
  // The output is compared as a whole, so a line about a file of another league or another BBS
  // would fail the test as well.
  EXPECT_EQ(run.output,
            expected + "Update League Score Files Done\n" + std::string(kClosingBanner));

  for (const InboundRow& row : rows) {
    bool present = fs::exists(fs::symlink_status(game.InboundDir() + row.name));
    // A packet that was taken is gone from the inbound directory afterwards; one that was refused
    // or passed over is still there.
    EXPECT_EQ(present, row.verdict != "taken") << Shown(row.name);
  }
  for (const auto& [name, bytes] : before) {
    // The bytes of taken packets were saved too, but their files no longer exist, so they are
    // passed over.
    if (fs::exists(game.InboundDir() + name)) {
      EXPECT_EQ(game.Read("inbound/" + name), bytes) << Shown(name);
    }
  }
  EXPECT_TRUE(fs::is_symlink(game.dir() / "inbound/KVLGAABB.001"));
  EXPECT_TRUE(fs::is_fifo(game.dir() / "inbound/KVLGAABB.002"));
  EXPECT_EQ(game.Read("data/prec.dat"), players);
  // The damaged packet replaced nobody: AA's old character stays.
  std::vector<CharacterRecord> league = game.League();
  // Still two characters: NEWCC has taken the place of OLDCC and was not added beside it.
  ASSERT_EQ(league.size(), 2u);
  EXPECT_EQ(league[0].Alias(), "OLDAA");
  EXPECT_EQ(league[1].Alias(), "NEWCC");
  // Two rows are mail packets, one from AA and one from the unknown ZZ. The size is that of the
  // mail file with only the one from AA stored.
  EXPECT_EQ(game.Read("mail.bbs").size(), 104u);
}

TEST(HostileInbound, OwnEntryWrittenInLowerCaseIsThisBbs) {
  GameDir game("LG", "BB");
  // The settings name this BBS "BB" while the nodelist has "bb". Compared with regard to case, the
  // entry would look like another BBS, and the export would write a packet to itself.
  game.SetNodelist({{"AA", "1:100/1", "North"}, {"bb", "1:100/2", "South"}});
  game.SetPlayers({Character("LOCAL", 1, 1, 1, 1)});
  ProgramRun run = game.Run({"/IBBSEXPORT"});
  EXPECT_EQ(run.output, "Writing Outbound Packet \"" + game.root() +
                            "/OUTBOUND/KVLGBBAA.000\" Done\n" + std::string(kClosingBanner));
  EXPECT_FALSE(game.Exists("outbound/KVLGBBbb.000"));
  // The message comes from this BBS's own address, not from 0:0/0.
  Bytes message = game.Read("netmail/2.msg");
  // The bytes below are read by their offset, so the whole 190-byte header must be there first.
  ASSERT_GE(message.size(), 190u);
  // Both words have their low byte first. The own address 1:100/2 gives node 2 at 168 and net 100
  // at 172.
  EXPECT_EQ(message[168] | (message[169] << 8), 2);    // origin node
  EXPECT_EQ(message[172] | (message[173] << 8), 100);  // origin net
}

TEST(HostileInbound, AnUnreadableNodelistAddressSkipsThatDestinationWithALine) {
  // An address that cannot be read costs only its own destination, as the packet for CC in the
  // first case shows. When the address of this BBS is the unreadable one, each destination is
  // skipped, because no message could name its origin. The "@" stands for the game directory,
  // which is known only once the case runs.
  const struct {
    std::vector<NodeLine> nodes;
    std::string lines;
  } cases[] = {
      {{{"AA", "1:100/x", "North"}, {"BB", "1:100/2", "South"}, {"CC", "1:100/3", "East"}},
       "Skipping nodelist entry \"AA\": its address \"1:100/x\" cannot be read as zone:net/node\n"
       "Writing Outbound Packet \"@/OUTBOUND/KVLGBBCC.000\" Done\n"},
      {{{"AA", "", "North"}, {"BB", "1:100/2", "South"}},
       "Skipping nodelist entry \"AA\": its address \"\" cannot be read as zone:net/node\n"},
      {{{"AA", "1:100/1", "North"}, {"BB", "somewhere", "South"}, {"CC", "1:100/3", "East"}},
       "Skipping nodelist entry \"AA\": the address \"somewhere\" of this BBS, BB, cannot be read "
       "as zone:net/node\n"
       "Skipping nodelist entry \"CC\": the address \"somewhere\" of this BBS, BB, cannot be read "
       "as zone:net/node\n"},
  };
  for (const auto& c : cases) {
    GameDir game("LG", "BB");
    game.SetNodelist(c.nodes);
    game.SetPlayers({});
    ProgramRun run = game.Run({"/IBBSEXPORT"});
    std::string lines = c.lines;
    // Replaces one "@", which is enough as no case has more than one.
    if (std::size_t at = lines.find('@'); at != std::string::npos)
      lines.replace(at, 1, game.root());
    EXPECT_EQ(run.output, lines + std::string(kClosingBanner));
    // No packet goes without its message, and no message to or from 0:0/0.
    auto packets = std::distance(fs::directory_iterator(game.dir() / "outbound"), {});
    auto messages = std::distance(fs::directory_iterator(game.dir() / "netmail"), {});
    EXPECT_EQ(packets, messages);
    // Holds in all three cases: the address of AA is unreadable in the first two, and the own
    // address in the third.
    EXPECT_FALSE(game.Exists("outbound/KVLGBBAA.000"));
  }
}

}  // namespace
}  // namespace kv::test
