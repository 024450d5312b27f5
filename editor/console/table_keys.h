// The keys a screen driven by a table accepts: the key of every entry of
// the table, then the screen's own keys, so that no key is written twice.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace kv {

// The keys, as MenuKey takes them (Text).
template <std::size_t N>
struct TableKeys {
  std::array<char, N> keys{};

  constexpr std::string_view Text() const { return {keys.data(), keys.size()}; }
};

// `own` is a literal of the screen's own keys ("Q", "Q*[]", or "").
template <class Entry, std::size_t N, std::size_t M>
constexpr TableKeys<N + M - 1> KeysOf(const std::array<Entry, N>& table, const char (&own)[M]) {
  TableKeys<N + M - 1> result;
  for (std::size_t i = 0; i < N; ++i) result.keys[i] = table[i].key;
  for (std::size_t i = 0; i + 1 < M; ++i) result.keys[N + i] = own[i];
  return result;
}

}  // namespace kv
