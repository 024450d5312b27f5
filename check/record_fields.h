// The checks of a record's fields, driven by tables of the record's own
// accessors, so that no layout is written twice.
//
// A text's length byte and a flag's byte are found through the record's
// setter: on a record of zero bytes, setting a text longer than any
// capacity writes the length byte (the capacity) first, and setting a flag
// writes a 1 first; the first byte that is no longer zero is the place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "check/check_report.h"

namespace kv {

// A text field, by its setter.
template <class Record>
struct TextField {
  std::string_view name;
  void (Record::*set)(std::string_view);
};

// A flag (a boolean byte), or a row of `count` of them, by a setter that
// sets element `index` to yes.
template <class Record>
struct FlagField {
  std::string_view name;
  std::size_t count;
  void (*set)(Record&, std::size_t index);
};

// A number with its range, or a row of `count` of them; `severity` says
// whether a value outside is a problem or a note, `why` what the range is.
template <class Record>
struct RangeField {
  std::string_view name;
  std::size_t count;
  int (*get)(const Record&, std::size_t index);
  int lowest;
  int highest;
  Severity severity;
  std::string_view why;
};

// The offset of the first byte that is not zero; a probe starts from zero
// bytes, so this is the first byte its setter wrote.
template <class Record>
std::size_t FirstNonZeroByte(const Record& probe) {
  std::span<const std::uint8_t> bytes = probe.Bytes();
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != 0) return i;
  }
  return bytes.size();
}

// The name of element `index` of a field of `count` elements, counted from 1.
inline std::string ElementName(std::string_view name, std::size_t count, std::size_t index) {
  std::string shown(name);
  if (count > 1) shown += " " + std::to_string(index + 1);
  return shown;
}

template <class Record>
void CheckTexts(const Place& place, const Record& record,
                std::span<const TextField<Record>> fields) {
  const std::string longest(255, '\x01');
  for (const TextField<Record>& field : fields) {
    Record probe;
    (probe.*field.set)(longest);
    const std::size_t at = FirstNonZeroByte(probe);
    const std::uint8_t capacity = probe.Bytes()[at];
    const std::uint8_t length = record.Bytes()[at];
    if (length > capacity) {
      place.Problem(field.name, "length byte " + std::to_string(length),
                    "at most " + std::to_string(capacity));
    }
  }
}

template <class Record>
void CheckFlags(const Place& place, const Record& record,
                std::span<const FlagField<Record>> fields) {
  for (const FlagField<Record>& field : fields) {
    for (std::size_t index = 0; index < field.count; ++index) {
      Record probe;
      field.set(probe, index);
      const std::size_t at = FirstNonZeroByte(probe);
      const std::uint8_t value = record.Bytes()[at];
      if (value > 1) {
        place.Note(ElementName(field.name, field.count, index), std::to_string(value),
                   "0 or 1 (the game reads it as yes)");
      }
    }
  }
}

template <class Record>
void CheckRanges(const Place& place, const Record& record,
                 std::span<const RangeField<Record>> fields) {
  for (const RangeField<Record>& field : fields) {
    for (std::size_t index = 0; index < field.count; ++index) {
      const int value = field.get(record, index);
      if (value >= field.lowest && value <= field.highest) continue;
      std::string expected = std::to_string(field.lowest) + " to " + std::to_string(field.highest);
      if (!field.why.empty()) expected += " (" + std::string(field.why) + ")";
      std::string name = ElementName(field.name, field.count, index);
      if (field.severity == Severity::Problem) {
        place.Problem(name, std::to_string(value), expected);
      } else {
        place.Note(name, std::to_string(value), expected);
      }
    }
  }
}

}  // namespace kv
