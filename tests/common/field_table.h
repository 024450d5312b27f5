// Table-driven checks of a record layout: each row names a field, its offset
// and width as the layout table gives them, and how to write and read it
// through the record's accessors.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace kv::test {

template <class Record>
struct Field {
  std::string name;
  std::size_t offset;
  std::size_t width;
  // The bytes a write leaves in the field, starting at `offset`. Reserved
  // bytes have no accessor and no expected bytes.
  std::vector<std::uint8_t> bytes;
  std::function<void(Record&)> write;
  std::function<bool(const Record&)> readsBack;
};

template <class T>
std::vector<std::uint8_t> LittleEndian(T value, std::size_t width) {
  std::vector<std::uint8_t> bytes;
  auto bits = static_cast<std::uint64_t>(static_cast<std::make_unsigned_t<T>>(value));
  for (std::size_t i = 0; i < width; ++i)
    bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
  return bytes;
}

// A field holding one number (or a boolean) of `width` bytes.
template <class Record, class T>
Field<Record> Number(std::string name, std::size_t offset, std::size_t width, T value,
                     void (Record::*set)(T), T (Record::*get)() const) {
  std::vector<std::uint8_t> bytes;
  if constexpr (std::is_same_v<T, bool>) {
    bytes = {static_cast<std::uint8_t>(value ? 1 : 0)};
  } else {
    bytes = LittleEndian(value, width);
  }
  return {std::move(name),
          offset,
          width,
          bytes,
          [=](Record& r) { (r.*set)(value); },
          [=](const Record& r) { return (r.*get)() == value; }};
}

// A text of `capacity` distinct printable characters, filling the field.
inline std::string FullText(std::size_t capacity) {
  std::string text;
  for (std::size_t i = 0; i < capacity; ++i) text.push_back(static_cast<char>('!' + i % 90));
  return text;
}

// A PString field of `capacity`, written full so that every byte changes.
template <class Record>
Field<Record> PText(std::string name, std::size_t offset, std::size_t capacity,
                    void (Record::*set)(std::string_view), std::string (Record::*get)() const) {
  std::string text = FullText(capacity);
  std::vector<std::uint8_t> bytes{static_cast<std::uint8_t>(capacity)};
  bytes.insert(bytes.end(), text.begin(), text.end());
  return {std::move(name),
          offset,
          capacity + 1,
          bytes,
          [=](Record& r) { (r.*set)(text); },
          [=](const Record& r) { return (r.*get)() == text; }};
}

// A NUL-terminated text field of `width` bytes, written with the most
// characters it keeps.
template <class Record>
Field<Record> NulText(std::string name, std::size_t offset, std::size_t width,
                      void (Record::*set)(std::string_view), std::string (Record::*get)() const) {
  std::string text = FullText(width - 1);
  std::vector<std::uint8_t> bytes(text.begin(), text.end());
  bytes.push_back(0);
  return {std::move(name),
          offset,
          width,
          bytes,
          [=](Record& r) { (r.*set)(text + "longer than the field"); },
          [=](const Record& r) { return (r.*get)() == text; }};
}

// A field that only reads (a packet or an old layout the toolkit reads and never writes): its bytes
// are put in place and the accessor must read the value back.
template <class Record, class T>
Field<Record> ReadOnly(std::string name, std::size_t offset, std::vector<std::uint8_t> bytes,
                       T value, T (Record::*get)() const) {
  std::size_t width = bytes.size();
  return {std::move(name),
          offset,
          width,
          bytes,
          [=](Record& r) {
            std::copy(bytes.begin(), bytes.end(),
                      r.Bytes().begin() + static_cast<std::ptrdiff_t>(offset));
          },
          [=](const Record& r) { return (r.*get)() == value; }};
}

// The bytes of a PString of `capacity` written full, as PText writes it.
inline std::vector<std::uint8_t> TextBytes(std::size_t capacity) {
  std::string text = FullText(capacity);
  std::vector<std::uint8_t> bytes{static_cast<std::uint8_t>(capacity)};
  bytes.insert(bytes.end(), text.begin(), text.end());
  return bytes;
}

template <class Record>
Field<Record> Reserved(std::string name, std::size_t offset, std::size_t width) {
  return {std::move(name), offset, width, {}, nullptr, nullptr};
}

// The rows cover the record from byte 0 to its end without gap or overlap,
// and every write through an accessor changes exactly the field's bytes to
// the expected ones and reads back.
template <class Record>
void ExpectLayout(const std::vector<Field<Record>>& fields) {
  std::size_t next = 0;
  for (const Field<Record>& field : fields) {
    SCOPED_TRACE(field.name);
    EXPECT_EQ(field.offset, next) << "fields must follow one another without gaps";
    next = field.offset + field.width;
    if (!field.write) continue;
    ASSERT_EQ(field.bytes.size(), field.width);
    Record record;
    field.write(record);
    auto bytes = record.Bytes();
    for (std::size_t i = 0; i < Record::kSize; ++i) {
      bool inField = i >= field.offset && i < field.offset + field.width;
      std::uint8_t expected = inField ? field.bytes[i - field.offset] : 0;
      ASSERT_EQ(bytes[i], expected) << "byte " << i;
    }
    EXPECT_TRUE(field.readsBack(record));
  }
  EXPECT_EQ(next, Record::kSize) << "the widths must add up to the record size";
}

}  // namespace kv::test
