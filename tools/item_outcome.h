// What handling one item (a packet, a bulletin rebuild) came to: whether it
// was done, and the message lines that explain anything the sysop should
// know about it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/plain_console.h"
#include "platform/status.h"

namespace kv {

struct ItemOutcome {
  bool done = true;
  std::vector<std::string> messages;
};

inline ItemOutcome FailedItem(std::string message) { return {false, {std::move(message)}}; }

// A status as the words of a message line ("access denied").
inline std::string StatusWords(Status status) { return std::string(StatusText(status)); }

// Ends an item's line with "Done" or "Failed" and prints its messages.
void EndItemLine(PlainConsole& console, const ItemOutcome& outcome);

}  // namespace kv
