// The key decoder on any bytes from the terminal, with the escape timeout
// elapsing at input-chosen moments: every code is a byte, an extended key's
// 0 always comes with its scan code, the timeout always ends a pending
// sequence, and no byte gives more than two codes.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "platform/key_decoder.h"

namespace {

// Takes every code decoded so far; answers how many there were.
std::size_t DrainCodes(kv::KeyDecoder& decoder) {
  std::size_t taken = 0;
  while (decoder.HasCode()) {
    int code = decoder.TakeCode();
    ++taken;
    KV_FUZZ_CHECK(code >= 0 && code <= 255);
    if (code == 0) {
      KV_FUZZ_CHECK(decoder.HasCode());
      int scanCode = decoder.TakeCode();
      ++taken;
      KV_FUZZ_CHECK(scanCode >= 0 && scanCode <= 255);
    }
  }
  return taken;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  kv::KeyDecoder decoder({.delIsDelete = (data[0] & 1) != 0, .utf8 = (data[0] & 2) != 0});
  // A small generator seeded by the input picks where the timeout elapses.
  std::uint32_t timing = data[1] | 1u;
  std::size_t codes = 0;
  for (std::size_t i = 2; i < size; ++i) {
    decoder.Feed(data[i]);
    timing = timing * 1103515245u + 12345u;
    if (decoder.Pending() && (timing >> 16) % 8 == 0) {
      decoder.TimeoutElapsed();
      KV_FUZZ_CHECK(!decoder.Pending());
    }
    codes += DrainCodes(decoder);
  }
  decoder.TimeoutElapsed();
  KV_FUZZ_CHECK(!decoder.Pending());
  codes += DrainCodes(decoder);
  KV_FUZZ_CHECK(codes <= 2 * (size - 2) + 2);
  return 0;
}
