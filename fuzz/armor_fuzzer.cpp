// The armour catalogue of any content: loading, and saving it as loaded,
// which leaves out the records marked deleted and those named "None".
#include <cstddef>
#include <cstdint>
#include <span>

#include "common/item_catalogue.h"
#include "fuzz/record_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using kv::ArmorRecord;
  kv::fuzz::CheckListFile<ArmorRecord>(
      std::span<const std::uint8_t>(data, size), "data/armor.dat", kv::LoadArmorCatalogue,
      kv::SaveArmorCatalogue, [](ArmorRecord&) {},
      [](const ArmorRecord& armor) { return kv::BelongsInCatalogue(armor); },
      [](ArmorRecord& armor) { armor.ClearLinks(); },
      [](const ArmorRecord& armor) {
        kv::fuzz::CheckText(armor.Name(), 25);
        kv::fuzz::CheckText(armor.SecondName(), 25);
      });
  return 0;
}
