#pragma once
// One hit, made by whatever deals it and handed to a DamageReceiver: how much health it takes,
// who dealt it directly, who caused it, and what kind of hit it was. Made per hit, never kept; it
// travels in hub messages as an engine::Value.

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace gameplay {

struct DamageRecord {
  // What caused the damage.
  static constexpr int kPlain = 0;       // an amount without source
  static constexpr int kKillVolume = 1;  // contact with a kill volume
  static constexpr int kFall = 2;
  static constexpr int kImpact = 3;      // a hard collision
  static constexpr int kBullet = 4;
  static constexpr int kArea = 5;        // an explosion

  DamageRecord() = default;
  explicit DamageRecord(float damage) : Damage(damage) {}
  // The direct source caused it too.
  DamageRecord(float damage, engine::Transform* source, int kind)
      : Damage(damage), Source(source), Originator(source), Kind(kind) {}
  DamageRecord(float damage, engine::Transform* source, engine::Transform* originator, int kind)
      : Damage(damage), Source(source), Originator(originator), Kind(kind) {}

  float Damage = 0;  // negative heals
  engine::Ref<engine::Transform> Source;      // a bullet, a kill volume, the hurt object itself
  engine::Ref<engine::Transform> Originator;  // the shooter of a bullet; may be Source
  int Kind = kPlain;
};

}  // namespace gameplay
