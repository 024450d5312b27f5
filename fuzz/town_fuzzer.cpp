// A town's file of any content: reading record 0 and writing it back in
// place; creating a town never replaces an existing file.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "common/town_record.h"
#include "fuzz/record_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using kv::TownRecord;
  std::span<const std::uint8_t> input(data, size);
  kv::fuzz::CheckSingleRecordFile<TownRecord>(input, "DATA/TOWN1.dat", kv::LoadTown, kv::SaveTown,
                                              [](const TownRecord& town) {
                                                kv::fuzz::CheckText(town.TownName(), 25);
                                                kv::fuzz::CheckText(town.TownText(), 60);
                                                (void)town.TownFlag(kv::kTownFlagCount);
                                              });
  KV_FUZZ_CHECK(kv::CreateTown(kv::fuzz::ScratchPrefix() + "data\\town1.DAT") ==
                kv::Status::FileExists);
  KV_FUZZ_CHECK(kv::fuzz::ReadScratchFile("DATA/TOWN1.dat") ==
                std::vector<std::uint8_t>(input.begin(), input.end()));
  return 0;
}
