// The bytes of a file of records: the records' bytes one after another, as
// the programs write them.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace kv::test {

template <class Records>
std::vector<std::uint8_t> JoinedBytes(const Records& records) {
  std::vector<std::uint8_t> bytes;
  for (const auto& record : records) {
    bytes.insert(bytes.end(), record.Bytes().begin(), record.Bytes().end());
  }
  return bytes;
}

// Through a vector: GCC 12 at -O3 misreads the insert from a one-record list
// as an overflow.
template <class Record>
std::vector<std::uint8_t> JoinedBytes(std::initializer_list<Record> records) {
  return JoinedBytes(std::vector<Record>(records));
}

}  // namespace kv::test
