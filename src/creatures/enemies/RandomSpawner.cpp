/*
 * Makes one random draw per frame and, on a win below the limit, places an unrotated copy of the
 * prefab at the spawn point.
 */
#include "creatures/enemies/RandomSpawner.h"

#include "engine/core/Object.h"
#include "engine/math/Random.h"

namespace creatures {

void RandomSpawner::Update() {
  // A spawnChance of 20 draws 1 to 19, which gives about three copies a second at 60 frames per
  // second.
  if (engine::Random::Range(1, spawnChance) != 1 || spawnedCount >= maxCount) return;
  engine::Object::Instantiate(prefab.get(), spawnPoint->transform()->position(), engine::Quaternion::identity());
  ++spawnedCount;
}

LANTERN_REGISTER(RandomSpawner) {
  LANTERN_FIELD(spawnedCount);
  LANTERN_FIELD(prefab);
  LANTERN_FIELD(spawnPoint);
  LANTERN_FIELD(maxCount);
  LANTERN_FIELD(spawnChance);
}

}  // namespace creatures
