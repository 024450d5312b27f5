/*
 * Takes one clock reading for both the local calendar fields and the hundredths, so they describe
 * the same instant.
 */
#include "platform/clock.h"

#include <ctime>

namespace kv {

DateTime Now() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::tm local{};
  localtime_r(&now.tv_sec, &local);
  // A tm_year of 124 becomes 2024, tm_mon 0 becomes 1, and 987,654,321 ns truncates to 98
  // hundredths.
  return DateTime{local.tm_year + 1900,
                  local.tm_mon + 1,
                  local.tm_mday,
                  local.tm_hour,
                  local.tm_min,
                  local.tm_sec,
                  static_cast<int>(now.tv_nsec / 10'000'000),
                  local.tm_wday};
}

}  // namespace kv
