#pragma once
// Fills a place with copies of one prefab (typically crawling creatures) at random moments: each
// frame a draw of 1 in `spawnChance` - 1 makes a copy at the spawn point, until `maxCount` copies
// have been made, whatever becomes of them.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace creatures {

class RandomSpawner : public engine::Behaviour {
  LANTERN_OBJECT(RandomSpawner, engine::Behaviour)

  int spawnedCount = 0;
  engine::Ref<engine::GameObject> prefab;
  engine::Ref<engine::GameObject> spawnPoint;
  int maxCount = 200;
  // A copy is made in a frame when Random.Range(1, spawnChance) gives 1.
  int spawnChance = 20;

  void Update() override;
};

}  // namespace creatures
