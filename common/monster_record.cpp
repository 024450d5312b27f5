// The default monster.
#include "common/monster_record.h"

namespace kv {

MonsterRecord DefaultMonster() {
  // Locations and reserved bytes are not set below; they stay zero because a new record starts
  // from zero bytes. HitDiceMax 0 is deliberate.
  MonsterRecord monster;
  monster.SetMonsterName("Enemy");
  monster.SetHitText("hits for");
  monster.SetMissText("swings and misses");
  monster.SetHitPercentage(40);
  monster.SetDamageModifier(0);
  monster.SetHitDiceMin(1);
  monster.SetHitDiceMax(0);
  monster.SetDamageMin(1);
  monster.SetDamageMax(8);
  monster.SetAttackCount(1);
  monster.SetExpPerHitDie(5);
  return monster;
}

}  // namespace kv
