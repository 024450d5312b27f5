// ParseAddress on any text with any defaults, and its round trip: every
// address formatted and parsed again is the same address, well formed.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "msgarea/fido_address.h"

namespace {

std::uint16_t Word(const std::uint8_t* at) {
  return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
}

void CheckRoundTrip(const kv::FidoAddress& address, const kv::FidoAddress& defaults) {
  kv::ParsedAddress again = kv::ParseAddress(kv::FormatAddress(address), defaults);
  KV_FUZZ_CHECK(again.wellFormed && again.address == address);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 8) return 0;
  const kv::FidoAddress defaults{Word(data), Word(data + 2), Word(data + 4), Word(data + 6)};
  std::string_view text(reinterpret_cast<const char*>(data + 8), size - 8);
  kv::ParsedAddress parsed = kv::ParseAddress(text, defaults);
  // Without the separators, the parts come from the defaults.
  if (text.find(':') == std::string_view::npos) KV_FUZZ_CHECK(parsed.address.Zone == defaults.Zone);
  if (text.find('/') == std::string_view::npos) KV_FUZZ_CHECK(parsed.address.Net == defaults.Net);
  if (text.find('.') == std::string_view::npos) KV_FUZZ_CHECK(parsed.address.Point == 0);
  CheckRoundTrip(parsed.address, defaults);
  CheckRoundTrip(defaults, parsed.address);
  return 0;
}
