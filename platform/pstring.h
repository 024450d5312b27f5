// Length-prefixed byte strings, the text fields of every record file.
//
// A field of capacity N takes N + 1 bytes: a length byte, then N bytes of
// which the first `length` are the text. A length above N reads as N. Text
// longer than N is cut to N. Writing a text leaves the bytes beyond its new
// length as they were, so every byte a record carries survives a rewrite.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kv {

// The text of a field held in `field` (capacity = field.size() - 1).
inline std::string ReadPString(std::span<const std::uint8_t> field) {
  if (field.empty()) return {};
  std::size_t capacity = field.size() - 1;
  std::size_t length = std::min<std::size_t>(field[0], capacity);
  return std::string(reinterpret_cast<const char*>(field.data() + 1), length);
}

// Stores text into the field, cut to its capacity.
inline void WritePString(std::span<std::uint8_t> field, std::string_view text) {
  if (field.empty()) return;
  std::size_t capacity = field.size() - 1;
  std::size_t length = std::min(text.size(), capacity);
  field[0] = static_cast<std::uint8_t>(length);
  std::copy_n(reinterpret_cast<const std::uint8_t*>(text.data()), length, field.begin() + 1);
}

// A free-standing PString of capacity N, in its stored form.
template <std::size_t N>
class PString {
  static_assert(N >= 1 && N <= 255, "a PString holds 1 to 255 characters");

 public:
  static constexpr std::size_t kCapacity = N;
  static constexpr std::size_t kStoredSize = N + 1;

  PString() = default;
  PString(std::string_view text) { Assign(text); }  // NOLINT(google-explicit-constructor)

  void Assign(std::string_view text) { WritePString(bytes_, text); }
  std::string Text() const { return ReadPString(bytes_); }
  std::size_t Length() const { return std::min<std::size_t>(bytes_[0], N); }
  bool Empty() const { return Length() == 0; }

  std::span<const std::uint8_t, N + 1> Stored() const { return bytes_; }
  std::span<std::uint8_t, N + 1> Stored() { return bytes_; }

  friend bool operator==(const PString& a, const PString& b) { return a.Text() == b.Text(); }

 private:
  std::array<std::uint8_t, N + 1> bytes_{};
};

}  // namespace kv
