// The properties every record reader must keep on any file content, shared
// by the record targets:
// - a list file reads as its whole records, and rewriting the list as read
//   gives back exactly the bytes of the records kept, every byte the game
//   owns included (a trailing part of a record is no record);
// - a single-record file shorter than its record is Corrupt, a longer one
//   reads as its first record, and writing that record back in place
//   leaves the file as it was.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/status.h"

namespace kv::fuzz {

// A text accessor's value never holds more than the field's capacity.
inline void CheckText(const std::string& text, std::size_t capacity) {
  KV_FUZZ_CHECK(text.size() <= capacity);
}

// `relative` is the host name under the scratch directory ("data/prec.dat");
// load(dosPath) and save(dosPath, records) are the file's operations;
// asLoaded turns a record of the file into the record load gives (most
// give it unchanged); keep and prepare say which records a save writes and
// how, as the operations document it; touch reads the record's accessors.
template <class Record, class Load, class Save, class AsLoaded, class Keep, class Prepare,
          class Touch>
void CheckListFile(std::span<const std::uint8_t> input, const std::string& relative, Load load,
                   Save save, AsLoaded asLoaded, Keep keep, Prepare prepare, Touch touch) {
  WriteScratchFile(relative, input);
  const std::string dosPath = ScratchPrefix() + relative;
  auto loaded = load(dosPath);
  KV_FUZZ_CHECK(loaded.ok());
  KV_FUZZ_CHECK(loaded->size() == input.size() / Record::kSize);

  std::vector<std::uint8_t> expected;
  for (std::size_t n = 0; n < loaded->size(); ++n) {
    Record fromFile(input.subspan(n * Record::kSize).template first<Record::kSize>());
    asLoaded(fromFile);
    KV_FUZZ_CHECK((*loaded)[n] == fromFile);
    touch(fromFile);
    if (!keep(fromFile)) continue;
    prepare(fromFile);
    expected.insert(expected.end(), fromFile.Bytes().begin(), fromFile.Bytes().end());
  }
  KV_FUZZ_CHECK(save(dosPath, std::span<const Record>(*loaded), std::span<const std::uint8_t>()) ==
                Status::Ok);
  KV_FUZZ_CHECK(ReadScratchFile(relative) == expected);
}

// read(dosPath) and write(dosPath, record) are the file's operations.
template <class Record, class Read, class Write, class Touch>
void CheckSingleRecordFile(std::span<const std::uint8_t> input, const std::string& relative,
                           Read read, Write write, Touch touch) {
  WriteScratchFile(relative, input);
  const std::string dosPath = ScratchPrefix() + relative;
  auto record = read(dosPath);
  if (input.size() < Record::kSize) {
    KV_FUZZ_CHECK(record.status() == Status::Corrupt);
    return;
  }
  KV_FUZZ_CHECK(record.ok());
  KV_FUZZ_CHECK(std::equal(record->Bytes().begin(), record->Bytes().end(), input.begin()));
  touch(*record);
  KV_FUZZ_CHECK(write(dosPath, *record) == Status::Ok);
  std::vector<std::uint8_t> after = ReadScratchFile(relative);
  KV_FUZZ_CHECK(std::equal(after.begin(), after.end(), input.begin(), input.end()));
}

}  // namespace kv::fuzz
