/*
 * Builds the rig's rotation every frame in layers: Update smooths the mouse, eases the rig back to
 * the head, applies yaw or pitch, then adds the landing tilt. The order matters because later
 * layers read or overwrite the local angles left by earlier ones. SetLandingTilt just loads
 * targets and rates, which Update then plays out.
 */
#include "player/PlayerHeadBob.h"

#include "engine/input/Input.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace player {

using engine::Mathf;
using engine::Vector3;

namespace {

// Eases a target back toward 0 by one step; a target closer to 0 than a step stays.
float Decay(float target, float amount) {
  // The second test sees the result of the first: 0.05 with a step of 0.2 becomes -0.15, then 0.05
  // again.
  if (target > 0) target -= amount;
  if (target < 0) target += amount;
  return target;
}

}  // namespace

void PlayerHeadBob::Start() {
  if (FollowHead) instance = this;
  if (Head) headRest = Head->localPosition();
  const Vector3 euler = transform()->rotation().eulerAngles();
  yaw = euler.y;
  pitch = euler.x;
  // With the defaults this gives (0 + 15) * 100 = 1500. It overwrites its own input, so running it
  // again would scale the scaled value.
  Sensitivity = (Sensitivity + BaseSensitivity) * 100;
  if (Sensitivity <= 0) Sensitivity = 0.1f;
}

void PlayerHeadBob::Update() {
  engine::Transform* rig = transform();
  const float fixed_step = engine::Time::fixedDeltaTime();
  const float dt = engine::Time::deltaTime();
  const engine::Vector2 input(engine::Input::GetAxis(kMouseXAxis), engine::Input::GetAxis(kMouseYAxis));
  // Four steps move a quarter of the way per frame: an input of 1 held from rest gives 0.25, then
  // 0.4375.
  smoothedInput = engine::Vector2::Lerp(smoothedInput, input, 1 / SmoothingSteps);

  if (FollowHead && Head) {
    Head->SetLocalPosition(Vector3::Lerp(Head->localPosition(), headRest, fixed_step * 10));
    rig->SetPosition(Vector3::Lerp(rig->position(), Head->position(), fixed_step * 5));
    Vector3 euler = rig->localEulerAngles();
    // Takes the shorter way to zero: 10 falls toward 0 and 350 rises toward 360. Yaw mode writes
    // its own yaw below, so this easing lasts in pitch mode.
    if (euler.y < 180) euler.y = Mathf::Lerp(euler.y, 0, fixed_step * 5);
    else if (euler.y > 180) euler.y = Mathf::Lerp(euler.y, 360, fixed_step * 5);
    rig->SetLocalEulerAngles(euler);
  }

  if (LookMode == 1) {
    yaw += smoothedInput.x * Sensitivity * dt;
    rig->SetLocalEulerAngles(Vector3(rig->localEulerAngles().x, yaw, 0));
  } else {
    // Clamping the stored pitch keeps no excess, so the view turns back at once from a limit.
    pitch = Mathf::Clamp(pitch + smoothedInput.y * PitchSign * Sensitivity * dt, PitchMin, PitchMax);
    // The rig leans against the turn.
    rig->SetLocalEulerAngles(Vector3(-pitch, rig->localEulerAngles().y, -(smoothedInput.x * Sensitivity * dt)));
  }

  // The tilt chases a target that is itself fading. Target 5, rate 10 and step 0.02 give a tilt of
  // 1 while the target drops to 4.8.
  tiltA = Mathf::Lerp(tiltA, tiltATarget, fixed_step * tiltARate);
  tiltB = Mathf::Lerp(tiltB, tiltBTarget, fixed_step * tiltBRate);
  tiltATarget = Decay(tiltATarget, fixed_step * tiltARate);
  tiltBTarget = Decay(tiltBTarget, fixed_step * tiltBRate);

  Vector3 euler = rig->localEulerAngles();
  // Added last, since pitch mode rebuilds x above and would wipe out an earlier tilt.
  euler.x += tiltB;
  rig->SetLocalEulerAngles(euler);
}

void PlayerHeadBob::SetLandingTilt(float targetA, float targetB, float rateA, float rateB) {
  // Starting from 0 lets a new landing replace a tilt still playing.
  tiltA = 0;
  tiltB = 0;
  tiltATarget = targetA;
  tiltBTarget = targetB;
  tiltARate = rateA;
  tiltBRate = rateB;
}

LANTERN_STATIC_RESET(PlayerHeadBob) { PlayerHeadBob::instance = nullptr; }

LANTERN_REGISTER(PlayerHeadBob) {
  LANTERN_FIELD(Head);
  LANTERN_FIELD(LookMode);
  LANTERN_FIELD(BaseSensitivity);
  LANTERN_FIELD(PitchMin);
  LANTERN_FIELD(PitchMax);
  LANTERN_FIELD(pitch, Private);
  LANTERN_FIELD(yaw, Private);
  LANTERN_FIELD(SmoothingSteps);
  LANTERN_FIELD(FollowHead);
  LANTERN_FIELD(tiltA, Private);
  LANTERN_FIELD(tiltB, Private);
  LANTERN_FIELD(tiltATarget, Private);
  LANTERN_FIELD(tiltBTarget, Private);
  LANTERN_FIELD(tiltARate, Private);
  LANTERN_FIELD(tiltBRate, Private);
  LANTERN_FIELD(PitchSign);
  LANTERN_FIELD(Sensitivity);
}

}  // namespace player
