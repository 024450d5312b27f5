// The file-attach netmail message of an outbound packet, read back by a
// stored-message reader of its own, as a mail program would read it.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "msgarea/packed_date_time.h"
#include "tests/support/temp_dir.h"
#include "tools/file_attach.h"

namespace kv {
namespace {

// A line console whose output collects in a text.
struct CapturedConsole {
  std::string text;
  // The callback keeps the address of this object, so a CapturedConsole must stay where it was
  // made: the console of a copy would still write into the text of the first one. The text is
  // declared before the console and so exists for as long as the console does.
  PlainConsole console{[this](std::string_view bytes) {
                         text += bytes;
                         return Status::Ok;
                       },
                       ConsoleMode::Lines};
  const std::string& str() const { return text; }
  operator PlainConsole&() { return console; }  // NOLINT(google-explicit-constructor)
};

using test::TempDir;

// A stored message as FTS-0001 lays it out, with the 4D addresses put
// together from the header and the INTL, TOPT and FMPT lines.
struct ReadMessage {
  std::string from, to, subject, dateTime;
  // These fields have no initial value of their own; ReadStoredMessage creates the struct with
  // empty braces, which sets them to zero.
  std::uint16_t timesRead, cost, replyTo, nextReply, attributes;
  std::uint32_t dateWritten, dateArrived;
  int destZone = 0, destNet, destNode, destPoint = 0;
  int origZone = 0, origNet, origNode, origPoint = 0;
  std::vector<std::string> controlLines;  // without the leading byte 1
  std::vector<std::string> textLines;
  std::string body;
};

// Reads a field of fixed width up to its first zero byte, or the whole width when it has none.
// Nothing here checks the end of the file; ReadStoredMessage makes sure of the 190 header bytes
// first.
std::string FieldText(const std::vector<std::uint8_t>& file, std::size_t at, std::size_t width) {
  std::string text;
  for (std::size_t i = at; i < at + width && file[i] != 0; ++i) text += static_cast<char>(file[i]);
  return text;
}

// The low byte comes first: the bytes 0x91 0x01 give 0x91 + 256 * 1 = 0x0191, the attribute word
// expected below.
std::uint16_t Word(const std::vector<std::uint8_t>& file, std::size_t at) {
  return static_cast<std::uint16_t>(file[at] + 256 * file[at + 1]);
}

// "zone:net/node[.point]" into its numbers.
void SplitAddress(const std::string& text, int& zone, int& net, int& node, int& point) {
  // "1:100/200.7" gives 1, 100, 200 and 7. Without a dot the point is 0, and blanks in front are
  // skipped by the stream. The callers may pass one variable for several numbers they do not want.
  char colon = 0, slash = 0;
  std::istringstream in(text);
  in >> zone >> colon >> net >> slash >> node;
  point = 0;
  if (in.peek() == '.') in.get() && (in >> point);
}

ReadMessage ReadStoredMessage(const std::vector<std::uint8_t>& file) {
  ReadMessage m{};
  // The header is 190 bytes long and the offsets below rely on that. A shorter file is recorded as
  // a failure and gives an empty message, so the test goes on without reading past the end.
  if (file.size() < 190) {
    ADD_FAILURE() << "a message file of " << file.size() << " bytes";
    return m;
  }
  m.from = FieldText(file, 0, 36);
  m.to = FieldText(file, 36, 36);
  m.subject = FieldText(file, 72, 72);
  m.dateTime = FieldText(file, 144, 20);
  m.timesRead = Word(file, 164);
  // The order is uneven: the destination's node comes before the origin's, but the origin's net
  // comes before the destination's. Making the two pairs alike would exchange the nets.
  m.destNode = Word(file, 166);
  m.origNode = Word(file, 168);
  m.cost = Word(file, 170);
  m.origNet = Word(file, 172);
  m.destNet = Word(file, 174);
  // A 32-bit date is stored as two words with the low word first.
  m.dateWritten = Word(file, 176) + 65536u * Word(file, 178);
  m.dateArrived = Word(file, 180) + 65536u * Word(file, 182);
  m.replyTo = Word(file, 184);
  m.attributes = Word(file, 186);
  m.nextReply = Word(file, 188);
  m.body.assign(file.begin() + 190, file.end());
  std::istringstream lines(m.body);
  // Lines end with a bare CR. A body that ends with CR yields no empty last line, so a message
  // holding control lines alone leaves textLines empty.
  for (std::string line; std::getline(lines, line, '\r');) {
    if (line.empty() || line[0] != '\x01') {
      m.textLines.push_back(line);
      continue;
    }
    line.erase(0, 1);
    m.controlLines.push_back(line);
    std::istringstream words(line);
    std::string kind, first, second;
    words >> kind >> first >> second;
    int ignored = 0;
    // INTL names the destination first and the origin second, and only the zones are taken from
    // it. Nets and nodes come from the binary header and points from TOPT and FMPT, so the header
    // is really tested and not hidden by the text. Other control lines, such as FLAGS, are kept as
    // text only.
    if (kind == "INTL") {
      SplitAddress(first, m.destZone, ignored, ignored, ignored);
      SplitAddress(second, m.origZone, ignored, ignored, ignored);
    } else if (kind == "TOPT") {
      m.destPoint = std::stoi(first);
    } else if (kind == "FMPT") {
      m.origPoint = std::stoi(first);
    }
  }
  return m;
}

std::vector<std::string> Names(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    names.push_back(entry.path().filename().string());
  }
  // A directory is listed in no fixed order; sorting lets the tests compare with a written list.
  std::sort(names.begin(), names.end());
  return names;
}

// A game directory with its outbound packet directory and a message
// directory beside it, and the league's nodelist.
class FileAttachTest : public ::testing::Test {
 protected:
  FileAttachTest() {
    game_.MakeDir("outbound");
    game_.MakeDir("netmail");
    // A packet has to lie on disk for the test that opens the path in the subject again.
    game_.Write("outbound/KVLGBBAA.000", "\x02");
    // The settings are in DOS spelling, with backslashes and NETMAIL in upper case, while the
    // directory on disk is "netmail". The tests therefore also cover finding the real name from
    // such a path.
    settings_ = {game_.str() + "\\NETMAIL\\", game_.str() + "\\"};
  }

