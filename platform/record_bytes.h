// A record held as its raw bytes, with typed little-endian access at
// offsets. Every record layout of the game builds its accessors on this, so
// bytes that no accessor touches keep their values through a rewrite.
//
// A record starts as zero bytes or as a copy of Size bytes read from a file:
//   CharacterRecord record(bytes.subspan(offset).first<CharacterRecord::kSize>());
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/pstring.h"

namespace kv {

template <std::size_t Size>
class RecordBytes {
 public:
  static constexpr std::size_t kSize = Size;

  RecordBytes() = default;
  explicit RecordBytes(std::span<const std::uint8_t, Size> bytes) {
    std::copy(bytes.begin(), bytes.end(), bytes_.begin());
  }

  std::span<const std::uint8_t, Size> Bytes() const { return bytes_; }
  std::span<std::uint8_t, Size> Bytes() { return bytes_; }

  friend bool operator==(const RecordBytes&, const RecordBytes&) = default;

 protected:
  template <std::size_t Offset>
  std::uint8_t U8() const {
    static_assert(Offset < Size);
    return bytes_[Offset];
  }
  template <std::size_t Offset>
  void SetU8(std::uint8_t value) {
    static_assert(Offset < Size);
    bytes_[Offset] = value;
  }
  template <std::size_t Offset>
  std::int8_t S8() const {
    return static_cast<std::int8_t>(U8<Offset>());
  }
  template <std::size_t Offset>
  void SetS8(std::int8_t value) {
    SetU8<Offset>(static_cast<std::uint8_t>(value));
  }
  template <std::size_t Offset>
  bool Bool() const {
    return U8<Offset>() != 0;
  }
  template <std::size_t Offset>
  void SetBool(bool value) {
    SetU8<Offset>(value ? 1 : 0);
  }
  template <std::size_t Offset>
  std::uint16_t U16() const {
    static_assert(Offset + 2 <= Size);
    return static_cast<std::uint16_t>(bytes_[Offset] | (bytes_[Offset + 1] << 8));
  }
  template <std::size_t Offset>
  void SetU16(std::uint16_t value) {
    static_assert(Offset + 2 <= Size);
    bytes_[Offset] = static_cast<std::uint8_t>(value);
    bytes_[Offset + 1] = static_cast<std::uint8_t>(value >> 8);
  }
  template <std::size_t Offset>
  std::int16_t S16() const {
    return static_cast<std::int16_t>(U16<Offset>());
  }
  template <std::size_t Offset>
  void SetS16(std::int16_t value) {
    SetU16<Offset>(static_cast<std::uint16_t>(value));
  }
  template <std::size_t Offset>
  std::uint32_t U32() const {
    static_assert(Offset + 4 <= Size);
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
      value |= static_cast<std::uint32_t>(bytes_[Offset + i]) << (8 * i);
    return value;
  }
  template <std::size_t Offset>
  void SetU32(std::uint32_t value) {
    static_assert(Offset + 4 <= Size);
    for (std::size_t i = 0; i < 4; ++i)
      bytes_[Offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
  }
  template <std::size_t Offset>
  std::int32_t S32() const {
    return static_cast<std::int32_t>(U32<Offset>());
  }
  template <std::size_t Offset>
  void SetS32(std::int32_t value) {
    SetU32<Offset>(static_cast<std::uint32_t>(value));
  }
  // A PString of capacity Capacity stored at Offset (Capacity + 1 bytes).
  template <std::size_t Offset, std::size_t Capacity>
  std::string Text() const {
    static_assert(Offset + Capacity + 1 <= Size);
    return ReadPString(std::span<const std::uint8_t>(bytes_).subspan(Offset, Capacity + 1));
  }
  template <std::size_t Offset, std::size_t Capacity>
  void SetText(std::string_view text) {
    static_assert(Offset + Capacity + 1 <= Size);
    WritePString(std::span<std::uint8_t>(bytes_).subspan(Offset, Capacity + 1), text);
  }
  // The characters of a field of Width bytes at Offset, up to its first NUL.
  template <std::size_t Offset, std::size_t Width>
  std::string Chars() const {
    static_assert(Offset + Width <= Size);
    const auto* first = reinterpret_cast<const char*>(bytes_.data() + Offset);
    return std::string(first, std::find(first, first + Width, '\0'));
  }
  // Stores the text's characters at Offset, cut to Width; the bytes of the
  // field after them stay as they were.
  template <std::size_t Offset, std::size_t Width>
  void SetChars(std::string_view text) {
    static_assert(Offset + Width <= Size);
    std::copy_n(reinterpret_cast<const std::uint8_t*>(text.data()), std::min(text.size(), Width),
                bytes_.data() + Offset);
  }
  // One byte of a field of Count bytes at Offset, by its index in the field.
  // An index outside the field reads as 0 and writes nothing.
  template <std::size_t Offset, std::size_t Count>
  std::uint8_t U8In(std::size_t index) const {
    static_assert(Offset + Count <= Size);
    return index < Count ? bytes_[Offset + index] : 0;
  }
  template <std::size_t Offset, std::size_t Count>
  void SetU8In(std::size_t index, std::uint8_t value) {
    static_assert(Offset + Count <= Size);
    if (index < Count) bytes_[Offset + index] = value;
  }
  // The Width bytes at Offset as they stand, for fields only the game reads.
  template <std::size_t Offset, std::size_t Width>
  std::array<std::uint8_t, Width> Raw() const {
    static_assert(Offset + Width <= Size);
    std::array<std::uint8_t, Width> raw{};
    std::copy_n(bytes_.data() + Offset, Width, raw.begin());
    return raw;
  }
  template <std::size_t Offset, std::size_t Width>
  void SetRaw(const std::array<std::uint8_t, Width>& raw) {
    static_assert(Offset + Width <= Size);
    std::copy(raw.begin(), raw.end(), bytes_.data() + Offset);
  }
  // Element `index` of an array of Count records of type Record stored at
  // Offset (a record embedded whole in this one). An index outside the array
  // reads as a record of zero bytes and writes nothing.
  template <std::size_t Offset, std::size_t Count, class Record>
  Record EmbeddedIn(std::size_t index) const {
    static_assert(Offset + Count * Record::kSize <= Size);
    if (index >= Count) return Record{};
    return Record(std::span<const std::uint8_t, Record::kSize>(
        bytes_.data() + Offset + index * Record::kSize, Record::kSize));
  }
  template <std::size_t Offset, std::size_t Count, class Record>
  void SetEmbeddedIn(std::size_t index, const Record& record) {
    static_assert(Offset + Count * Record::kSize <= Size);
    if (index >= Count) return;
    std::copy(record.Bytes().begin(), record.Bytes().end(),
              bytes_.data() + Offset + index * Record::kSize);
  }
  template <std::size_t Offset, class Record>
  Record Embedded() const {
    return EmbeddedIn<Offset, 1, Record>(0);
  }
  template <std::size_t Offset, class Record>
  void SetEmbedded(const Record& record) {
    SetEmbeddedIn<Offset, 1, Record>(0, record);
  }
  template <std::size_t Offset, std::size_t Width>
  void Zero() {
    static_assert(Offset + Width <= Size);
    for (std::size_t i = 0; i < Width; ++i) bytes_[Offset + i] = 0;
  }

 private:
  std::array<std::uint8_t, Size> bytes_{};
};

}  // namespace kv
