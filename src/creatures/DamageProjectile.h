#pragma once
// The projectile that creatures and the projectile launcher fire. It flies on its own Rigidbody
// with gravity off. Its first hit on its target (the player) or on a family creature hands over
// its damage by message and removes it; on scenery it leaves one scorch decal, one impact effect
// and one impact sound, and removes itself once those are done or handed over. It never lives
// longer than `lifetime`.

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"

#include <string>

namespace engine {
class AudioSource;
}

namespace creatures {

class DamageProjectile : public engine::Behaviour {
  LANTERN_OBJECT(DamageProjectile, engine::Behaviour)

  static constexpr const char* kCreatureDamageMessage = "ApplyDamage";
  static constexpr const char* kDecalContainerName = "Projectile Decals";
  static constexpr const char* kDecalName = "Projectile Decal";
  static constexpr const char* kDecalShader = "Transparent/Diffuse";
  // Quiet on purpose: the impact is a faint thud under the effect.
  static constexpr float kImpactVolume = 0.01f;

  float impactLinger = 2.0f;
  float damage = 0;
  std::string playerDamageMessage;
  bool decalPlaced = false;
  float decalLifetime = 10.0f;
  bool finished = false;
  float lifetime = 2.5f;
  engine::Ref<engine::GameObject> impactEffect;
  bool impactEffectSpawned = false;
  bool impactSoundPlayed = false;
  engine::Ref<engine::GameObject> target;
  engine::Ref<engine::Texture> decalTexture;
  engine::Ref<engine::GameObject> impactEffectPrefab;
  engine::Ref<engine::AudioClip> impactSound;

  // Whether the object carries one of the creature family's behaviours, which take ApplyDamage.
  static bool IsFamilyCreature(const engine::GameObject* object);

  void Start() override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnDestroy() override;

 private:
  void StrikeScenery(const engine::Collision& collision);
  void PlaceDecal(const engine::Collision& collision);
  void GatherDecal();
  void CleanUpImpactEffect();

  engine::Ref<engine::AudioSource> source_;
  // The placed decal until it has been put under the container.
  engine::Ref<engine::GameObject> decal_;
};

}  // namespace creatures
