#pragma once
// Spawns copies of randomly chosen prefabs around itself, one every `duration` / `amount` seconds
// at most once a frame, each at a random offset and turn. Copies are made while `count` runs from
// 0 to `amount`, so `amount` + 1 copies are made in all.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <cstddef>
#include <vector>

namespace interaction {

class RandomChildSpawner : public engine::Behaviour {
  LANTERN_OBJECT(RandomChildSpawner, engine::Behaviour)

  std::vector<engine::Ref<engine::GameObject>> prefabs;
  float pickedIndex = 0;
  int amount = 3;
  float duration = 1.0f;
  engine::Vector3 positionRange;
  engine::Vector3 rotationRange{0, 180, 0};
  bool sameRotation = false;
  bool rotationPicked = false;
  bool unparented = true;
  engine::Vector3 spawnPosition;
  engine::Vector3 spawnTurn;
  float timer = 0;
  int count = 0;
  float interval = 0;

  void Start() override;
  void Update() override;

  // The place picked by a random value in 0..1 (both ends included) from a list of `length`: kept
  // below the length, since the value can be exactly 1.
  static std::size_t PickIndex(float r, std::size_t length);
};

}  // namespace interaction
