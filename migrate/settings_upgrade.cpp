/*
 * Builds the new settings record from the first 89 bytes of the old.
 */
#include "migrate/settings_upgrade.h"

#include <algorithm>

namespace kv {

GameSettings UpgradeSettings(const OldGameSettings& old) {
  GameSettings settings;
  std::ranges::copy(old.CarriedOver(), settings.Bytes().begin());
  settings.SetSettingK(5);
  return settings;
}

}  // namespace kv
