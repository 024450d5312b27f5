// The IBBSEXPORT command run as a process: packet names and numbering, the
// packet bytes, the netmail messages, and the cases in which no packet or no
// message may be written.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "tests/support/dir_snapshot.h"
#include "tests/support/file_size_limit.h"
#include "tests/tools/league_fixture.h"

namespace kv::test {
namespace {

// Runs /IBBSEXPORT for node BB of league LG and compares the console text with the contents of the
// outbound and netmail directories. A packet name is made of KV, the league, the sender, the
// destination and a three-digit number, as in KVLGBBAA.000. The player file supplies the packet
// bytes and the nodelist the destinations; a message then carries the packet's path as its
// subject. WritingLine builds the expected console lines, while Subject and DestinationNode read
// fields of stored messages.
const std::vector<NodeLine> kThreeNodes = {
    {"AA", "1:100/1", "North"}, {"BB", "1:100/2", "South"}, {"CC", "1:100/3", "East"}};

// Expects the name in upper case already, as the console shows it; nothing is converted here.
std::string WritingLine(const GameDir& game, std::string_view name) {
  return "Writing Outbound Packet \"" + game.root() + "/OUTBOUND/" + std::string(name) +
         "\" Done\n";
}

// The subject of a stored message: a NUL-terminated text at offset 72.
std::string Subject(const Bytes& message) {
  // Stops at offset 144 when the 72-byte field has no NUL. A shorter message must have its NUL
  // before it ends.
  std::string subject;
  for (std::size_t at = 72; at < 144 && message[at] != 0; ++at)
    subject += static_cast<char>(message[at]);
  return subject;
}

// Low byte first: the bytes 0x2C 0x01 give 300. The message must hold at least 168 bytes.
int DestinationNode(const Bytes& message) { return message[166] | (message[167] << 8); }

TEST(ExportPackets, WritesOnePacketAndOneMessagePerOtherBbsAndNumbersRepeatedExports) {
  GameDir game("LG", "BB");
  game.SetNodelist(kThreeNodes);
  std::vector<CharacterRecord> players = {Character("ARIA", 10, 20, 30, 40),
                                          Character("BORIS", 1, 2, 3, 4)};
  game.SetPlayers(players);
  // One expected packet serves all destinations, since the receiver appears in the file name and
  // not in the bytes.
  Bytes expectedPacket = LeaguePacket(players);

  // Packets come in nodelist order, AA before CC, and the run's own entry BB between them is
  // passed over.
  ProgramRun first = game.Run({"/IBBSEXPORT"});
  EXPECT_EQ(first.exitCode, 0);
  EXPECT_EQ(first.output, WritingLine(game, "KVLGBBAA.000") + WritingLine(game, "KVLGBBCC.000") +
                              std::string(kClosingBanner));
  // The packets of the first run are still in the outbound directory, so the numbering goes on at
  // 001 for each destination.
  ProgramRun second = game.Run({"/IBBSEXPORT"});
  EXPECT_EQ(second.output, WritingLine(game, "KVLGBBAA.001") + WritingLine(game, "KVLGBBCC.001") +
                               std::string(kClosingBanner));

  EXPECT_EQ(
      Names(game.dir() / "outbound"),
      (std::vector<std::string>{"KVLGBBAA.000", "KVLGBBAA.001", "KVLGBBCC.000", "KVLGBBCC.001"}));
  for (const std::string& name : Names(game.dir() / "outbound"))
    EXPECT_EQ(game.Read("outbound/" + name), expectedPacket) << name;

  std::vector<std::string> messages = Names(game.dir() / "netmail");
  // The message area numbers messages from 2 up.
  ASSERT_EQ(messages, (std::vector<std::string>{"2.msg", "3.msg", "4.msg", "5.msg"}));
  // Message numbers run on across destinations and runs, while packet numbers count per
  // destination. The node is the last part of the nodelist address, so 1:100/3 gives 3.
  const struct {
    std::string message;
    std::string packet;
    int node;
  } attached[] = {{"2.msg", "KVLGBBAA.000", 1},
                  {"3.msg", "KVLGBBCC.000", 3},
                  {"4.msg", "KVLGBBAA.001", 1},
                  {"5.msg", "KVLGBBCC.001", 3}};
  for (const auto& a : attached) {
    Bytes message = game.Read("netmail/" + a.message);
    // Has to come before the two readers below, which index up to byte 167 without a check.
    ASSERT_GE(message.size(), 190u);
    EXPECT_EQ(Subject(message), game.root() + "/outbound/" + a.packet);
    EXPECT_EQ(DestinationNode(message), a.node);
  }
}

TEST(ExportPackets, GivesEveryPacketItsMessageInANetmailDirectoryAtTheLargestNumber) {
  GameDir game("LG", "BB");
  game.SetNodelist(kThreeNodes);
  game.SetPlayers({Character("ARIA", 10, 20, 30, 40)});
  // The number is 2^32 - 2, so counting on from the highest message would leave the 32-bit range
  // after one more. The four new messages must take the free numbers from 2 up instead.
  game.Write("netmail/4294967294.msg", "a message at the largest number");
  // The second run has to find 2 and 3 taken as well and go on with 4 and 5.
  for (int run = 0; run < 2; ++run) {
    ProgramRun exported = game.Run({"/IBBSEXPORT"});
    EXPECT_EQ(exported.output.find("Error"), std::string::npos) << exported.output;
  }
  const struct {
    std::string message;
    std::string packet;
  } attached[] = {{"2.msg", "KVLGBBAA.000"},
                  {"3.msg", "KVLGBBCC.000"},
                  {"4.msg", "KVLGBBAA.001"},
                  {"5.msg", "KVLGBBCC.001"}};
  for (const auto& a : attached) {
    EXPECT_EQ(Subject(game.Read("netmail/" + a.message)), game.root() + "/outbound/" + a.packet)
        << a.message;
  }
  // The message placed by hand plus two runs of two messages.
  EXPECT_EQ(Names(game.dir() / "netmail").size(), 5u);
  EXPECT_EQ(TextOf(game.Read("netmail/4294967294.msg")), "a message at the largest number");
}

TEST(ExportPackets, TwoExportsInOneRunAndAnEmptyPlayerFile) {
  GameDir game("LG", "BB");
  game.SetNodelist(kThreeNodes);
  // An empty player file is not a missing one: packets are still written, with the type byte 2 as
  // their whole content.
  game.SetPlayers({});
  // Numbering goes on within a run too, and the closing banner comes once after both commands.
  ProgramRun run = game.Run({"/IBBSEXPORT", "/IBBSEXPORT"});
  EXPECT_EQ(run.output, WritingLine(game, "KVLGBBAA.000") + WritingLine(game, "KVLGBBCC.000") +
                            WritingLine(game, "KVLGBBAA.001") + WritingLine(game, "KVLGBBCC.001") +
                            std::string(kClosingBanner));
  EXPECT_EQ(game.Read("outbound/KVLGBBAA.000"), Bytes{2});
  EXPECT_EQ(game.Read("outbound/KVLGBBCC.001"), Bytes{2});
}

TEST(ExportPackets, NamesAreTakenWithoutRegardToLetterCase) {
  GameDir game("LG", "BB");
  game.SetNodelist({{"aa", "1:100/1", "North"}, {"BB", "1:100/2", "South"}});
  game.SetPlayers({});
  // This lower-case file takes number 000 and the directory below takes 001, which leaves 002.
  game.Write("outbound/kvlgbbaa.000", "old");
  game.dir().MakeDir("outbound/KVLGBBAA.001");  // a directory takes its name too
  ProgramRun run = game.Run({"/IBBSEXPORT"});
  // The destination id goes into the name as the nodelist writes it; the
  // console shows the name upper-cased.
  EXPECT_EQ(run.output, WritingLine(game, "KVLGBBAA.002") + std::string(kClosingBanner));
  EXPECT_EQ(game.Read("outbound/KVLGBBaa.002"), Bytes{2});
  EXPECT_EQ(game.Read("outbound/kvlgbbaa.000"), BytesOf("old"));
}

TEST(ExportPackets, WithoutAPlayerFileWritesNoPacketAndNoMessage) {
  GameDir game("LG", "BB");
  game.SetNodelist(kThreeNodes);
  ProgramRun run = game.Run({"/IBBSEXPORT"});
  EXPECT_EQ(run.exitCode, 0);
  // The missing file is reported once and not per destination, and the run still reaches its
  // closing banner with status 0.
  EXPECT_EQ(run.output, "Cannot read " + game.root() +
                            "/data/prec.dat: file not found; no packets exported\n" +
                            std::string(kClosingBanner));
  EXPECT_TRUE(Names(game.dir() / "outbound").empty());
  EXPECT_TRUE(Names(game.dir() / "netmail").empty());
}

TEST(ExportPackets, DoesNothingWithoutAnotherBbsInTheNodelist) {
  // The first pass writes no nodelist at all, the second one that names just this BBS.
  for (bool ownEntryOnly : {false, true}) {
    GameDir game("LG", "BB");
    if (ownEntryOnly) game.SetNodelist({{"BB", "1:100/2", "South"}});
    ProgramRun run = game.Run({"/IBBSEXPORT"});
    EXPECT_EQ(run.output, kClosingBanner);
    EXPECT_TRUE(Names(game.dir() / "outbound").empty());
  }
}

TEST(ExportPackets, SkipsAnIdThatWouldMakeThePacketNameAPath) {
  GameDir game("LG", "BB");
  // The escape and the "D" are separate literals because a hexadecimal escape takes in all
  // hexadecimal digits that follow: "\x1bD" would be one character with a value too large for a
  // char. The console prints the control character as "?".
  game.SetNodelist({{"A/", "1:100/1", "North"},
                    {"*?", "1:100/4", "West"},
                    {"C:", "1:100/5", "Far"},
                    {"\x1b"
                     "D",
                     "1:100/6", "Near"},
                    {"CC", "1:100/3", "East"},
                    {"BB", "1:100/2", "South"}});
  game.SetPlayers({});
  ProgramRun run = game.Run({"/IBBSEXPORT"});
  EXPECT_EQ(run.output,
            "Skipping nodelist entry \"A/\": its id cannot be part of a packet file name\n"
            "Skipping nodelist entry \"*?\": its id cannot be part of a packet file name\n"
            "Skipping nodelist entry \"C:\": its id cannot be part of a packet file name\n"
            "Skipping nodelist entry \"?D\": its id cannot be part of a packet file name\n" +
                WritingLine(game, "KVLGBBCC.000") + std::string(kClosingBanner));
  EXPECT_EQ(Names(game.dir() / "outbound"), (std::vector<std::string>{"KVLGBBCC.000"}));
  // Skipped entries use up no message number, so CC's message gets the first one, 2.
  EXPECT_EQ(Names(game.dir() / "netmail"), (std::vector<std::string>{"2.msg"}));
}

TEST(ExportPackets, NoFreeNameIsAFatalErrorThatEndsTheRunWithStatusZero) {
  GameDir full("LG", "BB");
  full.SetNodelist(kThreeNodes);
  full.SetPlayers({});
  // Takes all numbers from 000 to 255 for AA, the first destination in the nodelist, so the run
  // ends before it gets to CC.
  for (int n = 0; n < 256; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "outbound/KVLGBBAA.%03d", n);
    full.Write(name, "x");
  }
  GameDir missing("LG", "BB");
  missing.SetNodelist(kThreeNodes);
  missing.SetPlayers({});
  // Without the directory no name can be created, which must end the run in the same way as having
  // none free.
  std::filesystem::remove(missing.dir() / "outbound");

