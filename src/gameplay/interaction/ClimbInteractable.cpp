/*
 * Runs a ladder climb as a chain of hub events. TryUse makes the ladder a listener of the player
 * and asks the Climb activity to begin; the start handler takes weapon, input and gravity away and
 * launches MountRoutine, and only the end of that glide sets Climbing. From then on PhysicsStep
 * moves the player and FrameStep watches the release buttons. Letting go merely asks the activity
 * to end: OnClimbStop does the actual clean-up, so whatever OnClimbStart takes from the player has
 * to be given back there. The listener must be attached before the activity begins, or the start
 * handler would not hear it.
 */
#include "gameplay/interaction/ClimbInteractable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "framework/StateComponent.h"
#include "framework/TimerScheduler.h"
#include "player/FirstPersonCamera.h"
#include "player/FirstPersonMotor.h"
#include "player/InputBindings.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace gameplay {

using engine::Vector2;
using engine::Vector3;

LANTERN_RECORD(ClimbSoundSet) {
  LANTERN_RECORD_FIELD(Source);
  LANTERN_RECORD_FIELD(MountClips);
  LANTERN_RECORD_FIELD(DismountClips);
  LANTERN_RECORD_FIELD(StepRate);
  LANTERN_RECORD_FIELD(StepPitch);
  LANTERN_RECORD_FIELD(StepClips);
}

LANTERN_REGISTER(ClimbInteractable) {
  LANTERN_FIELD(MinClimbSpeed);
  LANTERN_FIELD(ClimbRate);
  LANTERN_FIELD(MountGlideSpeed);
  LANTERN_FIELD(ClimbDistance);
  LANTERN_FIELD(MaxApproachSpeed);
  LANTERN_FIELD(RemountDelay);
  LANTERN_FIELD(TurnPitchOnMount);
  LANTERN_FIELD(StraightClimb);
  LANTERN_FIELD(DismountPush);
  LANTERN_FIELD(Sounds);
  LANTERN_FIELD(SavedWeapon);
  LANTERN_FIELD(Climbing);
  LANTERN_FIELD(NextAllowedTime);
  LANTERN_FIELD(ClimbDirection);
  LANTERN_FIELD(MountLook);
  LANTERN_FIELD(CurrentClip);
  LANTERN_FIELD(LastClip);
  LANTERN_CALLABLE(MountRoutine);
  LANTERN_CALLABLE(LevelPitchRoutine);
  LANTERN_CALLABLE(PlayStepSound);
  LANTERN_CALLABLE(EndHook);
  LANTERN_CALLABLE(OnStart_Climb);
  LANTERN_CALLABLE(OnStop_Climb);
  LANTERN_CALLABLE(CanStart_Crouch);
  LANTERN_CALLABLE(OnStart_Dead);
}

// Starting from the current time makes the ladder usable at once, since TryUse refuses only while
// the clock is below NextAllowedTime.
void ClimbInteractable::Awake() {
  InteractionTarget::Awake();
  NextAllowedTime = engine::Time::time();
}

framework::FirstPersonEventHub* ClimbInteractable::FirstPersonPlayer() const {
  return dynamic_cast<framework::FirstPersonEventHub*>(Player.get());
}

player::FirstPersonMotor* ClimbInteractable::FirstPersonMotor() const {
  return dynamic_cast<player::FirstPersonMotor*>(Motor.get());
}

// Null for any motor that is not a character-controller motor, so callers have to test the result;
// ClimbStep then counts the height as zero.
engine::CharacterController* ClimbInteractable::PlayerController() const {
  auto* motor = dynamic_cast<player::CharacterControllerMotor*>(Motor.get());
  return motor != nullptr ? motor->Controller() : nullptr;
}

float ClimbInteractable::LadderTop(engine::Transform* ladder) {
  const auto* collider = ladder->GetComponent<engine::Collider>();
  return ladder->position().y + (collider != nullptr ? collider->bounds().extents.y : 0.0f);
}

