// Stored messages written into a temporary directory, compared byte for
// byte with headers built here from the FTS-0001 layout.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "msgarea/message_area.h"
#include "msgarea/packed_date_time.h"
#include "msgarea/stored_message_area.h"
#include "platform/fault_injection.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temp_dir.h"

namespace kv {
namespace {

using test::InChildWithFileSizeLimit;
using test::TempDir;
using Bytes = std::vector<std::uint8_t>;

// A stored message header, field by field, as a mail program reads it.
struct Header {
  std::string from, to, subject, dateTime;
  std::uint16_t timesRead = 0, destNode = 0, origNode = 0, cost = 0, origNet = 0, destNet = 0;
  std::uint32_t dateWritten = 0, dateArrived = 0;
  std::uint16_t replyTo = 0, attributes = 0, nextReply = 0;

  // Starts from 190 zero bytes, so a text shorter than its field is padded and ended by zeros.
  // Lengths are not checked: from and to must stay within 36 bytes, the subject within 72 and the
  // date text within 20, or they run into the next field.
  Bytes Build() const {
    Bytes bytes(190, 0);
    auto text = [&](std::size_t at, const std::string& s) {
      std::memcpy(bytes.data() + at, s.data(), s.size());
    };
    // Numbers go low byte first: 300 (0x012C) becomes 2C 01.
    auto u16 = [&](std::size_t at, std::uint16_t v) {
      bytes[at] = static_cast<std::uint8_t>(v & 0xFF);
      bytes[at + 1] = static_cast<std::uint8_t>(v >> 8);
    };
    auto u32 = [&](std::size_t at, std::uint32_t v) {
      u16(at, static_cast<std::uint16_t>(v & 0xFFFF));
      u16(at + 2, static_cast<std::uint16_t>(v >> 16));
    };
    text(0, from);
    text(36, to);
    text(72, subject);
    text(144, dateTime);
    u16(164, timesRead);
    u16(166, destNode);
    u16(168, origNode);
    u16(170, cost);
    u16(172, origNet);
    u16(174, destNet);
    u32(176, dateWritten);
    u32(180, dateArrived);
    u16(184, replyTo);
    u16(186, attributes);
    u16(188, nextReply);
    return bytes;
  }
};

// Bits of the DOS packed date-time, counted out here on their own.
std::uint32_t Dos(int year, int month, int day, int hour, int minute) {
  // Seconds are left out, so their bits are zero. Month and day may be 0, as for a message without
  // a date: Dos(2000, 0, 0, 0, 0) is 20 << 25 = 0x28000000. The year 2079 gives 99 << 25, which
  // reaches the int's sign bit; the cast to unsigned keeps the same 32 bits.
  return static_cast<std::uint32_t>((year - 1980) << 25 | month << 21 | day << 16 | hour << 11 |
                                    minute << 5);
}

std::uint32_t U32At(const Bytes& bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
                                    bytes[at + 3] << 24);
}

std::uint16_t U16At(const Bytes& bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

// No zero byte is added after the body, so a comparison with the result also requires the stored
// file to end with the last body byte.
Bytes Concat(Bytes header, std::string_view body) {
  header.insert(header.end(), body.begin(), body.end());
  return header;
}

// Work files and directories are listed too, which lets a test see leftovers. A directory is read
// in no set order, so the names are sorted for comparison with a fixed list.
std::vector<std::string> Names(const TempDir& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The area of the id, empty (and the test failed) when it cannot be opened.
std::unique_ptr<MessageArea> Open(const std::string& areaId) {
  // EXPECT is used because ASSERT cannot leave a function that returns a value; callers therefore
  // test the pointer before they use it.
  Expected<std::unique_ptr<MessageArea>> opened = OpenMessageArea(areaId);
  EXPECT_TRUE(opened) << areaId;
  return opened ? std::move(opened).value() : nullptr;
}

// The stored-message area of a directory: its id is "F" and the directory.
std::unique_ptr<MessageArea> OpenStoredIn(std::string_view directory) {
  std::string areaId = "F";
  areaId += directory;
  return Open(areaId);
}

// GoogleTest makes a new fixture object for each test, so dir_ starts empty and the first message
// stored in it gets number 2. Tests whose cases each store a message make a TempDir per case for
// the same reason.
class StoredMessageAreaTest : public ::testing::Test {
 protected:
  std::string AreaId() const { return "F" + dir_.str() + "\\"; }

  // Opens the area, writes one message made by `fill`, closes the area;
  // whether the message was stored.
  bool WriteOne(const std::function<void(MessageArea&)>& fill) {
    std::unique_ptr<MessageArea> area = Open(AreaId());
    if (!area) return false;
    area->StartNewMessage();
    fill(*area);
    // The two readings enclose WriteMessage alone, not fill, so a date taken at StartNewMessage
    // would fail the check once the packed clock had moved on.
    before_ = PackedNow();
    Expected<void> stored = area->WriteMessage();
    after_ = PackedNow();
    EXPECT_TRUE(CloseMessageArea(area));
    return stored.ok();
  }

  // DateArrived must be the moment of WriteMessage; returns it for the
  // expected header.
  std::uint32_t DateArrivedOf(const Bytes& file) const {
    // WriteOne must have run first: until then after_ is 0 and the upper check fails for a real
    // date. The value read goes into the expected header, so the whole-file comparison cannot
    // catch a wrong arrival date; these two checks do.
    std::uint32_t arrived = U32At(file, 180);
    EXPECT_LE(before_, arrived);
    EXPECT_LE(arrived, after_);
    return arrived;
  }

  TempDir dir_;
  PackedDateTime before_ = 0, after_ = 0;
};

TEST_F(StoredMessageAreaTest, WritesTheFirstMessageAsTwoWithEveryHeaderField) {
  bool stored = WriteOne([](MessageArea& area) {
    area.SetFromName("Karnveld");
    area.SetToName("Sysop Of The Other BBS");
    area.SetSubject("C:\\BBS\\GAME\\OUTBOUND\\KVLGBBAA.000");
    area.SetDateText("12-24-95");
    area.SetTimeText("18:05:33");
    area.SetCost(7);
    // Both numbers are wider than their 16-bit header fields: 0x12345 is stored as 0x2345 and
    // 0x10003 as 3.
    area.SetReplyTo(0x12345);
    area.SetNextReply(0x10003);
    area.SetPrivate(true);
    area.SetFileAttached(true);
    area.SetDestAddress({2, 250, 300, 1});
    area.SetOrigAddress({1, 100, 200, 0});
    area.WriteLine("Hello");
  });
  EXPECT_TRUE(stored);
  EXPECT_EQ(Names(dir_), std::vector<std::string>{"2.msg"});
  Bytes file = dir_.Read("2.msg");
  ASSERT_GE(file.size(), 190u);
  Header header;
  header.from = "Karnveld";
  header.to = "Sysop Of The Other BBS";
  header.subject = "C:\\BBS\\GAME\\OUTBOUND\\KVLGBBAA.000";
  // The seconds of 18:05:33 are dropped, here and in the packed date. The 19 characters and a zero
  // fill the 20-byte field at offset 144.
  header.dateTime = "24 Dec 95  18:05:00";
  header.destNode = 300;
  header.origNode = 200;
  header.cost = 7;
  header.origNet = 100;
  header.destNet = 250;
  header.dateWritten = Dos(1995, 12, 24, 18, 5);
  header.dateArrived = DateArrivedOf(file);
  header.replyTo = 0x2345;
  header.attributes = 0x0011;
  header.nextReply = 3;
  EXPECT_EQ(file, Concat(header.Build(), "\001TOPT 1\r\001INTL 2:250/300.1 1:100/200\rHello\r"));
}

TEST_F(StoredMessageAreaTest, NumbersAfterTheHighestNumberedMessage) {
  // A number counts whatever the case of its extension and despite leading zeros (0041 is 41), but
  // the whole name must fit: README.MSG and 100.MSG.bak are passed over. With no message present,
  // or just number 1, the next is 2.
  struct Case {
    std::vector<std::string> present;
    std::string expected;
  } cases[] = {
      {{}, "2.msg"},
      {{"1.MSG"}, "2.msg"},
      {{"1.MSG", "7.MSG", "README.MSG"}, "8.msg"},
      {{"12.Msg", "3.msg", "99.txt", "100.MSG.bak"}, "13.msg"},
      {{"0041.MSG", "5.msg"}, "42.msg"},
      {{"5.MSG", "9.MSG/"}, "6.msg"},  // a directory does not count
  };
  for (const Case& c : cases) {
    TempDir dir;
    for (const std::string& name : c.present) {
      if (name.back() == '/') {
        dir.MakeDir(name);
      } else {
        dir.Write(name, "other");
      }
    }
    std::unique_ptr<MessageArea> area = OpenStoredIn(dir.str());
    ASSERT_TRUE(area);  // the backslash is added
    area->StartNewMessage();
    EXPECT_TRUE(area->WriteMessage());
    (void)CloseMessageArea(area);
    EXPECT_TRUE(dir.Exists(c.expected)) << c.expected;
    for (const std::string& name : c.present) {
      if (name.back() != '/') {
        EXPECT_EQ(dir.Read(name), Bytes({'o', 't', 'h', 'e', 'r'})) << name;
      }
    }
  }
}

TEST_F(StoredMessageAreaTest, CutsNamesAndSubjectToTheirFields) {
  std::string from(40, 'F');
  std::string to = "Karnveld";
  std::string subject(80, 'S');
  ASSERT_TRUE(WriteOne([&](MessageArea& area) {
    area.SetFromName(from);
    // This name is longer than the one that follows, so a setter that copied without clearing the
    // field would leave its tail after Karnveld's closing zero.
    area.SetToName("a longer name, set first and then replaced");
    area.SetToName(to);
    area.SetSubject(subject);
  }));
  Bytes file = dir_.Read("2.msg");
  Header header;
  // One byte of each field is kept for the closing zero: 35 of 36 for a name, 71 of 72 for the
  // subject.
  header.from = from.substr(0, 35);
  header.to = to;  // nothing is left of the longer name
  header.subject = subject.substr(0, 71);
  header.dateWritten = Dos(2000, 0, 0, 0, 0);  // no date or time text was set
  header.dateArrived = DateArrivedOf(file);
  EXPECT_EQ(file, header.Build());
}

TEST_F(StoredMessageAreaTest, ShowsAndPacksTheDateAndTimeTexts) {
  // The shown text and the packed value treat the same input differently. The shown day, year and
  // time are copied as they stand, blanks and letters included; packed parts are read as numbers,
  // with 0 for xx or ab. Year 80 packs as 1980 but 79 as 2079. Month 13 has no name, yet is packed
  // as 13.
  struct Case {
    const char* date;
    const char* time;
    std::string dateTime;
    std::uint32_t written;
  } cases[] = {
      {"12-24-95", "18:05:33", "24 Dec 95  18:05:00", Dos(1995, 12, 24, 18, 5)},
      {"01-02-03", "09:15", "02 Jan 03  09:15:00", Dos(2003, 1, 2, 9, 15)},
      {"02-03-80", "23:59", "03 Feb 80  23:59:00", Dos(1980, 2, 3, 23, 59)},
      {"02-03-79", "00:00", "03 Feb 79  00:00:00", Dos(2079, 2, 3, 0, 0)},
      {"13-01-95", "12:30", "01 ??? 95  12:30:00", Dos(1995, 13, 1, 12, 30)},
      {" 1- 2-03", " 7: 4", " 2 Jan 03   7: 4:00", Dos(2003, 1, 2, 7, 4)},
      {"xx-02-03", "ab:30", "02 ??? 03  ab:30:00", Dos(2003, 0, 2, 0, 30)},
  };
  for (const Case& c : cases) {
    TempDir dir;
    std::unique_ptr<MessageArea> area = OpenStoredIn(dir.str());
    ASSERT_TRUE(area);
    area->StartNewMessage();
    area->SetDateText(c.date);
    area->SetTimeText(c.time);
    EXPECT_TRUE(area->WriteMessage());
    (void)CloseMessageArea(area);
    Bytes file = dir.Read("2.msg");
    ASSERT_EQ(file.size(), 190u) << c.date;
    EXPECT_EQ(std::string(file.begin() + 144, file.begin() + 164), c.dateTime + '\0') << c.date;
    EXPECT_EQ(U32At(file, 176), c.written) << c.date;
  }
}

TEST_F(StoredMessageAreaTest, WritesControlLinesForPointsAndZones) {
  // TOPT appears for a destination point, FMPT for an origin point and INTL when the destination
  // has a zone, even if both zones are equal; INTL comes last. The octal escape stops after three
  // digits, whereas a hex escape would take in the F of FMPT.
  struct Case {
    const char* before;  // body text appended before the addresses
    FidoAddress destination, origin;
    std::string body;
  } cases[] = {
      {"", {2, 250, 300, 1}, {1, 100, 200, 0}, "\001TOPT 1\r\001INTL 2:250/300.1 1:100/200\r"},
      {"", {1, 100, 200, 0}, {1, 100, 300, 0}, "\001INTL 1:100/200 1:100/300\r"},
      {"", {1, 100, 200, 7}, {1, 100, 300, 0}, "\001TOPT 7\r\001INTL 1:100/200.7 1:100/300\r"},
      {"", {1, 2, 3, 4}, {1, 5, 6, 7}, "\001TOPT 4\r\001FMPT 7\r\001INTL 1:2/3.4 1:5/6.7\r"},
      {"", {0, 100, 200, 0}, {0, 100, 300, 0}, ""},              // zone 0 and point 0: no lines
      {"", {0, 100, 200, 0}, {2, 5, 6, 3}, "\001FMPT 3\r"},      // INTL needs a destination zone
      {"Hi\r", {0, 1, 2, 0}, {0, 1, 3, 4}, "Hi\r\001FMPT 4\r"},  // already on a fresh line
      {"Hi", {0, 1, 2, 0}, {0, 1, 3, 4}, "Hi\r\001FMPT 4\r"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    std::unique_ptr<MessageArea> area = OpenStoredIn(dir.str());
    ASSERT_TRUE(area);
    area->StartNewMessage();
    // The text goes in before the addresses because their control lines are appended to the body
    // as it then stands. Hi first gets a carriage return, while Hi that already ends in one gets
    // no second.
    area->WriteText(c.before);
    area->SetDestAddress(c.destination);
    area->SetOrigAddress(c.origin);
    EXPECT_TRUE(area->WriteMessage());
    (void)CloseMessageArea(area);
    Bytes file = dir.Read("2.msg");
    ASSERT_GE(file.size(), 190u);
    EXPECT_EQ(std::string(file.begin() + 190, file.end()), c.body) << FormatAddress(c.destination);
    EXPECT_EQ(U16At(file, 174), c.destination.Net);
    EXPECT_EQ(U16At(file, 166), c.destination.Node);
    EXPECT_EQ(U16At(file, 172), c.origin.Net);
    EXPECT_EQ(U16At(file, 168), c.origin.Node);
  }
}

TEST_F(StoredMessageAreaTest, EachAttributeOperationOwnsOneBit) {
  using Setter = void (MessageArea::*)(bool);
  struct Case {
    Setter set;
    std::uint16_t bit;
  } cases[] = {
      {&MessageArea::SetLocal, 0x0100},        {&MessageArea::SetReceived, 0x0004},
      {&MessageArea::SetPrivate, 0x0001},      {&MessageArea::SetCrash, 0x0002},
      {&MessageArea::SetKillSent, 0x0080},     {&MessageArea::SetSent, 0x0008},
      {&MessageArea::SetFileAttached, 0x0010}, {&MessageArea::SetReturnReceiptRequest, 0x1000},
      {&MessageArea::SetAuditRequest, 0x4000}, {&MessageArea::SetIsReturnReceipt, 0x2000},
      {&MessageArea::SetFileRequest, 0x0800},
  };
  // The bits of the table's rows combined. A new row needs its bit added here, or the pass that
  // clears one attribute compares with the wrong value.
  constexpr std::uint16_t kAll = 0x799F;
  for (const Case& c : cases) {
    // Two passes per setter: set by itself on a fresh message, which shows that it sets no other
    // bit, then cleared with the rest set, which shows that it clears no other. For SetCrash the
    // second pass expects 0x799F & ~0x0002 = 0x799D.
    for (bool alone : {true, false}) {
      TempDir dir;
      std::unique_ptr<MessageArea> area = OpenStoredIn(dir.str());
      ASSERT_TRUE(area);
      area->StartNewMessage();
      if (alone) {
        (area.get()->*c.set)(true);
      } else {
        for (const Case& other : cases) (area.get()->*other.set)(true);
        (area.get()->*c.set)(false);
      }
      EXPECT_TRUE(area->WriteMessage());
      (void)CloseMessageArea(area);
      std::uint16_t expected = alone ? c.bit : static_cast<std::uint16_t>(kAll & ~c.bit);
      EXPECT_EQ(U16At(dir.Read("2.msg"), 186), expected) << std::hex << c.bit;
    }
  }
}

TEST_F(StoredMessageAreaTest, KeepsTheHeaderRightWhenTheBodyOutgrowsTheWindow) {
  // Long enough to move the file's window off the header, so the setters that follow must go back
  // to the start of the file without disturbing the body.
  std::string body(9000, 'b');
  ASSERT_TRUE(WriteOne([&](MessageArea& area) {
    area.WriteText(body);  // no carriage return at its end
    // Zone 0 on both sides means no INTL line, so the body ends with FMPT alone, after a carriage
    // return that the text itself lacked.
    area.SetDestAddress({0, 1, 2, 0});
    area.SetOrigAddress({0, 3, 4, 5});
    area.SetSubject("set after the body");
    area.SetKillSent(true);
  }));
  Bytes file = dir_.Read("2.msg");
  Header header;
  header.subject = "set after the body";
  header.destNet = 1;
  header.destNode = 2;
  header.origNet = 3;
  header.origNode = 4;
  header.attributes = 0x0080;
  header.dateWritten = Dos(2000, 0, 0, 0, 0);
  header.dateArrived = DateArrivedOf(file);
  EXPECT_EQ(file, Concat(header.Build(), body + "\r\001FMPT 5\r"));
}

TEST_F(StoredMessageAreaTest, WritesSeveralMessagesInOneArea) {
  std::unique_ptr<MessageArea> area = Open(AreaId());
  ASSERT_TRUE(area);
  area->StartNewMessage();
  area->SetDestAddress({2, 250, 300, 0});
  area->SetOrigAddress({1, 100, 200, 0});
  EXPECT_TRUE(area->WriteMessage());
  // The next message starts with no zones held from the first.
  area->StartNewMessage();
  // An origin kept from the first message could complete an INTL line as soon as this destination
  // is set, with 1:100/200 in it and ahead of FMPT.
  area->SetDestAddress({1, 2, 3, 0});
  area->SetOrigAddress({1, 5, 6, 7});
  EXPECT_TRUE(area->WriteMessage());
  EXPECT_TRUE(CloseMessageArea(area));
  EXPECT_EQ(Names(dir_), (std::vector<std::string>{"2.msg", "3.msg"}));
  Bytes second = dir_.Read("3.msg");
  ASSERT_GE(second.size(), 190u);
  EXPECT_EQ(std::string(second.begin() + 190, second.end()),
            "\001FMPT 7\r\001INTL 1:2/3 1:5/6.7\r");
}

// Writes one message with the given subject; the number it was stored under.
std::uint32_t StoreSubject(StoredMessageArea& area, std::string_view subject) {
  area.StartNewMessage();
  area.SetSubject(subject);
  EXPECT_TRUE(area.WriteMessage()) << subject;
  return area.LastMessageNumber();
}

std::string SubjectOf(const Bytes& message) {
  return message.size() < 190 ? std::string()
                              : std::string(reinterpret_cast<const char*>(message.data()) + 72);
}

TEST_F(StoredMessageAreaTest, NeverReplacesAMessageThatAppearedMeanwhile) {
  dir_.Write("4.msg", "older");
  StoredMessageArea area;
  area.SetAreaPath(dir_.str());
  EXPECT_EQ(StoreSubject(area, "first"), 5u);
  // Another program stores the number the area counts on next, in upper
  // case; the area passes over it for the lowest free number.
  dir_.Write("6.MSG", "the other program's message");
  // The upper case of 6.MSG matters: where the file system tells case apart, creating 6.msg would
  // succeed beside it, so names have to be compared without case. The search for a free number
  // starts at 2; number 1 is free too but is not given out.
  EXPECT_EQ(StoreSubject(area, "second"), 2u);
  // Back to the highest number plus one: 6 is now the highest, so the message gets 7 and not the
  // free 3.
  EXPECT_EQ(StoreSubject(area, "third"), 7u);
  EXPECT_EQ(Names(dir_), (std::vector<std::string>{"2.msg", "4.msg", "5.msg", "6.MSG", "7.msg"}));
  std::string other = "the other program's message";
  EXPECT_EQ(dir_.Read("6.MSG"), Bytes(other.begin(), other.end()));
  EXPECT_EQ(SubjectOf(dir_.Read("2.msg")), "second");
}

TEST_F(StoredMessageAreaTest, TakesTheLowestFreeNumberAfterTheLargestNumber) {
  const struct {
    // 4294967294 is the largest number, one below the 32-bit maximum. Once it is taken, gaps are
    // filled from 2 upwards: with 2, 3 and 5 present, the next three are 4, 6 and 7. In the last
    // row the first message still gets the largest number and the gaps follow.
    std::vector<std::string> present;
    std::vector<std::uint32_t> numbers;  // of three messages written in a row
  } cases[] = {
      {{"4294967294.msg"}, {2, 3, 4}},
      {{"2.msg", "3.MSG", "5.msg", "4294967294.msg"}, {4, 6, 7}},
      // A number past the largest is no message number; the next is after the largest.
      {{"4294967295.msg", "9.msg"}, {10, 11, 12}},
      {{"4294967293.msg"}, {4294967294u, 2, 3}},
  };
  for (const auto& c : cases) {
    TempDir dir;
    for (const std::string& name : c.present) dir.Write(name, "old");
    StoredMessageArea area;
    area.SetAreaPath(dir.str());
    std::vector<std::uint32_t> numbers;
    for (int i = 0; i < 3; ++i)
      numbers.push_back(StoreSubject(area, "packet " + std::to_string(i)));
    EXPECT_EQ(numbers, c.numbers) << c.present.front();
    for (std::size_t i = 0; i < numbers.size(); ++i) {
      EXPECT_EQ(SubjectOf(dir.Read(std::to_string(numbers[i]) + ".msg")),
                "packet " + std::to_string(i));
    }
    for (const std::string& name : c.present)
      EXPECT_EQ(dir.Read(name), (Bytes{'o', 'l', 'd'})) << name;
  }
}

TEST_F(StoredMessageAreaTest, BuildsTheMessageUnderAWorkNameAndDiscardsItUnwritten) {
  std::unique_ptr<MessageArea> area = Open(AreaId());
  ASSERT_TRUE(area);
  area->StartNewMessage();
  area->SetSubject("never stored");
  std::vector<std::string> during = Names(dir_);
  ASSERT_EQ(during.size(), 1u);
  std::string upper = during[0];
  for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  // Tested in either case because the scan for message numbers ignores case; a work file with this
  // extension could pass for a message.
  EXPECT_FALSE(upper.ends_with(".MSG")) << during[0];
  // With nothing stored the highest number is given as 1, which is why a first message becomes 2.
  EXPECT_EQ(area->HighestMessageNumber(), 1u);
  area->StartNewMessage();  // the first work file goes
  EXPECT_EQ(Names(dir_).size(), 1u);
  // A count of one could also mean that the first work file was left in place; the changed name
  // shows that it was replaced.
  EXPECT_NE(Names(dir_), during);
  EXPECT_TRUE(CloseMessageArea(area));
  EXPECT_TRUE(Names(dir_).empty());
  EXPECT_FALSE(area);
}

TEST_F(StoredMessageAreaTest, ReportsAMessageThatCouldNotBeBegun) {
  std::string missing = dir_.str() + "\\missing\\";
  // Opening succeeds although the directory is missing. The failure to create the work file is
  // held back past SetSubject and WriteLine and comes out in WriteMessage.
  std::unique_ptr<MessageArea> area = OpenStoredIn(missing);
  ASSERT_TRUE(area);
  area->StartNewMessage();
  area->SetSubject("lost");
  area->WriteLine("text");
  Expected<void> stored = area->WriteMessage();
  ASSERT_FALSE(stored);
  EXPECT_EQ(stored.error().doing, Doing::Creating);
  EXPECT_EQ(stored.error().path, missing);
  EXPECT_EQ(MessageAreaErrorText(stored.error()),
            "no file can be created in the message directory");
  EXPECT_TRUE(CloseMessageArea(area));
  EXPECT_TRUE(Names(dir_).empty());
}

TEST_F(StoredMessageAreaTest, StoresNothingWithoutANewMessage) {
  std::unique_ptr<MessageArea> area = Open(AreaId());
  ASSERT_TRUE(area);
  EXPECT_FALSE(area->WriteMessage()) << "no message was begun";
  area->StartNewMessage();
  EXPECT_TRUE(area->WriteMessage());
  EXPECT_FALSE(area->WriteMessage()) << "the message is stored once";
  EXPECT_TRUE(CloseMessageArea(area));
  EXPECT_EQ(Names(dir_), std::vector<std::string>{"2.msg"});
}

// Each file operation of storing a message fails in turn: the failure names
// what was being done and why, and neither the message nor its work file
// is left.
TEST_F(StoredMessageAreaTest, ReportsEachFailedStepOfStoringAMessage) {
  const struct {
    FaultKind kind;
    Status status;
    Doing doing;
    // True where the error carries a second path: giving the work file its message name involves
    // two, writing and closing just one.
    bool namesTarget;
  } cases[] = {
      {FaultKind::Write, Status::DiskFull, Doing::Writing, false},
      {FaultKind::Close, Status::IoError, Doing::Writing, false},
      {FaultKind::Link, Status::AccessDenied, Doing::Renaming, true},
  };
  for (const auto& c : cases) {
    std::unique_ptr<MessageArea> area = Open(AreaId());
    ASSERT_TRUE(area);
    area->StartNewMessage();
    area->SetSubject("lost");
    // Armed after the message is begun and its subject set, so the fault meets an operation of
    // WriteMessage and none of the earlier ones.
    ArmFault({c.kind, 1, c.status, false});
    Expected<void> stored = area->WriteMessage();
    EXPECT_TRUE(FaultFired()) << FaultKindName(c.kind);
    // Disarming comes before the ASSERT, which returns on failure and would leave the fault armed
    // for later tests.
    DisarmFault();
    ASSERT_FALSE(stored) << FaultKindName(c.kind);
    EXPECT_EQ(stored.error().doing, c.doing) << FaultKindName(c.kind);
    EXPECT_EQ(stored.error().status, c.status) << FaultKindName(c.kind);
    EXPECT_EQ(stored.error().target.empty(), !c.namesTarget) << FaultKindName(c.kind);
    EXPECT_EQ(MessageAreaErrorText(stored.error()), StatusText(c.status));
    EXPECT_TRUE(CloseMessageArea(area));
    EXPECT_TRUE(Names(dir_).empty()) << FaultKindName(c.kind);
  }
}

TEST_F(StoredMessageAreaTest, DoesNotStoreAMessageThatCouldNotBeWrittenWhole) {
  // The body's second window cannot reach the disk; the header's window
  // still can, afterwards. The message must not be stored all the same.
  int code = InChildWithFileSizeLimit(4096, [&] {
    // The limit holds for a whole process, so this runs in a child and answers with an exit code:
    // 2 when the area did not open, 1 for a wrong outcome, 0 for the expected failure. Header and
    // body make 5190 bytes, over the limit of 4096.
    Expected<std::unique_ptr<MessageArea>> area = OpenMessageArea(AreaId());
    if (!area) return 2;
    (*area)->StartNewMessage();
    (*area)->WriteText(std::string(5000, 'b'));
    Expected<void> stored = (*area)->WriteMessage();
    (void)CloseMessageArea(*area);
    return !stored && stored.error().status == Status::DiskFull ? 0 : 1;
  });
  EXPECT_EQ(code, 0) << "the failure must be answered as disk full";
  EXPECT_TRUE(Names(dir_).empty()) << "no message, and no work file left over";
}

TEST(OpenMessageArea, SelectsTheKindByTheFirstLetterInEitherCase) {
  TempDir dir;
  std::unique_ptr<MessageArea> area = Open("f" + dir.str());
  ASSERT_TRUE(area);
  EXPECT_NE(dynamic_cast<StoredMessageArea*>(area.get()), nullptr);
  EXPECT_TRUE(CloseMessageArea(area));
  EXPECT_FALSE(area);
  // An unknown letter and an id with no letter at all fail the same way, and the error repeats the
  // whole id, letter included.
  for (std::string id : {"Q" + dir.str(), std::string()}) {
    Expected<std::unique_ptr<MessageArea>> opened = OpenMessageArea(id);
    ASSERT_FALSE(opened) << id;
    EXPECT_EQ(opened.error().doing, Doing::Opening) << id;
    EXPECT_EQ(opened.error().path, id);
  }
  // The first close emptied area, so there is nothing left to close and the call reports failure.
  EXPECT_FALSE(CloseMessageArea(area));
}

TEST(StoredMessageArea, KeepsAtMost110CharactersOfThePathAndEndsItWithABackslash) {
  // The cut to 110 comes first and the backslash is added afterwards if needed: 120 letters give
  // 111 characters, while the last path has a backslash as its 110th character and stays at 110.
  struct Case {
    std::string path, directory;
  } cases[] = {
      {"", ""},
      {"C:\\NETMAIL", "C:\\NETMAIL\\"},
      {"C:\\NETMAIL\\", "C:\\NETMAIL\\"},
      {std::string(120, 'x'), std::string(110, 'x') + "\\"},
      {std::string(109, 'x') + "\\" + "yy", std::string(109, 'x') + "\\"},
  };
  for (const Case& c : cases) {
    StoredMessageArea area;
    area.SetAreaPath(c.path);
    EXPECT_EQ(area.MessageDirectory(), c.directory) << c.path;
  }
}

}  // namespace
}  // namespace kv
