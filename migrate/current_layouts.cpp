/*
 * Tells a file's layout from its byte count alone, never from its contents.
 */
#include "migrate/current_layouts.h"

#include "common/game_settings.h"
#include "common/map_records.h"

namespace kv {

FileLayout SettingsFileLayout(std::uint64_t size) {
  if (size == EarlyGameSettings::kSize) return FileLayout::Old;
  if (size == GameSettings::kSize) return FileLayout::Current;
  return FileLayout::Unknown;
}

FileLayout MapListLayout(std::optional<std::uint64_t> size) {
  // Zero has to be caught here: 0 % 44 is 0 and would pass as Current.
  if (!size || *size == 0) return FileLayout::Old;
  if (*size % MapListEntry::kSize == 0) return FileLayout::Current;
  return FileLayout::Unknown;
}

}  // namespace kv
