/*
 * Does the work of a shot in one call: Fire casts a ray along the forward axis and, on a hit,
 * turns the object itself into the bullet hole, pushes the body, spawns impacts, plays a sound and
 * deals damage. The steps read hit_ and direction_, so they may run only after a successful ray.
 * Afterwards the object is handed to the decal list or removed once its sound has ended.
 */
#include "gameplay/weapons/RaycastBullet.h"

#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "framework/DecalList.h"
#include "framework/FrameworkUtility.h"
#include "framework/LayerUtility.h"
#include "framework/TimeScaleControl.h"
#include "framework/TimerScheduler.h"
#include "gameplay/damage/DamageReceiver.h"

#include <algorithm>

namespace gameplay {

using engine::Vector3;
using framework::FrameworkUtility;
using framework::LayerUtility;

LANTERN_REGISTER(RaycastBullet) {
  LANTERN_FIELD(Range);
  LANTERN_FIELD(Force);
  LANTERN_FIELD(BulletDamage);
  LANTERN_FIELD(DamageMessage);
  LANTERN_FIELD(DamageReceiversOnly);
  LANTERN_FIELD(RandomImpactChance);
  LANTERN_FIELD(ImpactPrefab);
  LANTERN_FIELD(SecondImpactPrefab);
  LANTERN_FIELD(RandomImpactPrefab);
  LANTERN_FIELD(ThirdImpactPrefab);
  LANTERN_FIELD(ImpactSounds);
  LANTERN_FIELD(ImpactSoundPitch);
  LANTERN_FIELD(NoDecalLayers);
  LANTERN_FIELD(HitMask);
  LANTERN_CALLABLE(SetSource);
  LANTERN_CALLABLE(Fire);
  LANTERN_CALLABLE(RemoveWhenSilent);
}

// The bullet mask: the world and the player's trigger capsule.
RaycastBullet::RaycastBullet() : DamageMessage(DamageReceiver::kDamageMessage), HitMask(LayerUtility::HitMask) {}

void RaycastBullet::Awake() {
  audio_ = GetComponent<engine::AudioSource>();
  renderer_ = GetComponent<engine::Renderer>();
}

// On the first enable fired_ is still false, so the shot waits for Start, which leaves the emitter
// time to set source and scatter. A bullet enabled again later fires at once.
void RaycastBullet::OnEnable() {
  if (fired_) Fire();
}

void RaycastBullet::Start() { Fire(); }

void RaycastBullet::Fire() {
  fired_ = true;
  const Vector3 origin = transform()->position();
  // Kept because BecomeHole turns the object to face along the surface normal, while PushBody
  // needs the direction of flight.
  direction_ = transform()->forward();
  // A player's own bullets pass through the player's trigger capsule.
  if (source_ && source_->gameObject()->layer() == kPlayerTriggerLayer) HitMask = LayerUtility::LocalHitMask;
  if (!engine::Physics::Raycast(origin, direction_, hit_, Range, HitMask)) {
    FrameworkUtility::Destroy(gameObject());
    return;
  }
  // Must precede SpawnImpacts, which takes its position and rotation from the transform that this
  // call places on the surface.
  BecomeHole();
  PushBody();
  SpawnImpacts();
  PlayImpactSound();
  DealDamage();

  if (renderer_) {
    const int layer = hit_.collider()->gameObject()->layer();
    // No hole shows on these layers, but the object stays until its impact sound has finished.
    if (std::find(NoDecalLayers.begin(), NoDecalLayers.end(), layer) != NoDecalLayers.end()) {
      renderer_->SetEnabled(false);
      RemoveWhenSilent();
      return;
    }
    framework::DecalList::Add(gameObject());
    return;
  }
  framework::TimerScheduler::Schedule(
      kSilencePollSeconds, framework::TimerCallback::Bind<&RaycastBullet::RemoveWhenSilent>(this, "RemoveWhenSilent"));
}

void RaycastBullet::BecomeHole() {
  engine::Transform* own = transform();
  engine::Transform* target = hit_.transform();
  const Vector3 scale = own->localScale();
  own->SetParent(target);
  own->SetLocalPosition(target->InverseTransformPoint(hit_.point()));
  own->SetRotation(engine::Quaternion::LookRotation(hit_.normal()));
  if (target->lossyScale() == Vector3::one()) {
    own->Rotate(Vector3::forward(), static_cast<float>(engine::Random::Range(0, 360)));
  } else {
    // Under a scaled parent the hole would take on its scale: it keeps its own size instead.
    own->SetParent(nullptr);
    // Set while there is no parent, so it is the size in the world: 0.1 becomes a local 0.05 under
    // a parent scaled by 2.
    own->SetLocalScale(scale);
    own->SetParent(target);
  }
}

void RaycastBullet::PushBody() {
  engine::Rigidbody* body = hit_.collider()->attachedRigidbody();
  if (body == nullptr || body->isKinematic()) return;
  // Divided by the time scale below: frozen time gets no push rather than an endless one.
  const float timeScale = engine::Time::timeScale();
  if (timeScale <= 0) return;
  // Slow motion gets a larger force to make up for it: at time scale 0.5 a Force of 100 becomes
  // 200, before the division by FixedStepFactor.
  body->AddForceAtPosition(direction_ * Force / timeScale / framework::TimeScaleControl::FixedStepFactor(),
                           hit_.point());
}

void RaycastBullet::SpawnImpacts() {
  const Vector3 at = transform()->position();
  const engine::Quaternion facing = transform()->rotation();
  for (const engine::Ref<engine::GameObject>* prefab : {&ImpactPrefab, &SecondImpactPrefab, &ThirdImpactPrefab})
    if (*prefab) FrameworkUtility::Instantiate(prefab->get(), at, facing);
  if (RandomImpactPrefab && engine::Random::value() < RandomImpactChance)
    FrameworkUtility::Instantiate(RandomImpactPrefab.get(), at, facing);
}

void RaycastBullet::PlayImpactSound() {
  if (!audio_ || ImpactSounds.empty()) return;
  audio_->SetPitch(engine::Random::Range(ImpactSoundPitch.x, ImpactSoundPitch.y) * engine::Time::timeScale());
  audio_->SetClip(ImpactSounds[engine::Random::Range(0, static_cast<int>(ImpactSounds.size()))].get());
  audio_->Stop();
  audio_->Play();
}

void RaycastBullet::DealDamage() {
  DamageReceiver* receiver = DamageReceiver::GetForCollider(hit_.collider());
  // The damage record names the shooter, so it needs source_. Without a source, even a target with
  // a receiver gets the plain message instead, unless DamageReceiversOnly is set.
  if (receiver != nullptr && source_) {
    receiver->Damage(DamageRecord(BulletDamage, source_.get(), source_.get(), DamageRecord::kBullet));
  } else if (!DamageReceiversOnly) {
    hit_.collider()->gameObject()->SendMessage(DamageMessage, BulletDamage,
                                               engine::SendMessageOptions::DontRequireReceiver);
  }
}

// Checks again every kSilencePollSeconds while the sound plays, since destroying the object
// earlier would cut it off.
void RaycastBullet::RemoveWhenSilent() {
  if (audio_ && audio_->isPlaying()) {
    framework::TimerScheduler::Schedule(
        kSilencePollSeconds, framework::TimerCallback::Bind<&RaycastBullet::RemoveWhenSilent>(this, "RemoveWhenSilent"));
    return;
  }
  // Fire may have hidden the hole; showing it again keeps an object that is reused from staying
  // invisible.
  if (renderer_) renderer_->SetEnabled(true);
  FrameworkUtility::Destroy(gameObject());
}

}  // namespace gameplay
