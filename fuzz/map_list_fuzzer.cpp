// The map list of any content: loading (which clears every Deleted mark in
// memory) and saving it as loaded, which writes every entry with Deleted 0;
// appending one entry puts it after the list's whole entries and keeps the
// bytes after them behind it.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "common/map_files.h"
#include "fuzz/record_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using kv::MapListEntry;
  std::span<const std::uint8_t> input(data, size);
  kv::fuzz::CheckListFile<MapListEntry>(
      input, "data/mapcfg.dat", kv::LoadMapList, kv::SaveMapList,
      [](MapListEntry& entry) { entry.SetDeleted(false); },
      [](const MapListEntry&) { return true; }, [](MapListEntry&) {},
      [](const MapListEntry& entry) {
        kv::fuzz::CheckText(entry.ReferenceName(), 25);
        kv::fuzz::CheckText(entry.FileName(), 8);
        KV_FUZZ_CHECK(kv::MapDataFileName(entry.FileName()).size() == entry.FileName().size() + 9);
      });

  kv::fuzz::WriteScratchFile("data/mapcfg.dat", input);
  MapListEntry added = kv::MainMapListEntry();
  added.SetDeleted(true);
  KV_FUZZ_CHECK(kv::AppendMapListEntry(kv::fuzz::ScratchPrefix() + "data\\mapcfg.dat", added) ==
                kv::Status::Ok);
  std::vector<std::uint8_t> expected = kv::fuzz::WholeRecords(input, MapListEntry::kSize);
  const std::size_t whole = expected.size();
  added.SetDeleted(false);
  expected.insert(expected.end(), added.Bytes().begin(), added.Bytes().end());
  expected.insert(expected.end(), input.begin() + static_cast<std::ptrdiff_t>(whole), input.end());
  KV_FUZZ_CHECK(kv::fuzz::ReadScratchFile("data/mapcfg.dat") == expected);
  return 0;
}