void ClimbInteractable::EndClimb() {
  if (Player) Player->Climb->TryEnd();
}

// Returns true only when the climb activity accepts the start. A use while Climbing is a request
// to let go and returns false, because no new interaction begins.
bool ClimbInteractable::TryUse(framework::PlayerEventHub* player) {
  auto* hub = dynamic_cast<framework::FirstPersonEventHub*>(player);
  if (!enabled() || hub == nullptr || engine::Time::time() < NextAllowedTime) return false;
  if (Climbing) {
    hub->Climb->TryEnd();
    return false;
  }
  if (!Player) Player = hub;
  // A player already tied to an interactable may not mount. OnClimbStart and OnClimbStop both
  // empty this slot again.
  if (Player->Interactable->Get().AsObject() != nullptr) return false;
  if (!Motor) Motor = hub->GetComponent<player::PlayerMotor>();
  if (Player->Velocity->Get().magnitude() > MaxApproachSpeed) return false;
  if (!Camera) Camera = hub->GetComponentInChildren<player::FirstPersonCamera>();
  if (!Sounds.Source) Sounds.Source = hub->GetComponent<engine::AudioSource>();
  // Once only: a use refused by the climb activity leaves the ladder listening.
  Player->DetachListener(this);
  Player->AttachListener(this);
  Player->Interactable->Set(engine::Value(engine::Ref<InteractionTarget>(this)));
  return Player->Climb->TryBegin();
}

void ClimbInteractable::EndInteraction() {
  if (Climbing) EndClimb();
}

void ClimbInteractable::IgnoreLadderCollision(bool ignore) {
  engine::CharacterController* controller = PlayerController();
  auto* ladder = GetComponent<engine::Collider>();
  if (controller != nullptr && ladder != nullptr && controller->enabled() && ladder->enabled())
    engine::Physics::IgnoreCollision(controller, ladder, ignore);
}

// Prepares the player for the glide. Climbing stays false here, so neither ClimbStep nor
// CheckRelease acts until MountRoutine has arrived.
void ClimbInteractable::OnClimbStart() {
  framework::FirstPersonEventHub* hub = FirstPersonPlayer();
  if (hub == nullptr) return;
  if (Motor) Motor->GravityModifier = 0;
  if (Camera) {
    const Vector3 angles = Camera->transform()->eulerAngles();
    Camera->SetRotation(Vector2(angles.x, angles.y));
  }
  hub->Jump->End();
  hub->AllowGameplayInput->Set(false);
  hub->Stop->Send();
  // Must be read before weapon 0 is requested, or OnClimbStop would have nothing but the empty
  // hand to give back.
  SavedWeapon = hub->CurrentWeaponIndex->Get();
  hub->SetWeapon->TryBeginWithArgument(0);
  hub->Interactable->Set(engine::Value(engine::Ref<InteractionTarget>()));
  PlayRandomClip(Sounds.MountClips);
  IgnoreLadderCollision(true);
  // OnClimbStop stops the glide by this same name, so the two strings have to change together.
  StartCoroutine(MountRoutine(), "MountRoutine");
}

