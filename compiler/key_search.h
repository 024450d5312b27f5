// Which of many keys occur in a set of lines, found in one pass over the
// lines: the keys form an Aho-Corasick automaton, so the work grows with the
// length of the lines plus the length of the keys, not with their product.
#pragma once

#include <span>
#include <string>
#include <unordered_set>

namespace kv {

// The keys that occur, byte for byte, within at least one of the lines; a
// key never spans two lines. Empty keys are left out.
std::unordered_set<std::string> KeysOccurring(std::span<const std::string> keys,
                                              std::span<const std::string> lines);

}  // namespace kv
