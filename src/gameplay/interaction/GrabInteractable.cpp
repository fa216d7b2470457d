/*
 * Lets a first-person player pick up a physics object, carry it in front of the camera, and drop
 * or throw it. TryUse switches between Grab and Drop: Grab parents the object to the camera and
 * changes its damping, gravity and collisions, and Drop puts them back. BlendProgress ties the
 * parts together, running from 0 to 1 while the object moves into place and steering position,
 * pitch limit and contact checks. During the carry, CarryStep adds lag and wobble from sway values
 * that it lets fade again, while ContactStep counts contacts to release an object that is stuck.
 */
#include "gameplay/interaction/GrabInteractable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Texture2D.h"
#include "framework/AudioUtility.h"
#include "framework/SmoothNoise.h"
#include "framework/TimerScheduler.h"
#include "gameplay/interaction/InteractionManager.h"
#include "player/FirstPersonCamera.h"
#include "player/InputBindings.h"
#include "player/PlayerMotor.h"

#include <string>

namespace gameplay {

using engine::Vector2;
using engine::Vector3;

LANTERN_REGISTER(GrabInteractable) {
  LANTERN_FIELD(GrabText);
  LANTERN_FIELD(CarryCrosshair);
  LANTERN_FIELD(StepKick);
  LANTERN_FIELD(ImpactFactor);
  LANTERN_FIELD(FollowFactor);
  LANTERN_FIELD(WobbleSpeed);
  LANTERN_FIELD(WobbleScale);
  LANTERN_FIELD(ThrowForce);
  LANTERN_FIELD(ThrowSpin);
  LANTERN_FIELD(Weight);
  LANTERN_FIELD(StuckFrames);
  LANTERN_FIELD(Wobble);
  LANTERN_FIELD(TiltSway);
  LANTERN_FIELD(LookSwayX);
  LANTERN_FIELD(LookSwayY);
  LANTERN_FIELD(PositionSway);
  LANTERN_FIELD(VelocitySway);
  LANTERN_FIELD(VerticalKick);
  LANTERN_FIELD(HeldRotation);
  LANTERN_FIELD(TouchedCollider);
  LANTERN_FIELD(TouchCount);
  LANTERN_FIELD(CarryOffset);
  LANTERN_FIELD(CarryPitchLimit);
  LANTERN_FIELD(EffectiveOffset);
  LANTERN_FIELD(Blending);
  LANTERN_FIELD(BlendDuration);
  LANTERN_FIELD(BlendProgress);
  LANTERN_FIELD(Manager);
  LANTERN_FIELD(PlayerAudio);
  LANTERN_FIELD(SavedWeapon);
  LANTERN_FIELD(Carrying);
  LANTERN_FIELD(SavedPitchLimit);
  LANTERN_FIELD(SavedUseGravity);
  LANTERN_FIELD(SavedDrag);
  LANTERN_FIELD(SavedAngularDrag);
  LANTERN_FIELD(SoundPitch);
  LANTERN_FIELD(GrabClips);
  LANTERN_FIELD(DropClips);
  LANTERN_FIELD(ThrowClips);
  LANTERN_CALLABLE(SettleHook);
  LANTERN_CALLABLE(CaptureHeldRotation);
  LANTERN_CALLABLE(RestorePitchLimit);
  LANTERN_CALLABLE(FootstepKick);
  LANTERN_CALLABLE(OnFailStart_Interact);
  LANTERN_CALLABLE(OnStop_SetWeapon);
  LANTERN_CALLABLE(CanStart_SetWeapon);
  LANTERN_CALLABLE(OnMessage_FallImpact);
}

// Needs both a Rigidbody and a Collider and switches itself off without them. Gravity and damping
// are recorded once here, so Drop always returns to these values and not to those in force at the
// moment of the grab.
void GrabInteractable::Awake() {
  InteractionTarget::Awake();
  auto* body = GetComponent<engine::Rigidbody>();
  if (body == nullptr || GetComponent<engine::Collider>() == nullptr) {
    SetEnabled(false);
    return;
  }
  SavedUseGravity = body->useGravity();
  SavedDrag = body->drag();
  SavedAngularDrag = body->angularDrag();
  Mode = InteractionMode::Use;
  Manager = FindObjectOfType<InteractionManager>();
}

framework::FirstPersonEventHub* GrabInteractable::FirstPersonPlayer() const {
  return dynamic_cast<framework::FirstPersonEventHub*>(Player.get());
}

engine::Collider* GrabInteractable::PlayerCollider() const {
  return Player ? Player->GetComponent<engine::Collider>() : nullptr;
}

// True only on the press itself. ReadInput uses it to ask for the release and Drop to tell a throw
// from a drop, so both have to look while the same press is still reported.
bool GrabInteractable::AttackPressed() const {
  framework::FirstPersonEventHub* hub = FirstPersonPlayer();
  return hub != nullptr && hub->InputGetButtonDown->Send(std::string(player::InputBindings::kAttack));
}

// Returns true for a drop as well as for a grab; it fails only when the user is no first-person
// player or has no motor or camera.
bool GrabInteractable::TryUse(framework::PlayerEventHub* player) {
  auto* hub = dynamic_cast<framework::FirstPersonEventHub*>(player);
  if (hub == nullptr) return false;
  if (!Player) Player = hub;
  if (!Motor) Motor = hub->GetComponent<player::PlayerMotor>();
  if (!Camera) Camera = hub->GetComponentInChildren<player::FirstPersonCamera>();
  if (!PlayerAudio) PlayerAudio = hub->GetComponent<engine::AudioSource>();
  if (!Motor || !Camera) return false;
  // Once only, however often it is used.
  Player->DetachListener(this);
  Player->AttachListener(this);
  if (Carrying)
    Drop();
  else
    Grab();
  Player->Interactable->Set(engine::Value(engine::Ref<InteractionTarget>(this)));
  if (auto* fp = FirstPersonPlayer()) {
    engine::Ref<engine::Texture> crosshair = CarryCrosshair ? CarryCrosshair.get() : new engine::Texture2D(0, 0);
    fp->Crosshair->Set(engine::Value(crosshair));
  }
  return true;
}

// Takes hold of the object. Weapon and pitch limit are saved before anything changes them, because
// Drop and RestorePitchLimit bring back exactly these values.
void GrabInteractable::Grab() {
  framework::FirstPersonEventHub* hub = FirstPersonPlayer();
  auto* body = GetComponent<engine::Rigidbody>();
  if (hub == nullptr || !Camera || body == nullptr) return;
  framework::AudioUtility::PlayRandomSound(PlayerAudio.get(), GrabClips, SoundPitch);
  if (!GrabText.empty()) hub->HudText->Send(engine::Value(GrabText));
  Camera->StepCallback += engine::Delegate<void()>::Bind<&GrabInteractable::FootstepKick>(this, "FootstepKick");
  SavedWeapon = hub->CurrentWeaponIndex->Get();
  SavedPitchLimit = Camera->PitchRange.y;
  // At zero, PositionStep moves the object none of the way to its target, so it keeps its place
  // relative to the camera until the blend begins.
  BlendProgress = 0;
  // With a weapon in hand the blend waits for it to be put away (StartBlendIfIdle).
  if (SavedWeapon != 0)
    hub->SetWeapon->TryBeginWithArgument(0);
  else if (!Blending)
    StartCoroutine(BlendRoutine(), "BlendRoutine");
  body->SetUseGravity(false);
  // The damping uses the same product as the follow rate in PositionStep and RotationStep, so a
  // tighter follow also quietens the motion that physics adds.
  body->SetDrag(FollowFactor * kFollowRateScale);
  body->SetAngularDrag(FollowFactor * kFollowRateScale);
  engine::Collider* own = GetComponent<engine::Collider>();
  engine::Collider* player = PlayerCollider();
  if (player != nullptr && own != nullptr && player->enabled() && own->enabled())
    engine::Physics::IgnoreCollision(player, own, true);
  // Keeps the world pose, so the object does not jump. HeldRotation has to be read afterwards,
  // since only then are the local angles relative to the camera.
  transform()->SetParent(Camera->transform(), true);
  HeldRotation = transform()->localEulerAngles();
  Carrying = true;
}

// Undoes Grab and sends the object off. It does not test Carrying itself, so callers such as
// ReleaseHook do that first.
void GrabInteractable::Drop() {
  framework::FirstPersonEventHub* hub = FirstPersonPlayer();
  auto* body = GetComponent<engine::Rigidbody>();
  if (hub == nullptr || body == nullptr) return;
  // Must come before the saved weapon is requested: while Carrying is set, WeaponCondition refuses
  // every weapon but 0.
  Carrying = false;
  // Ends a BlendRoutine that is still running, whose loop lasts only while the progress is below
  // 1.
  BlendProgress = 1;
  if (Camera)
    Camera->StepCallback -= engine::Delegate<void()>::Bind<&GrabInteractable::FootstepKick>(this, "FootstepKick");
  hub->SetWeapon->TryBeginWithArgument(SavedWeapon);
  body->SetUseGravity(SavedUseGravity);
  body->SetDrag(SavedDrag);
  body->SetAngularDrag(SavedAngularDrag);
  // After a death the player and the object go on ignoring each other.
  if (!hub->Dead->IsRunning()) {
    engine::Collider* own = GetComponent<engine::Collider>();
    engine::Collider* player = PlayerCollider();
    if (gameObject()->activeInHierarchy() && player != nullptr && own != nullptr && player->enabled() && own->enabled())
      engine::Physics::IgnoreCollision(player, own, false);
  }
  transform()->SetParent(nullptr, true);
  // Clears whatever the carry left in the body, so that the impulse below alone decides how the
  // object leaves.
  body->SetVelocity(Vector3::zero());
  body->SetAngularVelocity(Vector3::zero());

  const Vector3 velocity = hub->Velocity->Get();
  const Vector3 view = hub->LookDirection->Get();
  // Both ways out pass on the player's velocity; a throw scales the view direction by ThrowForce
  // where a drop uses it once. As an impulse, it moves a heavier body more slowly.
  if (AttackPressed()) {
    framework::AudioUtility::PlayRandomSound(PlayerAudio.get(), ThrowClips, SoundPitch);
    body->AddForce(velocity + view * ThrowForce, engine::ForceMode::Impulse);
    if (ThrowSpin && Camera) {
      // Each axis gets half a unit of torque in a random direction, which makes four possible
      // tumbles.
      const auto spin = [] { return engine::Random::value() > 0.5f ? 0.5f : -0.5f; };
      const float s1 = spin();
      const float s2 = spin();
      engine::Transform* eye = Camera->transform();
      body->AddTorque(eye->forward() * s1 + eye->right() * s2, engine::ForceMode::Impulse);
    }
  } else {
    framework::AudioUtility::PlayRandomSound(PlayerAudio.get(), DropClips, SoundPitch);
    body->AddForce(velocity + view, engine::ForceMode::Impulse);
  }
  // Holds back the next interaction for a moment, so the object is not picked up again directly
  // after its release.
  if (Manager) Manager->SetNextAllowedInteractTime(engine::Time::time() + kInteractPause);
  framework::TimerScheduler::Schedule(
      kPitchRestoreDelay, framework::TimerCallback::Bind<&GrabInteractable::RestorePitchLimit>(this, "RestorePitchLimit"));
}

// The order matters: Wobble is renewed first because the position and rotation steps read it, and
// the sway fades last so that this step's additions count in full.
void GrabInteractable::CarryStep() {
  if (!Carrying || transform()->parent() == nullptr) return;
  WobbleStep();
  PositionStep();
  RotationStep();
  WeightStep();
  DecayStep();
}

void GrabInteractable::InputStep() {
  if (Carrying && transform()->parent() != nullptr) ReadInput();
}

// Stores the look input for the sway in PositionStep, then handles a release request. Without one,
// it puts away any weapon that has come to hand during the carry.
void GrabInteractable::ReadInput() {
  framework::FirstPersonEventHub* hub = FirstPersonPlayer();
  if (hub == nullptr) return;
  const Vector2 look = hub->LookInputRaw->Get() * engine::Time::timeScale();
  LookSwayX = look.x;
  LookSwayY = look.y;
  // An attack press asks for the interact activity, which the manager refuses while this carry
  // runs: the refusal drops (throws) it.
  if (AttackPressed())
    hub->Interact->TryBegin();
  else if (hub->CurrentWeaponIndex->Get() != 0)
    hub->SetWeapon->TryBeginWithArgument(0);
}

// Turns the object a little further on each call. The turns do not pile up for long, since
// RotationStep pulls back towards HeldRotation whenever WobbleTimer is not running.
void GrabInteractable::WobbleStep() {
  Wobble = Vector3::Scale(framework::SmoothNoise::CenteredVector3(WobbleSpeed), WobbleScale);
  transform()->SetLocalEulerAngles(transform()->localEulerAngles() + Wobble);
}

// Moves the object towards a point in front of the camera, displaced against the player's movement
// so that it seems to lag behind.
void GrabInteractable::PositionStep() {
  framework::FirstPersonEventHub* hub = FirstPersonPlayer();
  if (hub == nullptr || !Camera) return;
  engine::Transform* eye = Camera->transform();
  // Together with the factor 0.9 in DecayStep this settles at 0.05 times the velocity: at 4 units
  // per second each step adds 0.02, and the lag levels out at 0.2 units.
  PositionSway += hub->Velocity->Get() * 0.005f;
  PositionSway.y += VerticalKick;
  // When the pitch is past the upper limit, vertical look input sways the object less than a third
  // as much.
  const float k = hub->Rotation->Get().x > Camera->PitchRange.y ? 0.015f : 0.05f;
  PositionSway += eye->TransformDirection(Vector3(LookSwayX * 0.05f, LookSwayY * k, 0));
  EffectiveOffset = CarryOffset;
  // Takes the camera's third-person shift out again, so the object stays near the player rather
  // than near the pulled-back camera.
  if (!hub->FirstPersonView->Get()) EffectiveOffset -= Camera->ThirdPersonOffset;
  engine::Transform* own = transform();
  const Vector3 target = eye->position() - PositionSway + eye->right() * EffectiveOffset.x +
                         eye->up() * own->localScale().y * (EffectiveOffset.y + Wobble.y * 0.5f) +
                         eye->forward() * EffectiveOffset.z;
  // During the blend the progress itself is the fraction covered, from the present position each
  // time, so the approach starts gently and has closed in by the end. Afterwards the fraction
  // depends on frame time and FollowFactor.
  const float t = BlendProgress < 1 ? BlendProgress : engine::Time::deltaTime() * FollowFactor * kFollowRateScale;
  own->SetPosition(Vector3::Lerp(own->position(), target, t));
}

void GrabInteractable::RotationStep() {
  if (!Camera) return;
  const Vector2 limits = Camera->PitchRange;
  // Moves only the upper pitch limit: progress 0 leaves it as it is, progress 1 sets
  // CarryPitchLimit. It stands before the timer test so that the limit also closes in while the
  // rotation is paused.
  Camera->PitchRange = Vector2::Lerp(limits, Vector2(limits.x, CarryPitchLimit), BlendProgress);
  if (WobbleTimer.Active()) return;
  framework::FirstPersonEventHub* hub = FirstPersonPlayer();
  if (hub == nullptr) return;
  engine::Transform* eye = Camera->transform();
  engine::Transform* own = transform();
  VelocitySway += hub->Velocity->Get() * 0.005f;
  const Vector3 h = eye->InverseTransformDirection(VelocitySway) * 1.5f;
  TiltSway = Vector3(h.z * -0.5f, 0, h.x);
  // Rotate acts on the transform itself, so the tilted pose is read back as r1 and serves as the
  // start of the blend. Each step thus adds a little tilt and then eases towards the held
  // rotation.
  const engine::Quaternion r0 = own->localRotation();
  const float scale = engine::Time::timeScale();
  own->Rotate(eye->forward(), TiltSway.z * -0.5f * scale);
  own->Rotate(eye->right(), TiltSway.x * -0.5f * scale);
  const engine::Quaternion r1 = own->localRotation();
  own->SetLocalRotation(r0);
  own->SetLocalRotation(engine::Quaternion::Slerp(r1, engine::Quaternion::Euler(HeldRotation + Wobble * 50),
                                                  engine::Time::deltaTime() * FollowFactor * kFollowRateScale));
}

// Slows the player by the object's weight: 0.3 leaves 70 percent of the throttle on each call, and
// 1 or more leaves none.
void GrabInteractable::WeightStep() {
  framework::FirstPersonEventHub* hub = FirstPersonPlayer();
  if (Weight > 0 && hub != nullptr)
    hub->MotorThrottle->Set(hub->MotorThrottle->Get() * (1 - engine::Mathf::Clamp01(Weight)));
}

// The factor applies per call and not per second; after ten calls without new input about 35
// percent of the sway remains.
void GrabInteractable::DecayStep() {
  PositionSway *= 0.9f;
  VelocitySway *= 0.9f;
  VerticalKick *= 0.9f;
}

void GrabInteractable::ReleaseHook() {
  if (Carrying) Drop();
}

// Disturbs a carry in progress: it rescales an unfinished blend and suspends the rotation
// correction for a while.
void GrabInteractable::SettleHook() {
  if (!Carrying) return;
  if (BlendProgress < 1) BlendProgress *= kSettleBlendFactor;
  // The callback is empty because the timer serves purely as a clock: RotationStep asks only
  // whether WobbleTimer is still active.
  framework::TimerScheduler::Schedule(kSettleWobblePause, framework::TimerCallback::Lambda([] {}, "<SettlePause>"),
                                      &WobbleTimer);
}

// Makes the present pose relative to the camera the one that RotationStep returns to.
void GrabInteractable::CaptureHeldRotation() { HeldRotation = transform()->localEulerAngles(); }

// The Blending test prevents two routines from running at once, which would raise BlendProgress
// twice per frame.
void GrabInteractable::StartBlendIfIdle() {
  if (Carrying && !Blending) StartCoroutine(BlendRoutine(), "BlendRoutine");
}

// Decides whether a weapon change may start. During a carry only the change to 0 passes, which is
// what Grab and ReadInput request; an argument that is not an int is refused before it is read as
// one.
bool GrabInteractable::WeaponCondition() {
  if (!Carrying || !Player) return true;
  const engine::Value& wanted = Player->SetWeapon->Argument();
  return wanted.Is<int>() && wanted.As<int>() == 0;
}

void GrabInteractable::RestorePitchLimit() {
  if (Camera) Camera->PitchRange.y = SavedPitchLimit;
}

// Raises BlendProgress from 0 to 1, frame by frame, for the carry steps to read. Old sway is
// cleared first so that movement from before does not push the object aside.
engine::Coroutine GrabInteractable::BlendRoutine() {
  Blending = true;
  PositionSway = Vector3::zero();
  VelocitySway = Vector3::zero();
  VerticalKick = 0;
  BlendProgress = 0;
  // Half a second per unit of distance: an object 1.2 units away takes 0.6 s, and the rotation
  // correction stays paused for 1.6 s.
  BlendDuration = Camera ? Vector3::Distance(Camera->transform()->position(), transform()->position()) * 0.5f : 0;
  framework::TimerScheduler::Schedule(BlendDuration + 1, framework::TimerCallback::Lambda([] {}, "<BlendPause>"),
                                      &WobbleTimer);
  while (BlendProgress < 1) {
    BlendProgress += engine::Time::deltaTime() / BlendDuration;
    co_await engine::WaitForEndOfFrame();
  }
  Blending = false;
}

// Only the first contact point is used, and the count is checked because a collision may come
// without one.
void GrabInteractable::OnCollisionStay(const engine::Collision& collision) {
  if (collision.contactCount() > 0) ContactStep(collision.collider(), collision.GetContact(0).point);
}

// Lets go of an object that something fixed is holding back. Contacts with the same collider are
// counted; touching a different standing collider starts again at 1, and StuckFrames of 0 turns
// the check off.
void GrabInteractable::ContactStep(engine::Collider* other, const Vector3& point) {
  if (!Carrying || StuckFrames == 0 || other == nullptr) return;
  if (other != TouchedCollider.get()) {
    // Whatever moves by itself may be pushed; only what stands still can hold the object back.
    engine::Rigidbody* moving = other->attachedRigidbody();
    if (moving != nullptr && !moving->isKinematic()) return;
    TouchedCollider = other;
    TouchCount = 1;
    return;
  }
  // Once the blend is over, an obstacle directly ahead in the view direction needs no waiting: the
  // count is filled up at once.
  engine::RaycastHit hit;
  if (Camera && BlendProgress >= 1 &&
      engine::Physics::Raycast(transform()->position(), Camera->transform()->forward(), hit, kStuckRayLength) &&
      hit.collider() == other)
    TouchCount = StuckFrames;
  // Compares before it increases. With StuckFrames at 30 the first contact sets 1, the next 29
  // return here, and the 31st goes on.
  if (TouchCount++ < StuckFrames) return;
  // Resting on what it touches (a table under it) is no reason to let go.
  if (engine::Physics::Raycast(point + Vector3::up() * kRestRayLift, Vector3::down(), hit, kRestRayLength) &&
      hit.collider() == other)
    return;
  // Resets the count for the next carry and finishes the blend, then asks for the interact
  // activity just as an attack press does. With no attack pressed, Drop takes its gentler branch.
  TouchCount = 0;
  BlendProgress = 1;
  TouchedCollider = nullptr;
  if (Player) Player->Interact->TryBegin();
}

}  // namespace gameplay