void ClimbInteractable::OnClimbStop() {
  framework::FirstPersonEventHub* hub = FirstPersonPlayer();
  if (hub == nullptr) return;
  hub->Interactable->Set(engine::Value(engine::Ref<InteractionTarget>()));
  hub->AllowGameplayInput->Set(true);
  hub->SetWeapon->TryBeginWithArgument(SavedWeapon);
  hub->DetachListener(this);
  // Keeps the ladder from being taken again straight after letting go: with a delay of 1, a climb
  // that ends at 12.0 s can be followed by a new one from 13.0 s.
  NextAllowedTime = engine::Time::time() + RemountDelay;
  IgnoreLadderCollision(false);
  PlayRandomClip(Sounds.DismountClips);

  if (player::FirstPersonMotor* motor = FirstPersonMotor()) {
    // With the default push of 0.2 and a level forward, leaving at the top gives 0.4 forward and
    // 0.1 up, while leaving at the bottom gives 0.1 backward. The side is chosen by whether the
    // collider's centre lies below the player.
    const Vector3 f = motor->transform()->forward() * DismountPush;
    const auto* ladder = GetComponent<engine::Collider>();
    const float centre = ladder != nullptr ? ladder->bounds().center.y : transform()->position().y;
    // Off the top: forward onto the landing and a little up; off the bottom: back from the rungs.
    const Vector3 push =
        centre < hub->Position->Get().y ? Vector3(2 * f.x, DismountPush * 0.5f, 2 * f.z) : f * -0.5f;
    hub->Stop->Send();
    motor->AddForce(push);
  }
  Climbing = false;
  // A climb that ends during the glide (a death, a crouch) must not turn into climbing when the
  // glide arrives: nothing could end that climb.
  StopCoroutine("MountRoutine");
  hub->SetStateOnAll(framework::StateComponent::kDefaultStateName, true, true, false);
  StartCoroutine(LevelPitchRoutine(), "LevelPitchRoutine");
}

// Glides position and view together over one fraction t, one step per frame, and hands over to
// ClimbStep at the end. The ladder's forward axis points out towards the climber, so the final
// view looks along its negative.
engine::Coroutine ClimbInteractable::MountRoutine() {
  framework::FirstPersonEventHub* hub = FirstPersonPlayer();
  auto* ladder = GetComponent<engine::Collider>();
  engine::CharacterController* controller = PlayerController();
  if (hub == nullptr || !Motor || !Camera || ladder == nullptr || controller == nullptr) co_return;
  engine::Transform* own = transform();
  engine::Transform* body = Motor->transform();
  const engine::Bounds bounds = ladder->bounds();

  const Vector3 start = hub->Position->Get();
  // Only the height of this point survives: x and z are replaced further down by the ladder's
  // centre plus its forward axis. With a controller 2 high, a height of 6 becomes 4 from above,
  // and a height of 0 becomes 1 from below.
  Vector3 target = ClimbPosition();
  const engine::Quaternion startRotation = Camera->transform()->rotation();
  engine::Quaternion targetRotation = engine::Quaternion::LookRotation(-own->forward());

  const bool fromAbove = body->position().y > bounds.center.y;
  if (fromAbove)
    target.y -= controller->height();
  else
    target += body->up() * (controller->height() * 0.5f);

  // From below the look goes up the rungs; from above, down them when the player faces away.
  float pitch = -kMountPitch;
  if (fromAbove && own->InverseTransformDirection(-hub->LookDirection->Get()).z > 0) pitch = kMountPitch;
  const Vector3 turned = targetRotation.eulerAngles();
  // Negative pitch looks up, the same sign convention ClimbStep reads, so the mount pitch replaces
  // x while yaw and roll stay as the ladder gives them.
  targetRotation = engine::Quaternion::Euler(pitch, turned.y, turned.z);

  target = Vector3(bounds.center.x, target.y, bounds.center.z) + own->forward();
  const float speed = fromAbove ? MountGlideSpeed : MountGlideSpeed / kMountFromBelowSlowdown;
  // Duration follows distance, so the glide speed is the same from near or far. At the default 5
  // units per second, 2 units take 0.4 s from above and, at 4 units per second, 0.5 s from below.
  const float duration = Vector3::Distance(body->position(), target) / speed;
  float t = 0;
  while (t < 1) {
    t += engine::Time::deltaTime() / duration;
    hub->Position->Set(Vector3::Lerp(start, target, t));
    const Vector3 angles = engine::Quaternion::Slerp(startRotation, targetRotation, t).eulerAngles();
    // With TurnPitchOnMount off, only the yaw is turned towards the ladder and the player's own
    // pitch is written back unchanged.
    const float lookPitch = TurnPitchOnMount ? angles.x : hub->Rotation->Get().x;
    hub->Rotation->Set(Vector2(lookPitch, angles.y));
    co_await engine::WaitForEndOfFrame();
  }
  // Taken after the glide, when the view faces the ladder: ClimbPosition casts its ray along this
  // direction, and ClimbStep centres the yaw limits on MountLook. Both must be set before Climbing
  // lets the steps run.
  ClimbDirection = Camera->transform()->forward();
  MountLook = hub->Rotation->Get();
  Climbing = true;
}

