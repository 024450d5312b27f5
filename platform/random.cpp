/*
 * Mixes a seed into a nonzero 64-bit state, steps it with shifts and xors, and scales 32 bits of
 * output to the asked range.
 */
#include "platform/random.h"

#include <ctime>

namespace kv {
namespace {

// splitmix64: spreads any seed, 0 included, over the whole state.
std::uint64_t Mix(std::uint64_t seed) {
  std::uint64_t z = seed + 0x9E3779B97F4A7C15ULL;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  z ^= z >> 31;
  // A zero state would stay zero through every step of Next.
  return z == 0 ? 1 : z;
}

}  // namespace

Random::Random(std::uint64_t seed) : state_(Mix(seed)) {}

Random Random::FromClock() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return Random(static_cast<std::uint64_t>(now.tv_sec) * 1'000'000'000ULL +
                static_cast<std::uint64_t>(now.tv_nsec));
}

std::uint32_t Random::Next() {
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  return static_cast<std::uint32_t>((state_ * 0x2545F4914F6CDD1DULL) >> 32);
}

int Random::Below(int range) {
  if (range <= 0) return 0;
  // Scales without a remainder: a draw of 0x80000000 with range 6 gives 3.
  return static_cast<int>(
      (static_cast<std::uint64_t>(Next()) * static_cast<std::uint64_t>(range)) >> 32);
}

}  // namespace kv
