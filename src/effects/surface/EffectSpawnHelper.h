#pragma once
// Sits on an object that wants hit visuals of its own: the movers and the ground beam hand it the
// collision, and it places a decal (under the hit renderer or its own) and an attached effect.
// Successive decals get rising render queues, 3001 … 4001 and round again, so later ones draw over
// earlier ones.

#include "effects/config/EffectCollisionInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"

namespace effects {

class EffectSpawnHelper : public engine::Behaviour {
  LANTERN_OBJECT(EffectSpawnHelper, engine::Behaviour)

 public:
  static constexpr int kFirstQueue = 3001;
  static constexpr int kLastQueueBeforeWrap = 4000;
  // A decal under the object's own renderer draws this much below the impact decals.
  static constexpr int kOwnDecalQueueShift = 1000;

  engine::Ref<engine::GameObject> decalPrefab;
  engine::Ref<engine::GameObject> attachedPrefab;
  bool attachOnly = false;
  float scaleFactor = 0.89f;
  bool decalOnOwnRenderer = false;
  engine::Vector3 decalRotation;
  int renderQueue = kFirstQueue;

  void SpawnAt(const EffectCollisionInfo& info);

 private:
  void PlaceDecalOnOwnRenderer(const engine::Vector3& hitPoint);
};

}  // namespace effects
