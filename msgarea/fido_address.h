// FidoNet addresses (zone:net/node.point) between text and numbers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kv {

struct FidoAddress {
  std::uint16_t Zone = 0;
  std::uint16_t Net = 0;
  std::uint16_t Node = 0;
  std::uint16_t Point = 0;

  friend bool operator==(const FidoAddress&, const FidoAddress&) = default;
};

struct ParsedAddress {
  FidoAddress address;
  bool wellFormed;
};

// Reads zone:net/node.point. A text without ":" takes the zone of
// `defaults`, one without "/" its net, an empty node its node; the point is
// never taken from `defaults` (no "." means point 0). A zone, net or node
// that is not a number reads as 0 and makes the text not well formed; a
// point that is not a number reads as 0 and is let pass.
ParsedAddress ParseAddress(std::string_view text, const FidoAddress& defaults);

// zone:net/node, with .point only when the point is not 0.
std::string FormatAddress(const FidoAddress& address);

}  // namespace kv