  for (const GameDir* game : {&full, &missing}) {
    ProgramRun run = game->Run({"/IBBSEXPORT", "/IBBSSCORES"});
    EXPECT_EQ(run.exitCode, 0);
    // The remaining parameters and the closing banner are skipped.
    EXPECT_EQ(run.output, "Fatal Error Creating Packet!\n");
    EXPECT_TRUE(Names(game->dir() / "netmail").empty());
  }
}

TEST(ExportPackets, APacketThatCannotBeWrittenWholeIsRemovedAndEndsTheRun) {
  GameDir game("LG", "BB");
  game.SetNodelist(kThreeNodes);
  game.SetPlayers({Character("ARIA", 10, 20, 30, 40), Character("BORIS", 1, 2, 3, 4)});
  RunOptions options;
  options.directory = game.root();
  // With records of 708 bytes, 1 + 708 = 709 fits within the limit and 1 + 2 * 708 = 1417 does
  // not. The limit is set in the child, so the test process can still write its own files.
  options.inChild = [] { LimitFileSize(1000); };  // room for the type byte and one record, not two
  ProgramRun run = RunProgram(ProgramPath("karntool"), {"/IBBSEXPORT"}, options);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output, "Writing Outbound Packet \"" + game.root() +
                            "/OUTBOUND/KVLGBBAA.000\" Failed\nFatal Error Creating Packet!\n");
  // The partial packet is gone, and no message points to it. CC was not tried, as the first
  // failure ends the run.
  EXPECT_TRUE(Names(game.dir() / "outbound").empty());
  EXPECT_TRUE(Names(game.dir() / "netmail").empty());
}

}  // namespace
}  // namespace kv::test
