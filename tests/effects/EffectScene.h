#pragma once
// The fixture of the effect tests: a clean world stepped at 0.05 s a frame (whole frames land on
// the delays that the effects use), with a wall and a target to fly at.

#include "effects/config/ProjectileEffectConfig.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "support/EngineTest.h"

#include <string>
#include <vector>

namespace effects_test {

class EffectTest : public lantern_test::EngineTest {
 protected:
  static constexpr float kFrame = 0.05f;

  void SetUp() override;

  // Runs whole frames for about that many seconds.
  static void Run(float seconds);

  // A 1 x 1 x 1 cube (collider and renderer) at `at`, scaled by `size`.
  static engine::GameObject* Box(const std::string& name, const engine::Vector3& at,
                                 const engine::Vector3& size = engine::Vector3::one());
  static engine::GameObject* Child(const std::string& name, engine::GameObject* parent);
  // An effect root with its config at `at`.
  static effects::ProjectileEffectConfig* Effect(const std::string& name, const engine::Vector3& at = engine::Vector3::zero());
  // An effect prefab kept as an asset: a root with a config, for Instantiate.
  static engine::GameObject* Prefab(const std::string& name);

  // Writes each report of the config to reports_: the name of the object hit, or "empty".
  void Listen(effects::ProjectileEffectConfig* config);
  std::vector<std::string> reports_;
};

}  // namespace effects_test
