// The numbers of the stored messages of one message directory, read once
// with a single listing of "*.MSG", and the number the next message takes.
//
// The next number is the one after the highest present. When that one
// cannot be had (the highest is the largest number a message may carry, or
// the number was taken meanwhile by another program), the lowest free
// number from 2 is taken instead, so that no message is ever left unstored
// for want of a number. Number 1 is never given: mail programs keep their
// high-water mark in 1.msg.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <set>
#include <string_view>

namespace kv {

class MessageNumbers {
 public:
  // Message files up to this number count, so that the next one never wraps.
  static constexpr std::uint32_t kLargestNumber = std::numeric_limits<std::uint32_t>::max() - 1;

  // The numbers of the "*.MSG" files of the directory (a DOS path, empty or
  // ending in a backslash); none when it cannot be listed.
  static MessageNumbers Read(std::string_view directory);

  // The largest number present, at least 1.
  std::uint32_t Highest() const { return taken_.empty() ? 1 : std::max(1u, *taken_.rbegin()); }
  // The number for the next message: the one after the highest, or the
  // lowest free one when the highest is the largest. Nothing only when every
  // number is taken.
  std::optional<std::uint32_t> Next();
  // The lowest number from 2 that is not taken; for a number found taken.
  std::optional<std::uint32_t> LowestFree();
  void Take(std::uint32_t number) { taken_.insert(number); }

 private:
  std::set<std::uint32_t> taken_;
  // Every number from 2 below this one is taken; numbers are only ever added.
  std::uint32_t lowestFree_ = 2;
};

}  // namespace kv
