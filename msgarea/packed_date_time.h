// The packed date-time of the DOS file system, and the date, time and
// month-name texts that stored messages carry.
//
// One 32-bit value, date in the upper 16 bits: bits 25-31 the year minus
// 1980, 21-24 the month, 16-20 the day, 11-15 the hour, 5-10 the minute and
// 0-4 the seconds halved.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kv {

using PackedDateTime = std::uint32_t;

struct DateTimeParts {
  int year = 1980;  // four digits, 1980 to 2107
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;

  friend bool operator==(const DateTimeParts&, const DateTimeParts&) = default;
};

// Each part is kept to the bits of its field (a year outside 1980 to 2107 to
// the nearest of the two), so one part never spills into another.
PackedDateTime PackDateTime(const DateTimeParts& parts);
DateTimeParts UnpackDateTime(PackedDateTime packed);

// The system date and time, packed (seconds halved, rounded down).
PackedDateTime PackedNow();

// "MM-DD-YY", each part two digits with a leading zero.
std::string FormatDate(PackedDateTime packed);
// "HH:MM:SS", each part two digits with a leading zero.
std::string FormatTime(PackedDateTime packed);
// "Jan" to "Dec" for 1 to 12, "???" for any other number.
std::string_view MonthName(int month);

}  // namespace kv
