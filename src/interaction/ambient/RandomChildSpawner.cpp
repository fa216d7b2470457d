/*
 * A timer in Update releases one copy whenever it exceeds the interval that Start derived. Each
 * release picks a prefab, a position and a turn, and stores them in fields before the copy is
 * made. The timer and the count change only after the copy succeeds.
 */
#include "interaction/ambient/RandomChildSpawner.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"

#include <algorithm>
#include <cmath>

namespace interaction {

using engine::Random;
using engine::Vector3;

// The defaults give 1 / 3 s. An amount of 0 with a positive duration gives infinity in IEEE
// arithmetic, so the timer never passes it and nothing spawns.
void RandomChildSpawner::Start() { interval = duration / static_cast<float>(amount); }

std::size_t RandomChildSpawner::PickIndex(float r, std::size_t length) {
  const auto picked = static_cast<std::size_t>(std::floor(r * static_cast<float>(length)));
  // Testing for zero first keeps `length - 1` from wrapping to a huge value. For length 3, 0.5
  // picks 1, and 1.0 gives 3, cut to 2.
  return length == 0 ? 0 : std::min(picked, length - 1);
}

void RandomChildSpawner::Update() {
  timer += engine::Time::deltaTime();
  if (timer <= interval || count > amount) return;
  const std::size_t index = PickIndex(Random::value(), prefabs.size());
  pickedIndex = static_cast<float>(index);
  const Vector3 origin = transform()->position();
  // Position ranges are full widths, so 4 means up to 2 either way; the turn ranges below are half
  // widths, so 180 means up to 180 either way.
  spawnPosition.x = origin.x + Random::value() * positionRange.x - positionRange.x * 0.5f;
  spawnPosition.y = origin.y + Random::value() * positionRange.y - positionRange.y * 0.5f;
  spawnPosition.z = origin.z + Random::value() * positionRange.z - positionRange.z * 0.5f;
  // With `sameRotation` the turn drawn for the first copy is reused for the later ones.
  if (!sameRotation || !rotationPicked) {
    const engine::Quaternion q = transform()->rotation();
    spawnTurn.x = q.x + Random::value() * rotationRange.x * 2 - rotationRange.x;
    spawnTurn.y = q.y + Random::value() * rotationRange.y * 2 - rotationRange.y;
    spawnTurn.z = q.z + Random::value() * rotationRange.z * 2 - rotationRange.z;
    rotationPicked = true;
  }
  // An empty list fails here with the index error, as a missing prefab must.
  engine::GameObject* copy =
      engine::Object::Instantiate(&*prefabs.at(index), spawnPosition, transform()->rotation());
  copy->transform()->Rotate(spawnTurn, engine::Space::Self);
  if (!unparented) copy->transform()->SetParent(transform());
  // Subtracting keeps the excess: at an interval of 0.25, a timer of 0.6 leaves 0.35, enough for
  // another copy on the next frame.
  timer -= interval;
  count += 1;
}

LANTERN_REGISTER(RandomChildSpawner) {
  LANTERN_FIELD(prefabs);
  LANTERN_FIELD(pickedIndex);
  LANTERN_FIELD(amount);
  LANTERN_FIELD(duration);
  LANTERN_FIELD(positionRange);
  LANTERN_FIELD(rotationRange);
  LANTERN_FIELD(sameRotation);
  LANTERN_FIELD(rotationPicked);
  LANTERN_FIELD(unparented);
  LANTERN_FIELD(spawnPosition);
  LANTERN_FIELD(spawnTurn);
  LANTERN_FIELD(timer);
  LANTERN_FIELD(count);
  LANTERN_FIELD(interval);
}

}  // namespace interaction
