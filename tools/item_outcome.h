// What handling one item (a packet, a bulletin rebuild) came to: whether it
// was done, and the message lines that explain anything the sysop should
// know about it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/plain_console.h"

namespace kv {

struct ItemOutcome {
  bool done = true;
  std::vector<std::string> messages;
};

inline ItemOutcome FailedItem(std::string message) { return {false, {std::move(message)}}; }

// Ends an item's line with "Done" or "Failed" and prints its messages.
void EndItemLine(PlainConsole& console, const ItemOutcome& outcome);

}  // namespace kv
