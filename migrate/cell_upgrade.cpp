#include "migrate/cell_upgrade.h"

#include <algorithm>
#include <array>

namespace kv {
namespace {

// A kind a cell is upgraded to, with its standard look. Made at compile
// time, so a kind without a standard look cannot slip into the table.
struct Upgrade {
  CellKind kind;
  CellLook look;
};

constexpr Upgrade UpgradeTo(CellKind kind) {
  return {kind, *kCellKinds[static_cast<std::size_t>(kind)].standardLook};
}

// Old kinds 0 to 8, by old kind; every other old kind becomes forest.
constexpr std::array<Upgrade, 9> kUpgradesOfOldKinds{
    UpgradeTo(CellKind::Town),   UpgradeTo(CellKind::Forest),   UpgradeTo(CellKind::Road),
    UpgradeTo(CellKind::Forest), UpgradeTo(CellKind::Mountain), UpgradeTo(CellKind::Water),
    UpgradeTo(CellKind::Bridge), UpgradeTo(CellKind::Arena),    UpgradeTo(CellKind::InterBbs),
};
constexpr Upgrade kUpgradeOfOtherKinds = UpgradeTo(CellKind::Forest);

const Upgrade& UpgradeOf(std::uint8_t oldKind) {
  return oldKind < kUpgradesOfOldKinds.size() ? kUpgradesOfOldKinds[oldKind] : kUpgradeOfOtherKinds;
}

}  // namespace

MapCell UpgradeCell(const OldMapCell& old) {
  const Upgrade& upgrade = UpgradeOf(old.Kind());
  MapCell cell(old.Bytes());
  cell.SetKind(upgrade.kind);
  cell.SetGlyphs(upgrade.look);
  cell.ClearReserved();
  return cell;
}

void UpgradeMapCells(std::span<std::uint8_t> mapBytes) {
  for (std::size_t at = 0; at + OldMapCell::kSize <= mapBytes.size(); at += OldMapCell::kSize) {
    std::span<std::uint8_t, OldMapCell::kSize> stored =
        mapBytes.subspan(at).first<OldMapCell::kSize>();
    std::ranges::copy(UpgradeCell(OldMapCell(stored)).Bytes(), stored.begin());
  }
}

}  // namespace kv
