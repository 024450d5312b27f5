// The monsters the game sets against the players: data\mrec.dat, a flat
// file of 204-byte MonsterRecords without a header. The monster editor
// works on it record by record (MonsterFile); the game reads it.
//
// The hit and miss texts complete sentences that begin with the monster's
// name; the editor keeps name plus text within the limits below so that
// its one-line previews fit. MonsterReserved belongs to the game and is
// copied unchanged.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/typed_record_file.h"
#include "platform/record_bytes.h"

namespace kv {

// The lands where a monster lives, in their order in the record.
enum class MonsterLocation : std::uint8_t {
  Desert,
  Forest,
  Hills,
  Mountains,
  Plains,
  Scrubs,
  Undead,
  Water
};
inline constexpr std::size_t kMonsterLocationCount = 8;

// Longest MonsterName + HitText, and MonsterName + MissText, the editor allows.
inline constexpr std::size_t kMaxNameAndHitTextLength = 53;
inline constexpr std::size_t kMaxNameAndMissTextLength = 64;

class MonsterRecord : public RecordBytes<204> {
 public:
  using RecordBytes::RecordBytes;

  // Capacity 20.
  std::string MonsterName() const { return Text<0, 20>(); }
  void SetMonsterName(std::string_view name) { SetText<0, 20>(name); }
  // Words that follow the name when the monster hits; capacity 80.
  std::string HitText() const { return Text<21, 80>(); }
  void SetHitText(std::string_view text) { SetText<21, 80>(text); }
  // Words that follow the name when the monster misses; capacity 80.
  std::string MissText() const { return Text<102, 80>(); }
  void SetMissText(std::string_view text) { SetText<102, 80>(text); }
  std::uint8_t HitPercentage() const { return U8<183>(); }
  void SetHitPercentage(std::uint8_t value) { SetU8<183>(value); }
  std::uint8_t DamageModifier() const { return U8<184>(); }
  void SetDamageModifier(std::uint8_t value) { SetU8<184>(value); }
  std::uint8_t HitDiceMin() const { return U8<185>(); }
  void SetHitDiceMin(std::uint8_t value) { SetU8<185>(value); }
  // Not tied to HitDiceMin; the default monster has 0 here.
  std::uint8_t HitDiceMax() const { return U8<186>(); }
  void SetHitDiceMax(std::uint8_t value) { SetU8<186>(value); }
  std::uint8_t DamageMin() const { return U8<187>(); }
  void SetDamageMin(std::uint8_t value) { SetU8<187>(value); }
  std::uint8_t DamageMax() const { return U8<188>(); }
  void SetDamageMax(std::uint8_t value) { SetU8<188>(value); }
  std::uint8_t AttackCount() const { return U8<189>(); }
  void SetAttackCount(std::uint8_t value) { SetU8<189>(value); }
  std::uint16_t ExpPerHitDie() const { return U16<190>(); }
  void SetExpPerHitDie(std::uint16_t value) { SetU16<190>(value); }
  bool LivesIn(MonsterLocation location) const {
    return U8In<192, kMonsterLocationCount>(static_cast<std::size_t>(location)) != 0;
  }
  void SetLivesIn(MonsterLocation location, bool lives) {
    SetU8In<192, kMonsterLocationCount>(static_cast<std::size_t>(location), lives ? 1 : 0);
  }
  std::array<std::uint8_t, 4> MonsterReserved() const { return Raw<200, 4>(); }
  void SetMonsterReserved(const std::array<std::uint8_t, 4>& bytes) { SetRaw<200>(bytes); }
};
static_assert(sizeof(MonsterRecord) == 204);

// The monster file opened for record-by-record work.
using MonsterFile = TypedRecordFile<MonsterRecord>;

// The default monster, which the editor writes whenever it makes a new
// record: "Enemy", "hits for", "swings and misses", HitPercentage 40,
// DamageModifier 0, HitDiceMin 1, HitDiceMax 0, DamageMin 1, DamageMax 8,
// AttackCount 1, ExpPerHitDie 5, no locations, zero reserved bytes.
MonsterRecord DefaultMonster();

}  // namespace kv
