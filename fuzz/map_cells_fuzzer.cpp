// A map data file of any content: only a file of exactly 576 cells is a
// map; one is saved back byte for byte, and every cell's position is found.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "common/map_files.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using kv::MapCell;
  std::span<const std::uint8_t> input(data, size);
  kv::fuzz::WriteScratchFile("data/map.dat", input);
  const std::string path = kv::fuzz::ScratchPrefix() + "data\\map.dat";
  auto cells = kv::LoadMap(path);
  if (size != kv::kMapCellCount * MapCell::kSize) {
    KV_FUZZ_CHECK(cells.status() == kv::Status::Corrupt);
    return 0;
  }
  KV_FUZZ_CHECK(cells.ok() && cells->size() == kv::kMapCellCount);
  for (std::size_t i = 0; i < cells->size(); ++i) {
    const MapCell& cell = (*cells)[i];
    KV_FUZZ_CHECK(cell.Text().size() <= 58 && cell.LinkName().size() <= 8);
    (void)cell.Glyphs();
    if (const kv::CellKindInfo* kind = kv::FindCellKind(cell.Kind()))
      KV_FUZZ_CHECK(kind->kind == cell.Kind());
    auto found = kv::FindCellByPosition(*cells, cell.Position());
    KV_FUZZ_CHECK(found && *found <= i && (*cells)[*found].Position() == cell.Position());
  }
  KV_FUZZ_CHECK(kv::SaveMap(path, *cells) == kv::Status::Ok);
  KV_FUZZ_CHECK(kv::fuzz::ReadScratchFile("data/map.dat") ==
                std::vector<std::uint8_t>(input.begin(), input.end()));
  return 0;
}
