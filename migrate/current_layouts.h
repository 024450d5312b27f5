// Before an upgrade changes anything it tells by size whether the file that
// marks a release is in the old layout, already in the layout the upgrade
// writes, or in neither. Only old files are converted, so an upgrade run
// again, or run on data that is already current, changes nothing.
#pragma once

#include <cstdint>
#include <optional>

namespace kv {

enum class FileLayout : std::uint8_t { Old, Current, Unknown };

// karnveld.cfg: the 125-byte record of releases 1.0 and 1.1, or the 134-byte
// GameSettings of release 1.5 and later.
FileLayout SettingsFileLayout(std::uint64_t size);

// data\mapcfg.dat, by its size or nothing when it is missing: the releases
// before 1.70 have no map list (an empty file holds none either); from 1.70
// on it is a list of whole 44-byte MapListEntry records.
FileLayout MapListLayout(std::optional<std::uint64_t> size);

}  // namespace kv
