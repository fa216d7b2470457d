/*
 * Runs a pickup through a cycle held together by Taken. Start caches the components and notes the
 * resting place and size; OnTriggerEnter offers the item and, on success, hides the renderer and
 * sets Taken; Update then waits for the sound to end and calls Remove, which destroys the object
 * or deactivates it and schedules Respawn, where Taken is cleared. Pickups without a rigid body
 * are moved by Animate, while those with one are left to physics and frozen once they come to
 * rest.
 */
#include "gameplay/items/WorldPickup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "framework/FirstPersonEventHub.h"
#include "framework/FrameworkUtility.h"
#include "framework/TimerScheduler.h"

#include <algorithm>
#include <cmath>

namespace gameplay {

LANTERN_REGISTER(WorldPickup) {
  LANTERN_FIELD(ItemName);
  LANTERN_FIELD(AllowedTags);
  LANTERN_FIELD(GiveText);
  LANTERN_FIELD(FailText);
  LANTERN_FIELD(FaceCamera);
  LANTERN_FIELD(Spin);
  LANTERN_FIELD(BobAmount);
  LANTERN_FIELD(BobFrequency);
  LANTERN_FIELD(BobPhase);
  LANTERN_FIELD(LaunchImpulse);
  LANTERN_FIELD(LaunchTorque);
  LANTERN_FIELD(RespawnDelay);
  LANTERN_FIELD(RegrowTime);
  LANTERN_FIELD(RemoveAfter);
  LANTERN_FIELD(GiveSound);
  LANTERN_FIELD(FailSound);
  LANTERN_FIELD(ReappearSound);
  LANTERN_FIELD(GivePitchByTimeScale);
  LANTERN_FIELD(FailPitchByTimeScale);
  LANTERN_FIELD(RespawnPitchByTimeScale);
  LANTERN_CALLABLE(Remove);
  LANTERN_CALLABLE(Respawn);
}

namespace {

engine::Transform* MainCameraTransform() {
  engine::Camera* camera = engine::Camera::main();
  return camera != nullptr ? camera->transform() : nullptr;
}

}  // namespace

float WorldPickup::PitchFor(bool byTimeScale) { return byTimeScale ? engine::Time::timeScale() : 1.0f; }

void WorldPickup::ShowOnHud(framework::PlayerEventHub* recipient, const std::string& text) {
  if (auto* firstPerson = dynamic_cast<framework::FirstPersonEventHub*>(recipient))
    firstPerson->HudText->Send(engine::Value(text));
}

void WorldPickup::DrawPhase() { BobPhase = engine::Random::value(); }

void WorldPickup::Start() {
  Transform = transform();
  Body = GetComponent<engine::Rigidbody>();
  Audio = GetComponent<engine::AudioSource>();
  if (!Audio) Audio = gameObject()->AddComponent<engine::AudioSource>();
  CameraTransform = MainCameraTransform();

  if (auto* collider = GetComponent<engine::Collider>()) collider->SetIsTrigger(true);
  Audio->SetClip(GiveSound.get());
  Audio->SetPlayOnAwake(false);
  Audio->SetMinDistance(kSoundMinDistance);
  Audio->SetMaxDistance(kSoundMaxDistance);
  Audio->SetRolloffMode(engine::AudioRolloffMode::Linear);
  Audio->SetDopplerLevel(0);

  SpawnPosition = transform()->position();
  SpawnScale = transform()->localScale();
  // A body takes its motion from physics and Animate skips it, so a zero scale would never grow
  // back; a negative time counts as its positive value.
  RegrowTime = Body ? 0.0f : std::fabs(RegrowTime);
  // Remembered here because the draw overwrites the marker, and Respawn must still know to draw
  // again.
  random_phase_ = BobPhase == kRandomPhase;
  if (random_phase_) DrawPhase();
  if (AllowedTags.empty()) AllowedTags.emplace_back(kPlayerTag);

  if (RemoveAfter != 0) framework::TimerScheduler::Schedule(RemoveAfter, LANTERN_METHOD(this, &WorldPickup::Remove));
  if (Body) {
    if (!(LaunchImpulse == engine::Vector3::zero())) Body->AddForce(LaunchImpulse, engine::ForceMode::Impulse);
    if (LaunchTorque != 0) Body->AddTorque(engine::Random::rotation().eulerAngles() * LaunchTorque);
  }
}

void WorldPickup::Update() {
  Animate();
  if (Taken) {
    if (!Audio || !Audio->isPlaying()) Remove();
    return;
  }
  // The kinematic test keeps an already frozen body from being frozen again on every frame.
  if (Body && Body->IsSleeping() && !Body->isKinematic()) FreezeBody();
}

void WorldPickup::FreezeBody() {
  Body->SetIsKinematic(true);
  SetSolidCollidersEnabled(false);
}

void WorldPickup::SetSolidCollidersEnabled(bool enabled) {
  for (engine::Collider* collider : GetComponentsInChildren<engine::Collider>(true))
    if (!collider->isTrigger()) collider->SetEnabled(enabled);
}

void WorldPickup::Animate() {
  if (Body) return;
  engine::Transform* t = transform();
  const float dt = engine::Time::deltaTime();
  if (!FaceCamera)
    t->SetLocalEulerAngles(t->localEulerAngles() + Spin * dt);
  else if (CameraTransform)
    t->SetLocalEulerAngles(CameraTransform->eulerAngles());
  if (BobFrequency != 0 && BobAmount != 0) {
    // The wave runs from -1 to 1 around the spawn position: a BobFrequency of 0.5 gives 5 radians
    // per second, a full bob about every 1.26 seconds.
    const float wave = std::cos((engine::Time::time() + BobPhase) * BobFrequency * kBobSpeedFactor);
    t->SetPosition(SpawnPosition + engine::Vector3::up() * wave * BobAmount);
  }
  if (!(t->localScale() == SpawnScale)) {
    // Without a time to grow in (or with time standing still), the pickup simply has its size.
    const float step = RegrowTime > 0 ? dt / RegrowTime : 1.0f;
    // Each step closes a share of the remaining gap, so growth slows towards the end: with a frame
    // of 0.02 s and a RegrowTime of 0.5, that is 4 percent per frame.
    t->SetLocalScale(engine::Vector3::Lerp(t->localScale(), SpawnScale, step));
  }
}

void WorldPickup::OnTriggerEnter(engine::Collider* other) {
  if (Taken || other == nullptr) return;
  engine::GameObject* entering = other->gameObject();
  if (std::none_of(AllowedTags.begin(), AllowedTags.end(),
                   [entering](const std::string& tag) { return entering->CompareTag(tag); }))
    return;
  Recipient = entering->GetComponent<framework::PlayerEventHub>();
  framework::PlayerEventHub* recipient = Recipient.get();
  if (recipient == nullptr) return;
  if (OfferItem(recipient)) {
    if (Audio) {
      Audio->SetPitch(PitchFor(GivePitchByTimeScale));
      Audio->Play();
    }
    // Only the renderer goes off for now, since deactivating the object here would cut the sound
    // short.
    if (auto* renderer = GetComponent<engine::Renderer>()) renderer->SetEnabled(false);
    Taken = true;
    ShowOnHud(recipient, GiveText);
    return;
  }
  // Refusals stay quiet until some collider leaves the trigger and OnTriggerExit clears the flag.
  if (FailNotified) return;
  if (Audio) {
    Audio->SetPitch(PitchFor(FailPitchByTimeScale));
    if (FailSound) Audio->PlayOneShot(FailSound.get());
  }
  FailNotified = true;
  ShowOnHud(recipient, FailText);
}

void WorldPickup::OnTriggerExit(engine::Collider*) { FailNotified = false; }

bool WorldPickup::OfferItem(framework::PlayerEventHub* recipient) {
  return recipient->AddItem->Try(engine::Value(std::vector<engine::Value>{engine::Value(ItemName), engine::Value(1)}));
}

void WorldPickup::Remove() {
  if (!IsAlive()) return;
  if (RespawnDelay == 0) {
    framework::FrameworkUtility::Destroy(gameObject());
    return;
  }
  // Update and the RemoveAfter timer can both ask for removal; a running respawn keeps its
  // original time.
  if (RespawnTimer.Active()) return;
  gameObject()->SetActive(false);
  framework::TimerScheduler::Schedule(RespawnDelay, LANTERN_METHOD(this, &WorldPickup::Respawn), &RespawnTimer);
}

void WorldPickup::Respawn() {
  // Transform is filled in Start, so a call before that does nothing.
  if (!Transform) return;
  CameraTransform = MainCameraTransform();
  // A respawn may be called ahead of its timer, which would otherwise fire later and reset the
  // pickup a second time.
  RespawnTimer.Cancel();
  engine::Transform* t = transform();
  t->SetPosition(SpawnPosition);
  // Starting from nothing lets Animate grow it back to SpawnScale.
  if (!Body && RegrowTime > 0) t->SetLocalScale(engine::Vector3::zero());
  if (auto* renderer = GetComponent<engine::Renderer>()) renderer->SetEnabled(true);
  gameObject()->SetActive(true);
  if (Audio && ReappearSound) {
    Audio->SetPitch(PitchFor(RespawnPitchByTimeScale));
    Audio->PlayOneShot(ReappearSound.get());
  }
  Taken = false;
  if (random_phase_) DrawPhase();
  if (Body) {
    // Undoes FreezeBody, so the body can fall and settle again.
    Body->SetIsKinematic(false);
    SetSolidCollidersEnabled(true);
  }
}

}  // namespace gameplay
