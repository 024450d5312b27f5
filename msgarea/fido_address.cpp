// Address texts as the nodelist holds them and the control lines show them.
#include "msgarea/fido_address.h"

#include <optional>

#include "msgarea/decimal_text.h"

namespace kv {
namespace {

// Reads an address by cutting its text from the left: the zone up to the colon, the net up to the
// slash, then the point off the end, which leaves the node. Each cut shortens the rest that the
// next search sees, so the order of the steps matters. "2:280/15.3" gives 2, 280, 15 and 3, while
// "15" alone takes zone and net from the defaults.
constexpr std::uint32_t kLargestPart = 65535;

// One zone, net or node part: its value, and whether it was a number.
std::uint16_t ReadPart(std::string_view text, bool& wellFormed) {
  std::optional<std::uint32_t> value = ReadDecimal(TrimBlanks(text), kLargestPart);
  // The flag is only ever lowered, so a good later part cannot hide a bad earlier one.
  if (!value) wellFormed = false;
  return static_cast<std::uint16_t>(value.value_or(0));
}

}  // namespace

ParsedAddress ParseAddress(std::string_view text, const FidoAddress& defaults) {
  std::string_view rest = TrimBlanks(text);
  ParsedAddress parsed{{}, true};
  FidoAddress& address = parsed.address;

  if (std::size_t colon = rest.find(':'); colon != std::string_view::npos) {
    // A colon with nothing before it does not bring in the default zone: the empty part reads as 0
    // and is not well formed.
    address.Zone = ReadPart(rest.substr(0, colon), parsed.wellFormed);
    rest.remove_prefix(colon + 1);
  } else {
    address.Zone = defaults.Zone;
  }
  if (std::size_t slash = rest.find('/'); slash != std::string_view::npos) {
    address.Net = ReadPart(rest.substr(0, slash), parsed.wellFormed);
    rest.remove_prefix(slash + 1);
  } else {
    address.Net = defaults.Net;
  }
  if (std::size_t dot = rest.find('.'); dot != std::string_view::npos) {
    address.Point = static_cast<std::uint16_t>(
        ReadDecimal(TrimBlanks(rest.substr(dot + 1)), kLargestPart).value_or(0));
    rest = rest.substr(0, dot);
  }
  std::string_view node = TrimBlanks(rest);
  // Tested after trimming, so a node of blanks only also takes the default.
  address.Node = node.empty() ? defaults.Node : ReadPart(node, parsed.wellFormed);
  return parsed;
}

std::string FormatAddress(const FidoAddress& address) {
  std::string text = std::to_string(address.Zone) + ":" + std::to_string(address.Net) + "/" +
                     std::to_string(address.Node);
  if (address.Point != 0) {
    text += '.';
    text += std::to_string(address.Point);
  }
  return text;
}

}  // namespace kv
