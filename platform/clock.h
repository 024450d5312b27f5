// The system date and time, local time of the host.
#pragma once

namespace kv {

struct DateTime {
  int year;        // four digits
  int month;       // 1..12
  int day;         // 1..31
  int hour;        // 0..23
  int minute;      // 0..59
  int second;      // 0..59
  int hundredths;  // 0..99
  int dayOfWeek;   // 0 = Sunday
};

DateTime Now();

}  // namespace kv
