// The monster file of any content, worked record by record as the monster
// editor does: every whole record reads as its bytes, writing each back
// leaves the file as it was, and an appended record lands after the last
// whole one.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "common/monster_record.h"
#include "fuzz/record_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using kv::MonsterRecord;
  std::span<const std::uint8_t> input(data, size);
  kv::fuzz::WriteScratchFile("data/mrec.dat", input);
  auto file =
      kv::MonsterFile::Open(kv::fuzz::ScratchPrefix() + "data\\mrec.dat", kv::OpenMode::ReadWrite);
  KV_FUZZ_CHECK(file.ok());
  auto count = file->Count();
  KV_FUZZ_CHECK(count.ok() && *count == size / MonsterRecord::kSize);
  for (std::uint32_t n = 0; n < *count; ++n) {
    auto monster = file->Read(n);
    KV_FUZZ_CHECK(monster.ok());
    KV_FUZZ_CHECK(
        std::equal(monster->Bytes().begin(), monster->Bytes().end(),
                   input.begin() + static_cast<std::ptrdiff_t>(n * MonsterRecord::kSize)));
    kv::fuzz::CheckText(monster->MonsterName(), 20);
    kv::fuzz::CheckText(monster->HitText(), 80);
    kv::fuzz::CheckText(monster->MissText(), 80);
    (void)monster->LivesIn(kv::MonsterLocation::Water);
    KV_FUZZ_CHECK(file->Write(n, *monster) == kv::Status::Ok);
  }
  KV_FUZZ_CHECK(file->Read(*count).status() == kv::Status::EndOfFile);
  KV_FUZZ_CHECK(kv::fuzz::ReadScratchFile("data/mrec.dat") ==
                std::vector<std::uint8_t>(input.begin(), input.end()));

  const MonsterRecord added = kv::DefaultMonster();
  KV_FUZZ_CHECK(file->Append(added) == kv::Status::Ok && file->Close() == kv::Status::Ok);
  std::vector<std::uint8_t> after = kv::fuzz::ReadScratchFile("data/mrec.dat");
  std::size_t whole = *count * MonsterRecord::kSize;
  // The new record follows the whole records; the bytes after them follow it.
  KV_FUZZ_CHECK(after.size() == size + MonsterRecord::kSize);
  KV_FUZZ_CHECK(
      std::equal(input.begin(), input.begin() + static_cast<std::ptrdiff_t>(whole), after.begin()));
  KV_FUZZ_CHECK(std::equal(added.Bytes().begin(), added.Bytes().end(),
                           after.begin() + static_cast<std::ptrdiff_t>(whole)));
  KV_FUZZ_CHECK(
      std::equal(input.begin() + static_cast<std::ptrdiff_t>(whole), input.end(),
                 after.begin() + static_cast<std::ptrdiff_t>(whole + MonsterRecord::kSize)));
  return 0;
}
