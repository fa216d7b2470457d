#pragma once
// A simple player-side weapon for trying the creatures out: while the player lives, a press of the
// first mouse button (or the first touch) fires a damage projectile from the launcher's transform.

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"

namespace creatures {

class ProjectileLauncher : public engine::Behaviour {
  LANTERN_OBJECT(ProjectileLauncher, engine::Behaviour)

  static constexpr const char* kPlayerTag = "Player";

  engine::Ref<engine::GameObject> projectilePrefab;
  float speed = 15;
  float damage = 10;
  float decalLifetime = 10;
  float impactLinger = 3;
  engine::Ref<engine::GameObject> player;
  // The player's health, copied each frame.
  float playerHealth = 0;
  engine::Ref<engine::GameObject> impactEffectPrefab;
  engine::Ref<engine::Texture> decalTexture;
  engine::Ref<engine::AudioClip> impactSound;

  void Start() override;
  void Update() override;

 private:
  void Fire();
};

}  // namespace creatures