  std::vector<std::uint8_t> Message(const std::string& name) const {
    return game_.Read("netmail/" + name);
  }

  TempDir game_;
  FileAttachSettings settings_;
  // Tests pass nodelist_[0], AA, as the destination and "BB" as the sender's own id, so the usual
  // message goes from 1:100/300 to 1:100/200.
  Nodelist nodelist_ = {{"AA", "Destination", "1:100/200", "North"},
                        {"BB", "This BBS", "1:100/300", "South"}};
  CapturedConsole console_;
};

TEST_F(FileAttachTest, AMailProgramReadsTheMessageBack) {
  // The clock is read before and after sending, so the stored times can be checked against a range
  // without knowing the exact moment.
  PackedDateTime before = PackedNow();
  FileAttachSender sender(settings_, nodelist_, console_);
  EXPECT_EQ(sender.SendFileAttach("KVLGBBAA.000", "BB", nodelist_[0]), JobEnd::Finished);
  PackedDateTime after = PackedNow();

  EXPECT_EQ(console_.str(), "");
  // In an empty message directory the first message gets number 2, and the next one 3.
  ASSERT_EQ(Names(game_ / "netmail"), std::vector<std::string>{"2.msg"});
  ReadMessage m = ReadStoredMessage(Message("2.msg"));
  EXPECT_EQ(m.from, "Karnveld");
  EXPECT_EQ(m.to, "Karnveld");
  // The real path of the packet, as a mail program of this host opens it.
  EXPECT_EQ(m.subject, game_.str() + "/outbound/KVLGBBAA.000");
  EXPECT_TRUE(std::filesystem::exists(m.subject));
  // 0x0191 is 0x0100 local + 0x0080 kill sent + 0x0010 file attached + 0x0001 private.
  EXPECT_EQ(m.attributes, 0x0191);  // private, file attached, kill sent, local
  // The control byte is written in octal because an octal escape ends after three digits. In
  // "\x01FLAGS" the F would count as a further hex digit and spoil the string.
  EXPECT_EQ(m.body, "\001INTL 1:100/200 1:100/300\r\001FLAGS KFS\r");
  EXPECT_EQ(m.textLines, std::vector<std::string>{});
  EXPECT_EQ(m.controlLines, (std::vector<std::string>{"INTL 1:100/200 1:100/300", "FLAGS KFS"}));
  EXPECT_EQ((std::vector<int>{m.destZone, m.destNet, m.destNode, m.destPoint}),
            (std::vector<int>{1, 100, 200, 0}));
  EXPECT_EQ((std::vector<int>{m.origZone, m.origNet, m.origNode, m.origPoint}),
            (std::vector<int>{1, 100, 300, 0}));
  EXPECT_EQ(m.replyTo, 0);
  EXPECT_EQ(m.nextReply, 0);
  EXPECT_EQ(m.cost, 0);
  EXPECT_EQ(m.timesRead, 0);

  // Written when the message was made: the text and the packed value agree,
  // to the minute.
  DateTimeParts written = UnpackDateTime(m.dateWritten);
  EXPECT_EQ(written.second, 0);
  // FormatDate has the day at characters 3 and 4 and the year at 6 and 7. The expected text is
  // day, month name and year, then two blanks and the time.
  EXPECT_EQ(m.dateTime,
            FormatDate(m.dateWritten).substr(3, 2) + " " + std::string(MonthName(written.month)) +
                " " + FormatDate(m.dateWritten).substr(6, 2) + "  " + FormatTime(m.dateWritten));
  // The low five bits of the packed value are the seconds. The message drops them, so they are
  // cleared in the lower bound too: a message made at 12:34:56 is stored as 12:34:00 and would
  // otherwise seem older than the call. The arrival date is compared without this mask.
  EXPECT_LE(before & ~0x1Fu, m.dateWritten);  // seconds dropped
  EXPECT_LE(m.dateWritten, after);
  EXPECT_LE(before, m.dateArrived);
  EXPECT_LE(m.dateArrived, after);
}

TEST_F(FileAttachTest, AddressesTheMessageByTheNodelist) {
  // A point in the destination adds a TOPT line and one in the own address an FMPT line, in that
  // order and before INTL, which still shows the full addresses. Blanks around a nodelist address
  // are dropped.
  struct Case {
    const char* destination;
    const char* own;
    std::vector<std::string> controlLines;
  } cases[] = {
      {"1:100/200.7", "1:100/300", {"TOPT 7", "INTL 1:100/200.7 1:100/300", "FLAGS KFS"}},
      {"2:250/300", "1:100/300.2", {"FMPT 2", "INTL 2:250/300 1:100/300.2", "FLAGS KFS"}},
      {"1:2/3.4", "1:5/6.7", {"TOPT 4", "FMPT 7", "INTL 1:2/3.4 1:5/6.7", "FLAGS KFS"}},
      {" 1:100/200 ", "1:100/300", {"INTL 1:100/200 1:100/300", "FLAGS KFS"}},
      {"100/200", "100/300", {"FLAGS KFS"}},  // no zones: no INTL line
  };
  for (const Case& c : cases) {
    // Each case gets a directory of its own, so its message is again 2.msg, here stored directly
    // in the game directory. The packet file is not created, and the sender still finishes without
    // a word on the console.
    TempDir game;
    game.MakeDir("outbound");
    Nodelist nodelist = {{"AA", "", c.destination, ""}, {"BB", "", c.own, ""}};
    CapturedConsole console;
    FileAttachSender sender({game.str() + "\\", game.str() + "\\"}, nodelist, console);
    EXPECT_EQ(sender.SendFileAttach("KVLGBBAA.000", "BB", nodelist[0]), JobEnd::Finished);
    ReadMessage m = ReadStoredMessage(game.Read("2.msg"));
    EXPECT_EQ(m.controlLines, c.controlLines) << c.destination;
    EXPECT_EQ(console.str(), "");
  }
}

TEST_F(FileAttachTest, DuplicateIdsAreAddressedByTheFirstEntry) {
  // The address is looked up by id and not taken from the entry passed in: the second call hands
  // over the new AA with 2:200/100, yet its message also goes to 1:100/200.
  nodelist_.push_back({"AA", "Same id again", "2:200/100", "East"});
  FileAttachSender sender(settings_, nodelist_, console_);
  EXPECT_EQ(sender.SendFileAttach("KVLGBBAA.000", "BB", nodelist_[0]), JobEnd::Finished);
  EXPECT_EQ(sender.SendFileAttach("KVLGBBAA.001", "BB", nodelist_[2]), JobEnd::Finished);
  ASSERT_EQ(Names(game_ / "netmail"), (std::vector<std::string>{"2.msg", "3.msg"}));
  for (const char* name : {"2.msg", "3.msg"}) {
    ReadMessage m = ReadStoredMessage(Message(name));
    EXPECT_EQ(m.controlLines[0], "INTL 1:100/200 1:100/300") << name;
  }
  EXPECT_EQ(ReadStoredMessage(Message("3.msg")).subject, game_.str() + "/outbound/KVLGBBAA.001");
}

TEST_F(FileAttachTest, WarnsOncePerExportWhenThisBbsIsNotInTheNodelist) {
  FileAttachSender sender(settings_, nodelist_, console_);
  // An unknown own id does not stop the sending: both messages are written, with 0:0/0 as their
  // origin. The warning comes with the first call and is not repeated by the second one on the
  // same sender, as the single expected line shows.
  EXPECT_EQ(sender.SendFileAttach("KVLGCCAA.000", "CC", nodelist_[0]), JobEnd::Finished);
  EXPECT_EQ(sender.SendFileAttach("KVLGCCBB.000", "CC", nodelist_[1]), JobEnd::Finished);
  EXPECT_EQ(console_.str(),
            "Warning: Node Id \"CC\" Is Not In NODELIST.KVD, Netmail Is Sent From 0:0/0\n");
  ReadMessage m = ReadStoredMessage(Message("2.msg"));
  EXPECT_EQ(m.controlLines[0], "INTL 1:100/200 0:0/0");
  EXPECT_EQ(m.origNet, 0);
  EXPECT_EQ(m.origNode, 0);
  EXPECT_EQ(ReadStoredMessage(Message("3.msg")).controlLines[0], "INTL 1:100/300 0:0/0");
}

TEST_F(FileAttachTest, SaysSoWhenTheMessageCannotBeStored) {
  // The directory is changed before the sender is made, and it does not exist on disk.
  settings_.outboundDir = game_.str() + "\\NOSUCHDIR\\";
  FileAttachSender sender(settings_, nodelist_, console_);
  // The result is Finished although no message was stored, so a caller learns of the failure from
  // the console line and not from the return value.
  EXPECT_EQ(sender.SendFileAttach("KVLGBBAA.000", "BB", nodelist_[0]), JobEnd::Finished);
  // The packet is shown here with OUTBOUND in upper case, as the sender spells it, unlike the
  // subject of a stored message, which has the name found on disk.
  EXPECT_EQ(console_.str(), "Error Writing Netmail For Packet \"" + game_.str() +
                                "/OUTBOUND/KVLGBBAA.000\" Into \"" + game_.str() +
                                "/NOSUCHDIR/\": no file can be created in the message directory\n");
  EXPECT_EQ(Names(game_ / "netmail"), std::vector<std::string>{});
}

// The mail program could not find such a packet: the cut is told.
TEST(FileAttach, CutsTheSubjectOfALongGameDirectoryAt71CharactersAndSaysSo) {
  TempDir base;
  // This part alone has 52 characters. With a slash before it and "/outbound/KVLGBBAA.000" after
  // it that makes 1 + 52 + 22 = 75, so the path passes 71 however short the temporary directory's
  // name is.
  std::string deep = "a-game-directory-whose-path-is-long/and-longer-still";
  base.MakeDir(deep + "/outbound");
  std::string prefix = base.str() + "\\" + deep + "\\";
  std::string packet = base.str() + "/" + deep + "/outbound/KVLGBBAA.000";
  ASSERT_GT(packet.size(), 71u);
  Nodelist nodelist = {{"AA", "", "1:100/200", ""}, {"BB", "", "1:100/300", ""}};
  CapturedConsole console;
  // Only the game directory is deep; the message itself goes into the short base directory, where
  // it is read back.
  FileAttachSender sender({base.str() + "\\", prefix}, nodelist, console);
  EXPECT_EQ(sender.SendFileAttach("KVLGBBAA.000", "BB", nodelist[0]), JobEnd::Finished);
  ReadMessage m = ReadStoredMessage(base.Read("2.msg"));
  // The subject field has 72 bytes, and the last one is needed for the closing zero. The warning
  // below still names the whole path, not the cut one.
  EXPECT_EQ(m.subject, packet.substr(0, 71));
  EXPECT_EQ(console.str(), "Warning: The Mail Program Cannot Find Packet \"" + packet +
                               "\": A Netmail Subject Holds At Most 71 Characters And No Blank\n");
}

TEST(FileAttach, WarnsOfABlankInThePacketPath) {
  TempDir base;
  base.MakeDir("my game/outbound");
  Nodelist nodelist = {{"AA", "", "1:100/200", ""}, {"BB", "", "1:100/300", ""}};
  CapturedConsole console;
  // The path may well be short enough here; the blank in "my game" alone has to bring the warning.
  FileAttachSender sender({base.str() + "\\", base.str() + "\\my game\\"}, nodelist, console);
  EXPECT_EQ(sender.SendFileAttach("KVLGBBAA.000", "BB", nodelist[0]), JobEnd::Finished);
  EXPECT_NE(console.str().find("Cannot Find Packet \"" + base.str() + "/my game/outbound/"),
            std::string::npos)
      << console.str();
}

}  // namespace
}  // namespace kv
