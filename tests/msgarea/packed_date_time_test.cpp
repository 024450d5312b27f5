// The DOS packed date-time and the date, time and month-name texts.
#include <gtest/gtest.h>

#include "msgarea/packed_date_time.h"
#include "platform/clock.h"

namespace kv {
namespace {

// The first row traced: 1995 is 15 years after 1980, so the upper word is 15 << 9 | 12 << 5 | 24 =
// 0x1F98, and the lower word is 18 << 11 | 5 << 5 = 0x90A0.
TEST(PackedDateTime, HoldsTheDateInTheUpperWordAndHalvedSeconds) {
  struct Case {
    DateTimeParts parts;
    PackedDateTime packed;
  } cases[] = {
      {{1995, 12, 24, 18, 5, 0}, 0x1F9890A0},
      {{1980, 1, 1, 0, 0, 0}, 0x00210000},
      {{2107, 12, 31, 23, 59, 58}, 0xFF9FBF7D},
      {{2001, 3, 5, 7, 4, 9}, 0x2A653884},  // 9 seconds are stored as 4 halves
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PackDateTime(c.parts), c.packed) << c.parts.year;
  }
  EXPECT_EQ(UnpackDateTime(0x1F9890A0), (DateTimeParts{1995, 12, 24, 18, 5, 0}));
}

TEST(PackedDateTime, KeepsEachPartToItsOwnBits) {
  // Month 13 still fits; larger values must not spill into the next field.
  EXPECT_EQ(UnpackDateTime(PackDateTime({1995, 13, 24, 18, 5, 0})).month, 13);
  // 99 needs seven bits, but the month has four and the minute six. Unmasked, they would run into
  // the year and the hour, so the neighbouring fields are checked here.
  DateTimeParts spilled = UnpackDateTime(PackDateTime({1995, 99, 24, 18, 99, 0}));
  EXPECT_EQ(spilled.year, 1995);
  EXPECT_EQ(spilled.day, 24);
  EXPECT_EQ(spilled.hour, 18);
  // A year before 1980 has a negative offset; it must come back as the base year, not wrapped
  // round to a late one.
  EXPECT_EQ(UnpackDateTime(PackDateTime({1970, 1, 1, 0, 0, 0})).year, 1980);
}

TEST(FormatDateAndTime, WriteTwoDigitPartsWithLeadingZeros) {
  PackedDateTime march = PackDateTime({2001, 3, 5, 7, 4, 8});
  EXPECT_EQ(FormatDate(march), "03-05-01");
  EXPECT_EQ(FormatTime(march), "07:04:08");
  PackedDateTime christmas = PackDateTime({1995, 12, 24, 18, 5, 33});
  EXPECT_EQ(FormatDate(christmas), "12-24-95");
  EXPECT_EQ(FormatTime(christmas), "18:05:32");  // seconds are kept halved
  EXPECT_EQ(FormatDate(PackDateTime({2000, 1, 31, 0, 0, 0})), "01-31-00");
}

TEST(MonthName, NamesTwelveMonthsAndNothingElse) {
  struct Case {
    int month;
    const char* name;
  } cases[] = {{0, "???"},  {1, "Jan"},  {2, "Feb"},  {6, "Jun"},  {9, "Sep"},
               {12, "Dec"}, {13, "???"}, {-1, "???"}, {255, "???"}};
  for (const Case& c : cases) EXPECT_EQ(MonthName(c.month), c.name) << c.month;
}

TEST(PackedNow, IsTheSystemClockPacked) {
  auto pack = [](const DateTime& t) {
    return PackDateTime({t.year, t.month, t.day, t.hour, t.minute, t.second});
  };
  // The clock may tick between the calls, so two readings bracket the packed value. Integer order
  // is time order because larger units sit in higher bits.
  PackedDateTime before = pack(Now());
  PackedDateTime now = PackedNow();
  PackedDateTime after = pack(Now());
  EXPECT_LE(before, now);
  EXPECT_LE(now, after);
}

}  // namespace
}  // namespace kv
