/*
 * Small components that share no state with one another. Some do their whole work in Start; others
 * note a starting value or reference there and act on it every frame. DelayedShow and
 * BlinkingObject leave their timing to the engine, through Invoke and a coroutine.
 */
#include "interaction/scenery/SceneHelpers.h"

#include "engine/core/GameObject.h"
#include "engine/animation/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "progress/saved/GameTags.h"

#include <cmath>

namespace interaction {

using engine::Random;
using engine::Time;
using engine::Vector3;

void TimedSelfDestruct::Update() {
  // Counts on from the registered value: with a lifetime of 5.1 and `elapsed` preset to 2, about
  // 3.1 seconds remain.
  elapsed += Time::deltaTime();
  if (elapsed > lifetime) engine::Object::Destroy(gameObject());
}

void AnimationStateSpeed::Start() {
  auto* animation = GetComponent<engine::Animation>();
  if (animation == nullptr) return;
  if (auto* state = animation->GetState(stateName)) state->SetSpeed(speed);
}

void PlayerTagSetter::Start() {
  gameObject()->SetLayer(kPlayerLayer);
  engine::Transform* own = transform();
  for (int i = 0; i < own->childCount(); ++i) {
    engine::GameObject* child = own->GetChild(i)->gameObject();
    child->SetLayer(kPlayerLayer);
    child->SetTag(progress::GameTags::kPlayer);
  }
}

void FloatingMotion::Start() { cached_ = transform(); }

void FloatingMotion::Update() {
  elapsed_ += Time::deltaTime();
  // The cosine starts at 1, so the swing begins at +amplitude. A full swing takes 2 * pi * period
  // seconds, about 6.28 for a period of 1; the period must not be 0.
  cached_->SetLocalPosition({0, 0, std::cos(elapsed_ / period) * amplitude});
}

void DelayedShow::Hide() {
  if (target) target->SetActive(false);
}

void DelayedShow::Show() {
  if (target) target->SetActive(true);
}

// Scheduled by name, which is how Cancel finds the pending call.
void DelayedShow::ShowLater() { Invoke(kShowMethod, showDelay); }

// Drops the pending Show before hiding, or it would bring the target back later. Hide alone leaves
// a pending Show in place.
void DelayedShow::Cancel() {
  CancelInvoke(kShowMethod);
  Hide();
}

void BlinkingObject::Start() { StartCoroutine(Blink()); }

// One round waits, shows the target, waits again, plays a clip, lingers and hides. With the
// default values the target is visible for about 0.3 to 2.1 seconds of each round. A missing
// target, source or clip skips its own step while the timing runs on.
engine::Coroutine BlinkingObject::Blink() {
  for (;;) {
    co_await engine::WaitForSeconds(Random::Range(minPause, maxPause));
    if (target) target->SetActive(true);
    co_await engine::WaitForSeconds(Random::Range(0.25f, 2.0f));
    auto* source = GetComponent<engine::AudioSource>();
    if (!clips.empty() && source != nullptr)
      source->PlayOneShot(clips[Random::Range(0, static_cast<int>(clips.size()))].get());
    co_await engine::WaitForSeconds(Random::Range(minShowAfterSound, maxShowAfterSound));
    if (target) target->SetActive(false);
  }
}

void RotationKeeper::Start() { rotation_ = transform()->rotation(); }

// Written again every frame, because a turning parent would otherwise carry the object's world
// rotation with it.
void RotationKeeper::Update() { transform()->SetRotation(rotation_); }

void GroundFollower::Start() { startPosition = transform()->position(); }

void GroundFollower::Update() {
  engine::RaycastHit hit;
  // The ray leaves from the stored start point, not from the current position, so the object
  // cannot drift away from it. Without ground below, the object stays where it is, even if it has
  // an anchor.
  if (!engine::Physics::Raycast(startPosition, Vector3::down(), hit)) return;
  // The anchor replaces only the base point; the direction of the offset still comes from the
  // ground that was hit. On flat ground at height 2 an offset of 1 puts the object at height 3.
  const Vector3 base = anchor ? anchor->transform()->position() : hit.point();
  transform()->SetPosition(base + hit.normal() * heightOffset);
}

void ReflectionProbeFollower::Start() {
  probe_ = GetComponent<engine::ReflectionProbe>();
  // Looked up once, so a main camera that changes later is not followed.
  if (engine::Camera* camera = engine::Camera::main()) camera_ = camera->transform();
}

void ReflectionProbeFollower::Update() {
  if (!probe_ || !camera_) return;
  const Vector3 eye = camera_->position();
  // An eye at (3, 1.7, 5) puts the probe at (3, -1.7, 5). The move comes before the capture, so
  // the picture is taken from the new place.
  probe_->transform()->SetPosition({eye.x, -eye.y, eye.z});
  probe_->RenderProbe();
}

void ParentColliderScaler::Start() {
  // Starts at the parent, so a collider on the object itself does not count, and the nearest one
  // above wins. If there is none, the scale is left alone.
  for (engine::Transform* t = transform()->parent(); t != nullptr; t = t->parent()) {
    if (auto* found = t->GetComponent<engine::Collider>()) {
      collider_ = found;
      transform()->SetLocalScale(found->bounds().size());
      return;
    }
  }
}

void OrbitSpinner::Update() {
  if (!center) return;
  // Scaled by frame time, so a full turn takes 18 seconds at any frame rate.
  transform()->RotateAround(center->position(), Vector3::up(), kDegreesPerSecond * Time::deltaTime());
}

LANTERN_REGISTER(TimedSelfDestruct) {
  LANTERN_FIELD(lifetime);
  LANTERN_FIELD(elapsed);
}

LANTERN_REGISTER(AnimationStateSpeed) {
  LANTERN_FIELD(speed);
  LANTERN_FIELD(stateName);
}

LANTERN_REGISTER(PlayerTagSetter) {}

LANTERN_REGISTER(FloatingMotion) {
  LANTERN_FIELD(period);
  LANTERN_FIELD(amplitude);
}

LANTERN_REGISTER(DelayedShow) {
  LANTERN_FIELD(target);
  LANTERN_FIELD(showDelay);
  LANTERN_CALLABLE(Hide);
  LANTERN_CALLABLE(Show);
  LANTERN_CALLABLE(ShowLater);
  LANTERN_CALLABLE(Cancel);
}

LANTERN_REGISTER(BlinkingObject) {
  LANTERN_FIELD(minPause);
  LANTERN_FIELD(maxPause);
  LANTERN_FIELD(minShowAfterSound);
  LANTERN_FIELD(maxShowAfterSound);
  LANTERN_FIELD(target);
  LANTERN_FIELD(clips);
}

LANTERN_REGISTER(RotationKeeper) {}

LANTERN_REGISTER(GroundFollower) {
  LANTERN_FIELD(heightOffset);
  LANTERN_FIELD(anchor);
  LANTERN_FIELD(startPosition);
}

LANTERN_REGISTER(ReflectionProbeFollower) {}

LANTERN_REGISTER(ParentColliderScaler) {}

LANTERN_REGISTER(OrbitSpinner) { LANTERN_FIELD(center); }

}  // namespace interaction