// Finds where the player should hang: on the line back from the hit point, ClimbDistance away from
// the surface. If the surface is 1.6 away and ClimbDistance is 1, the result lies 0.6 nearer to
// the ladder.
Vector3 ClimbInteractable::ClimbPosition() {
  if (!Motor) return Vector3::zero();
  const Vector3 origin = Motor->transform()->position();
  engine::RaycastHit hit;
  // Another object in the way counts as a miss. The current position is then returned, so the
  // climb goes on without a distance correction.
  if (engine::Physics::Raycast(origin, ClimbDirection, hit, 4 * ClimbDistance) && hit.transform() == transform())
    return hit.point() + (origin - hit.point()).normalized() * ClimbDistance;
  return origin;
}

void ClimbInteractable::PhysicsStep() {
  if (Player && Climbing) ClimbStep();
}

void ClimbInteractable::FrameStep() {
  if (Climbing && Player) CheckRelease();
}

// One movement step: work out direction and speed, let go if an end of the ladder is reached, keep
// the step sounds going, then move. The release tests come before the move, so a step that ends
// the climb does not also shift the player.
void ClimbInteractable::ClimbStep() {
  framework::FirstPersonEventHub* hub = FirstPersonPlayer();
  if (hub == nullptr || !Motor) return;
  Motor->GravityModifier = 0;
  if (Camera) {
    Camera->YawRange = Vector2(MountLook.y - kYawFreedom, MountLook.y + kYawFreedom);
    Camera->PitchRange = Vector2(90, -90);
  }

  const Vector3 p = ClimbPosition();
  // The look pitch steers up or down the rungs, never slower than the least climbing speed; a
  // level look counts as looking up.
  float f = hub->Rotation->Get().x / 90;
  // With the defaults this is 3 / 16 = 0.1875. A pitch of 30 down gives f = 0.33 and is kept; a
  // pitch of 5 down gives 0.056 and is raised to 0.1875. It also keeps d.y away from zero, by
  // which the step interval divides.
  const float least = MinClimbSpeed / ClimbRate;
  if (std::fabs(f) < least) f = f > 0 ? least : -least;
  Vector3 d = f < 0 ? Vector3::up() * -f : Vector3::down() * f;
  float s = ClimbRate;

  const float i = hub->ClimbInput->Get();
  // The sign of v is the real direction of travel. Looking down with forward input gives a
  // negative v, so the top and bottom tests work for either way of looking.
  float v = d.y * i;
  if (StraightClimb) {
    d = Vector3::up();
    s = ClimbRate * kStraightClimbFactor;
    v = i;
  }

  engine::CharacterController* controller = PlayerController();
  const float height = controller != nullptr ? controller->height() : 0.0f;
  // Tested only when moving up, so a player who mounts near the top can still climb down. With a
  // controller 2 high, the release comes 0.5 below the top.
  if (v > 0 && p.y > LadderTop(transform()) - kTopMargin * height) {
    EndClimb();
    return;
  }
  // Standing on the ladder's own collider does not count as having reached the ground.
  if (v < 0 && Motor->Grounded() && Motor->Ground() != transform()) {
    EndClimb();
    return;
  }

  const float dt = engine::Time::deltaTime();
  // StepTimer is the only record of a pending step sound: a new one is scheduled once the last has
  // run out, and letting go of the input cancels it.
  if (i == 0) {
    StepTimer.Cancel();
  } else if (!StepTimer.Active() && !Sounds.StepClips.empty()) {
    // A smaller d.y means slower climbing and so a longer gap. With a time step of 0.02 and the
    // default rate of 4, d.y = 1 gives 0.125 s, which straight climbing stretches to 0.375 s.
    float interval = std::fabs(5 / d.y * dt * 5 / Sounds.StepRate);
    if (StraightClimb) interval *= kStraightStepSpacing;
    framework::TimerScheduler::Schedule(
        interval, framework::TimerCallback::Bind<&ClimbInteractable::PlayStepSound>(this, "PlayStepSound"), &StepTimer);
  }

  // s counts twice, in the offset and in the fraction covered. Climbing straight at 12 with a step
  // of 0.02, the target lies 0.24 ahead and the player covers about 0.24 of the way. Without input
  // the target is p itself, which still draws the player to ClimbDistance.
  const Vector3 target = p + d * s * dt * i;
  hub->Position->Set(Vector3::Slerp(Motor->transform()->position(), target, s * dt));
}

