// The league's nodelist, NODELIST.KVD: the BBSes of the league, each with
// its two-character id, its FidoNet address and the region name that the
// score bulletins show.
//
// The file is a text of five-line entries (id, a text of the sysop's,
// address, region name, a separator line that is skipped whatever it
// holds); lines may end with CR LF, CR or LF. Each field keeps at most its
// capacity of characters from the start of its line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/game_file_names.h"

namespace kv {

struct NodelistEntry {
  static constexpr std::size_t kBbsIdCapacity = 2;
  static constexpr std::size_t kEntryTextCapacity = 25;
  static constexpr std::size_t kAddressTextCapacity = 25;
  static constexpr std::size_t kRegionNameCapacity = 20;

  std::string bbsId;        // matches the NodeId of that BBS's inter-BBS settings
  std::string entryText;    // the sysop's own text; not used by the tools
  std::string addressText;  // zone:net/node or zone:net/node.point
  std::string regionName;   // shown in the Regions column of the bulletins

  friend bool operator==(const NodelistEntry&, const NodelistEntry&) = default;
};

// The entries in file order.
using Nodelist = std::vector<NodelistEntry>;

// The nodelist (kNodelistFile) is opened by its bare name, in the game
// directory.
// Reads the nodelist. A missing or empty file gives an empty list; an entry
// cut off before its fourth line is dropped, and the separator after the
// last entry may be missing.
Nodelist ReadNodelist(std::string_view dosPath = kNodelistFile);

// The first entry, in file order, whose id is exactly `bbsId`; null when
// there is none.
const NodelistEntry* FindNodelistEntry(const Nodelist& nodelist, std::string_view bbsId);

}  // namespace kv
