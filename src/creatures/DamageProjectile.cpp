/*
 * Turns a collision into either a damage message or marks on scenery, then winds the projectile
 * down over later frames. OnCollisionEnter decides which: a damage hit ends there, while
 * StrikeScenery starts sound, decal and effect and records each in a flag. Update then moves a
 * fresh decal under the shared container, waits for the effect and, once `finished` is set,
 * destroys the object when its sound has ended. The delayed destruction set in Start runs beside
 * all this and can cut it short.
 */
#include "creatures/DamageProjectile.h"

#include "creatures/FollowerCreatureAI.h"
#include "creatures/PassiveCreatureAI.h"
#include "creatures/RangedCreatureAI.h"
#include "creatures/RoamingCreatureAI.h"
#include "creatures/RoamingTurningCreatureAI.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Primitives.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleAnimator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

namespace creatures {

LANTERN_REGISTER(DamageProjectile) {
  LANTERN_FIELD(impactLinger);
  LANTERN_FIELD(damage);
  LANTERN_FIELD(playerDamageMessage);
  LANTERN_FIELD(decalPlaced);
  LANTERN_FIELD(decalLifetime);
  LANTERN_FIELD(finished);
  LANTERN_FIELD(lifetime);
  LANTERN_FIELD(impactEffect);
  LANTERN_FIELD(impactEffectSpawned);
  LANTERN_FIELD(impactSoundPlayed);
  LANTERN_FIELD(target);
  LANTERN_FIELD(decalTexture);
  LANTERN_FIELD(impactEffectPrefab);
  LANTERN_FIELD(impactSound);
  LANTERN_FIELD(source_, Private);
  LANTERN_FIELD(decal_, Private);
}

// A new creature behaviour has to be added to this list, or projectiles will treat its owner as
// scenery and leave a decal on it instead of sending damage. Null gives false.
bool DamageProjectile::IsFamilyCreature(const engine::GameObject* object) {
  return object != nullptr && (object->GetComponent<RoamingCreatureAI>() != nullptr ||
                               object->GetComponent<RoamingTurningCreatureAI>() != nullptr ||
                               object->GetComponent<PassiveCreatureAI>() != nullptr ||
                               object->GetComponent<FollowerCreatureAI>() != nullptr ||
                               object->GetComponent<RangedCreatureAI>() != nullptr);
}

void DamageProjectile::Start() {
  // Without an impact sound no source is added, so `source_` stays null and the later steps test
  // it before use.
  if (impactSound) {
    source_ = gameObject()->AddComponent<engine::AudioSource>();
    source_->SetPlayOnAwake(false);
    source_->SetLoop(false);
  }
  // The countdown starts here, not at the impact. With the default 2.5 seconds, a hit at 2.0
  // leaves half a second for sound and effect before OnDestroy runs.
  Destroy(gameObject(), lifetime);
}

void DamageProjectile::OnCollisionEnter(const engine::Collision& collision) {
  engine::GameObject* struck = collision.gameObject();
  if (struck == nullptr) return;
  // Tested before the family check, so a target that is itself a family creature gets
  // `playerDamageMessage` alone and is not damaged twice.
  if (target && struck == target.get()) {
    struck->SendMessage(playerDamageMessage, engine::Value(damage), engine::SendMessageOptions::DontRequireReceiver);
    Destroy(gameObject());
    return;
  }
  if (IsFamilyCreature(struck)) {
    struck->SendMessage(kCreatureDamageMessage, engine::Value(damage), engine::SendMessageOptions::DontRequireReceiver);
    Destroy(gameObject());
    return;
  }
  // Comes after both damage checks, so a trigger collider on the target or on a creature still
  // counts as a hit. Other triggers and fellow projectiles are passed over without a mark.
  if ((collision.collider() != nullptr && collision.collider()->isTrigger()) ||
      struck->GetComponent<DamageProjectile>() != nullptr)
    return;
  StrikeScenery(collision);
}

void DamageProjectile::StrikeScenery(const engine::Collision& collision) {
  if (impactSound && !impactSoundPlayed && source_ && source_->enabled()) {
    impactSoundPlayed = true;
    source_->SetClip(impactSound.get());
    source_->SetVolume(kImpactVolume);
    source_->Play();
  }
  if (decalTexture && !decalPlaced) PlaceDecal(collision);
  // With an effect, `finished` waits for CleanUpImpactEffect. With no prefab, or on a later hit
  // after the effect was spawned, there is nothing more to start and the projectile may end.
  if (impactEffectPrefab && !impactEffectSpawned) {
    impactEffectSpawned = true;
    const engine::Collider* own = collision.contactCount() > 0 ? collision.GetContact(0).thisCollider.get() : nullptr;
    const engine::Vector3 at = own != nullptr ? own->ClosestPointOnBounds(transform()->position()) : transform()->position();
    impactEffect = Instantiate(impactEffectPrefab.get(), at, engine::Quaternion::identity());
  } else {
    finished = true;
  }
}

void DamageProjectile::PlaceDecal(const engine::Collision& collision) {
  // Leaves before `decalPlaced` is set, so a collision without contacts does not use up the one
  // decal.
  if (collision.contactCount() == 0) return;
  decalPlaced = true;
  const engine::ContactPoint& contact = collision.GetContact(0);
  const engine::Collider* own = contact.thisCollider.get();
  const engine::Vector3 at = own != nullptr ? own->ClosestPointOnBounds(transform()->position()) : contact.point;
  // The template is kept by reference and dropped at once: a scene's own plane bears the same
  // default name and must never be mistaken for it.
  engine::GameObject* primitive = engine::CreatePrimitive(engine::PrimitiveType::Plane);
  // Turns the plane's up axis onto the surface normal, so that the decal lies flat on floor, wall
  // or slope alike.
  engine::GameObject* copy =
      Instantiate(primitive, at, engine::Quaternion::FromToRotation(engine::Vector3::up(), contact.normal));
  DestroyImmediate(primitive);
  copy->transform()->SetLocalScale(engine::Vector3(0.01f, 1, 0.01f));
  // The decal is only a picture; with its collider on, later objects would bump into it.
  if (auto* collider = copy->GetComponent<engine::Collider>()) collider->SetEnabled(false);
  if (auto* renderer = copy->GetComponent<engine::Renderer>()) {
    engine::Shader* shader = engine::Shader::Find(kDecalShader);
    engine::Material* material = renderer->material();
    if (material == nullptr) {
      material = new engine::Material(shader);
      renderer->SetMaterial(material);
    }
    material->SetShader(shader);
    material->SetMainTexture(decalTexture.get());
    material->SetColor(engine::Color(1, 1, 1, 1));
  }
  Destroy(copy, decalLifetime);
  decal_ = copy;
}

// The container is found by name, so projectiles share one and the first to update creates it.
// Clearing `decal_` makes the move happen once; the decal's own delayed destruction still holds.
void DamageProjectile::GatherDecal() {
  engine::GameObject* container = engine::GameObject::Find(kDecalContainerName);
  if (container == nullptr) container = new engine::GameObject(kDecalContainerName);
  if (!decal_) return;
  decal_->SetName(kDecalName);
  decal_->transform()->SetParent(container->transform());
  decal_ = nullptr;
}

void DamageProjectile::CleanUpImpactEffect() {
  if (!impactEffectPrefab || !impactEffect) return;
  if (auto* system = impactEffect->GetComponent<engine::ParticleSystem>()) {
    // Looping is turned off so that the particles can die out; until they have, each Update comes
    // back here and returns at the next test.
    for (engine::ParticleSystem* s : impactEffect->GetComponentsInChildren<engine::ParticleSystem>(true)) s->SetLoop(false);
    // Done only once the effect is gone: the projectile is what removes a particle effect.
    if (system->IsAlive()) return;
    DestroyImmediate(impactEffect.get());
  } else {
    if (auto* animator = impactEffect->GetComponent<engine::ParticleAnimator>()) animator->SetAutodestruct(true);
    Destroy(impactEffect.get(), impactLinger);
    // Handed over: the delayed destruction (or the animator) removes it from here on.
    impactEffect = nullptr;
  }
  finished = true;
}

// Effects without a particle system are not touched here, as CleanUpImpactEffect has already given
// them their own delayed destruction.
void DamageProjectile::OnDestroy() {
  // Cut short by its lifetime, it takes a particle effect it still owns along.
  if (impactEffect && impactEffect->GetComponent<engine::ParticleSystem>() != nullptr) Destroy(impactEffect.get());
}

void DamageProjectile::Update() {
  GatherDecal();
  CleanUpImpactEffect();
  if (!finished) return;
  if (source_ && source_->isPlaying()) {
    // The source sits on this object, so destroying it now would cut the sound. It is hidden and
    // made unable to hit until playback ends.
    if (auto* collider = GetComponent<engine::Collider>()) collider->SetEnabled(false);
    if (auto* renderer = GetComponent<engine::Renderer>()) renderer->SetEnabled(false);
  } else {
    Destroy(gameObject());
  }
}

}  // namespace creatures
