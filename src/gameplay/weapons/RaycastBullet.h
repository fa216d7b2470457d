#pragma once
// The projectile of a firearm. It never flies: on its first frame it casts one ray along its own
// forward direction and, on a hit, becomes the bullet hole there — it pushes a loose body, spawns
// the impact effects, plays an impact sound and hands a bullet damage record to the hit object's
// receiver. The hole is then kept by the decal list, or removed once its sound has ended. A copy
// taken again from the object pool fires as soon as it is enabled.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Renderer.h"

#include <string>
#include <vector>

namespace gameplay {

class RaycastBullet : public engine::Behaviour {
  LANTERN_OBJECT(RaycastBullet, engine::Behaviour)

  static constexpr float kSilencePollSeconds = 1.0f;
  static constexpr int kPlayerTriggerLayer = 30;  // a shooter on it shoots past its own layer

  RaycastBullet();

  // Settings.
  float Range = 100;
  float Force = 100;  // push given to a hit loose body
  float BulletDamage = 1;
  std::string DamageMessage;       // sent when no receiver takes the hit
  bool DamageReceiversOnly = true;  // set: the message is never sent
  float RandomImpactChance = 0.5f;
  engine::Ref<engine::GameObject> ImpactPrefab;
  engine::Ref<engine::GameObject> SecondImpactPrefab;
  engine::Ref<engine::GameObject> RandomImpactPrefab;
  engine::Ref<engine::GameObject> ThirdImpactPrefab;
  std::vector<engine::Ref<engine::AudioClip>> ImpactSounds;
  engine::Vector2 ImpactSoundPitch{1, 1.5f};  // times the time scale
  std::vector<int> NoDecalLayers;              // hits on these show no hole
  engine::LayerMask HitMask;

  void Awake() override;
  void OnEnable() override;
  void Start() override;

  // Who fired: a hit on a receiver is credited to it.
  void SetSource(engine::Transform* source) { source_ = source; }
  engine::Transform* Source() const { return source_.get(); }

  void Fire();
  // Waits until the impact sound has ended, then removes the bullet with its renderer on again.
  void RemoveWhenSilent();

  const engine::RaycastHit& LastHit() const { return hit_; }

 private:
  void BecomeHole();
  void PushBody();
  void SpawnImpacts();
  void PlayImpactSound();
  void DealDamage();

  engine::Ref<engine::Transform> source_;
  engine::Ref<engine::AudioSource> audio_;
  engine::Ref<engine::Renderer> renderer_;
  engine::RaycastHit hit_;
  engine::Vector3 direction_;
  bool fired_ = false;
};

}  // namespace gameplay
