#pragma once
// Puts a falling demonstration object back where it started once it is more than 10 units behind
// the main camera along z; its velocity is left alone.

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace lod {

class LodDemoRespawn : public engine::Behaviour {
  LANTERN_OBJECT(LodDemoRespawn, engine::Behaviour)

  static constexpr float kDistanceBehind = 10;

  engine::Vector3 startPosition;

  void Start() override;
  void Update() override;
};

}  // namespace lod