// Jump is read as held, interact as freshly pressed. Jump is then asked for a second time, so that
// only a jump, and not an interact press, adds the push away from the ladder.
void ClimbInteractable::CheckRelease() {
  framework::FirstPersonEventHub* hub = FirstPersonPlayer();
  if (hub == nullptr) return;
  if (hub->InputGetButton->Send(std::string(player::InputBindings::kJump)) ||
      hub->InputGetButtonDown->Send(std::string(player::InputBindings::kInteract)))
    EndClimb();
  if (hub->InputGetButton->Send(std::string(player::InputBindings::kJump)))
    if (player::FirstPersonMotor* motor = FirstPersonMotor())
      motor->AddForce(-motor->transform()->forward() * motor->JumpForce);
}

// Answers whether a crouch may start. It never refuses; being asked is used as the signal to let
// go.
bool ClimbInteractable::ReleaseCondition() {
  if (Climbing) EndClimb();
  return true;
}

// Brings the pitch back to level within about a second while leaving the yaw alone, and gives up
// at the first vertical look input so that it never fights the player.
engine::Coroutine ClimbInteractable::LevelPitchRoutine() {
  framework::FirstPersonEventHub* hub = FirstPersonPlayer();
  if (hub == nullptr) co_return;
  float t = 0;
  while (t < 1) {
    if (hub->LookInputRaw->Get().y != 0) co_return;
    t += engine::Time::deltaTime();
    const Vector2 look = hub->Rotation->Get();
    // Each frame blends from the present pitch with a growing t, so the motion speeds up. From 40
    // degrees with frames of 0.1 s it goes to 36, 28.8 and 20.2, and reaches level once t is 1.
    hub->Rotation->Set(Vector2::Lerp(look, Vector2(0, look.y), t));
    co_await engine::WaitForEndOfFrame();
  }
}

// Plays one clip from the list, avoiding the one played last. LastClip is shared by the mount,
// dismount and step lists, so a clip present in two of them is not repeated across them either.
void ClimbInteractable::PlayRandomClip(const std::vector<engine::Ref<engine::AudioClip>>& clips) {
  if (!Sounds.Source || clips.empty()) return;
  // The index relies on Range leaving out its upper bound; a result equal to the size would read
  // past the end.
  const auto draw = [&clips] { return clips[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))]; };
  engine::Ref<engine::AudioClip> clip = draw();
  // Redraw away from the last clip only while the list holds another: a list of one clip repeated
  // would otherwise draw for ever.
  const bool another = std::any_of(clips.begin(), clips.end(), [this](const auto& c) { return c.get() != LastClip.get(); });
  while (clips.size() > 1 && another && clip.get() == LastClip.get()) clip = draw();
  CurrentClip = clip;
  // An empty entry in the list plays nothing, and LastClip keeps the last clip that really
  // sounded.
  if (!clip) return;
  // Steps are recognised by the address of the list, so callers must pass Sounds.StepClips itself;
  // a copy would play at pitch 1.
  const bool step = &clips == &Sounds.StepClips;
  Sounds.Source->SetPitch(step ? engine::Random::Range(Sounds.StepPitch.x, Sounds.StepPitch.y) * engine::Time::timeScale() : 1.0f);
  Sounds.Source->PlayOneShot(clip.get());
  LastClip = clip;
}

}  // namespace gameplay
