// Packing and formatting of dates and times for stored messages.
#include "msgarea/packed_date_time.h"

#include <algorithm>
#include <array>

#include "platform/clock.h"

namespace kv {
namespace {

// Converts between date and time parts and one packed value, and turns packed values into text.
// Put and Get share one table of field positions, so packing and unpacking cannot disagree about
// the layout. The format functions unpack first and do not check ranges, so a packed value of 0
// shows as "00-00-80" and "00:00:00".
constexpr std::array<std::string_view, 12> kMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

constexpr int kFirstYear = 1980;
// The year field has 7 bits, so 127 is the largest offset it holds.
constexpr int kLastYear = kFirstYear + 127;

// Bit position and width of one field of the packed value.
struct PackedField {
  int shift;
  int bits;
};
constexpr PackedField kYear{25, 7}, kMonth{21, 4}, kDay{16, 5}, kHour{11, 5}, kMinute{5, 6},
    kHalfSecond{0, 5};

std::uint32_t Put(PackedField field, int value) {
  // A width of 5 gives the mask 31. A value too large loses its upper bits rather than being
  // refused: day 33 becomes 1.
  std::uint32_t mask = (1u << field.bits) - 1;
  return (static_cast<std::uint32_t>(value) & mask) << field.shift;
}

int Get(PackedField field, PackedDateTime packed) {
  return static_cast<int>((packed >> field.shift) & ((1u << field.bits) - 1));
}

// Keeps the last two decimal digits, so 7 gives "07" and 123 gives "23".
std::string TwoDigits(int value) {
  return {static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
}

}  // namespace

PackedDateTime PackDateTime(const DateTimeParts& parts) {
  // The year is clamped before the subtraction, since a masked 1979 would wrap to 2107.
  int year = std::clamp(parts.year, kFirstYear, kLastYear);
  return Put(kYear, year - kFirstYear) | Put(kMonth, parts.month) | Put(kDay, parts.day) |
         Put(kHour, parts.hour) | Put(kMinute, parts.minute) | Put(kHalfSecond, parts.second / 2);
}

DateTimeParts UnpackDateTime(PackedDateTime packed) {
  // The lowest bit of the seconds is lost in packing: 45 is kept as 22 and comes back as 44.
  return {Get(kYear, packed) + kFirstYear,
          Get(kMonth, packed),
          Get(kDay, packed),
          Get(kHour, packed),
          Get(kMinute, packed),
          Get(kHalfSecond, packed) * 2};
}

PackedDateTime PackedNow() {
  DateTime now = Now();
  return PackDateTime({now.year, now.month, now.day, now.hour, now.minute, now.second});
}

std::string FormatDate(PackedDateTime packed) {
  DateTimeParts parts = UnpackDateTime(packed);
  return TwoDigits(parts.month) + "-" + TwoDigits(parts.day) + "-" + TwoDigits(parts.year % 100);
}

std::string FormatTime(PackedDateTime packed) {
  DateTimeParts parts = UnpackDateTime(packed);
  return TwoDigits(parts.hour) + ":" + TwoDigits(parts.minute) + ":" + TwoDigits(parts.second);
}

std::string_view MonthName(int month) {
  // Month 0 does occur: it is what the message area passes when a date text has no readable month.
  if (month < 1 || month > 12) return "???";
  return kMonthNames[static_cast<std::size_t>(month - 1)];
}

}  // namespace kv
