// Pseudo-random numbers. Code that draws takes a RandomSource, so tests can
// hand it a seeded generator or a scripted one.
#pragma once

#include <cstdint>

namespace kv {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // A number from 0 to range - 1; 0 when range is 0 or less.
  virtual int Below(int range) = 0;
};

// A small, fast generator (xorshift-multiply); the same seed gives the same
// numbers on every host.
class Random final : public RandomSource {
 public:
  explicit Random(std::uint64_t seed);
  static Random FromClock();
  std::uint32_t Next();
  int Below(int range) override;

 private:
  std::uint64_t state_;
};

}  // namespace kv
