// The main map's entry of a new map list.
#include "common/map_records.h"

namespace kv {

MapListEntry MainMapListEntry() {
  MapListEntry entry;
  entry.SetReferenceName("Default Map");
  entry.SetFileName("map");
  return entry;
}

}  // namespace kv
