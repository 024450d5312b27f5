// The weapon catalogue of any content: loading, and saving it as loaded,
// which leaves out the records marked deleted and those named "None".
#include <cstddef>
#include <cstdint>
#include <span>

#include "common/item_catalogue.h"
#include "fuzz/record_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using kv::WeaponRecord;
  kv::fuzz::CheckListFile<WeaponRecord>(
      std::span<const std::uint8_t>(data, size), "data/weapon.dat", kv::LoadWeaponCatalogue,
      kv::SaveWeaponCatalogue, [](WeaponRecord&) {},
      [](const WeaponRecord& weapon) { return kv::BelongsInCatalogue(weapon); },
      [](WeaponRecord& weapon) { weapon.ClearLinks(); },
      [](const WeaponRecord& weapon) {
        kv::fuzz::CheckText(weapon.Name(), 25);
        kv::fuzz::CheckText(weapon.SecondName(), 25);
      });
  return 0;
}
