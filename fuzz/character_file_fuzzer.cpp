// Character files (the player, non-player and league files) of any content:
// loading, saving the list as loaded, and the in-place update.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "common/character_file.h"
#include "fuzz/record_checks.h"

namespace {

void Touch(const kv::CharacterRecord& character) {
  kv::fuzz::CheckText(character.UserName(), 40);
  kv::fuzz::CheckText(character.Alias(), 14);
  kv::fuzz::CheckText(character.HomeNodeId(), 2);
  kv::fuzz::CheckText(character.Weapon().Name(), 25);
  kv::fuzz::CheckText(character.Armor().Name(), 25);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using kv::CharacterRecord;
  std::span<const std::uint8_t> input(data, size);
  kv::fuzz::CheckListFile<CharacterRecord>(
      input, "data/prec.dat", kv::LoadCharacters, kv::SaveCharacters, [](CharacterRecord&) {},
      [](const CharacterRecord& c) { return !c.Deleted(); },
      [](CharacterRecord& c) { c.ClearLinks(); }, Touch);

  // In place: every whole record keeps its place with zero links, and a
  // trailing part of a record stays as it was.
  kv::fuzz::WriteScratchFile("data/prec.dat", input);
  auto updated = kv::UpdateEachCharacter(kv::fuzz::ScratchPrefix() + "data\\prec.dat",
                                         [](CharacterRecord&) {});
  KV_FUZZ_CHECK(updated.ok() && *updated == size / CharacterRecord::kSize);
  std::vector<std::uint8_t> expected(input.begin(), input.end());
  for (std::size_t at = 0; at + CharacterRecord::kSize <= size; at += CharacterRecord::kSize) {
    CharacterRecord character(input.subspan(at).first<CharacterRecord::kSize>());
    character.ClearLinks();
    std::copy(character.Bytes().begin(), character.Bytes().end(),
              expected.begin() + static_cast<std::ptrdiff_t>(at));
  }
  KV_FUZZ_CHECK(kv::fuzz::ReadScratchFile("data/prec.dat") == expected);
  return 0;
}
