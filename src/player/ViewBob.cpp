/*
 * Each update measures the body's velocity from how far its rigidbody moved and sends it down two
 * paths: a change in vertical velocity kicks a damped spring, and horizontal speed advances the
 * stride cycle. Both are combined into the pose of BobTransform, and the same cycle decides when a
 * step sounds. Start has to run first, as it records the rest position the pose is built on.
 */
#include "player/ViewBob.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Vector3.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "player/StrideSteps.h"

#include <cmath>

namespace player {

using engine::Mathf;
using engine::Vector3;

namespace {

void PlayClip(engine::AudioSource& audio, engine::AudioClip* clip) {
  audio.SetClip(clip);
  audio.Play();
}

}  // namespace

void ViewBob::Start() {
  // The bob is added to this fixed position on each update, not to the current one, so the offsets
  // do not pile up.
  if (BobTransform) restPosition = BobTransform->localPosition();
  body = GetComponent<CharacterMotionAnimator>();
  if (!SilentBob && !GetComponent<engine::AudioSource>()) gameObject()->AddComponent<engine::AudioSource>();
  // Without this the first update would take the whole distance from the default position as one
  // frame's movement.
  if (auto* rigidbody = GetComponent<engine::Rigidbody>()) previousPosition = rigidbody->position();
}

void ViewBob::Update() {
  if (!body) return;
  if (SilentBob && body->currentSpeed == body->BodyRunSpeed) return;
  auto* rigidbody = body->GetComponent<engine::Rigidbody>();
  if (!rigidbody) return;
  const float dt = engine::Time::deltaTime();
  // A frame in which no time passed (time scale 0) has no velocity; dividing by it would leave
  // the spring at NaN for good.
  if (dt <= 0) return;

  const Vector3 position = rigidbody->position();
  const Vector3 velocity = (position - previousPosition) / dt;
  const float dv = (velocity - previousVelocity).y;
  previousPosition = position;
  previousVelocity = velocity;

  // With the default settings, a fall at 5 units per second that stops in one frame gives dv = 5,
  // so from rest the spring velocity becomes -5 * 0.8 = -4. With dt = 0.02 the offset is then
  // -0.08, which lowers the view by 0.24 and pitches it by 4.8 degrees.
  landingVelocity = (landingVelocity - dv - landingOffset * LandingSpringStiffness) * LandingSpringDamping;
  landingOffset = Mathf::Clamp(landingOffset + landingVelocity * dt, -kLandingOffsetLimit, kLandingOffsetLimit);
  // Both must be small: at the turning point of a swing the velocity is near zero while the offset
  // is still large.
  if (Mathf::Abs(landingVelocity) < RestVelocity && Mathf::Abs(landingOffset) < RestOffset) {
    landingVelocity = 0;
    landingOffset = 0;
  }

  const float h = Mathf::Sqrt(velocity.x * velocity.x + velocity.z * velocity.z);
  strideCycle = AdvanceStrideCycle(strideCycle, h, StrideSpeedGain, StrideLength, dt);

  const float phase = 2 * Mathf::PI * strideCycle;
  const float s = Mathf::Sin(phase);
  // This is the cosine: sway and roll swing once per cycle, while s * s rises twice, once for each
  // step.
  const float c = Mathf::Sin(phase + Mathf::PI / 2);
  walkBlend = Mathf::Lerp(walkBlend, h >= kWalkingSpeed ? 1.0f : 0.0f, dt);

  // Sounds come after this point, so a body without a view transform makes none.
  if (!BobTransform) return;
  BobTransform->SetLocalPosition(
      restPosition + Vector3(-c * BobSway,
                             landingOffset * LandingDipScale + (h * SpeedBobGain + 1) * 0.25f * s * s * BobHeight * walkBlend,
                             0));
  BobTransform->SetLocalRotation(
      engine::Quaternion::Euler(-landingOffset * LandingPitchScale, 0, walkBlend * c * BobRoll));

  PlaySounds(body->grounded);
}

void ViewBob::PlaySounds(bool grounded) {
  if (SilentBob) {
    // Silent: the step rhythm is kept so that sounds line up if they are switched back on.
    if (grounded) {
      if (!wasGrounded || strideCycle > nextStep) nextStep = strideCycle + 0.5f;
      wasGrounded = true;
    }
    return;
  }
  auto* audio = GetComponent<engine::AudioSource>();
  if (!audio) return;
  if (!grounded) {
    if (wasGrounded) PlayClip(*audio, JumpClip.get());
    wasGrounded = false;
  } else if (!wasGrounded) {
    PlayClip(*audio, LandClip.get());
    // The rhythm restarts from the landing, so a step is not heard on top of it.
    nextStep = strideCycle + 0.5f;
    wasGrounded = true;
  } else {
    if (strideCycle > nextStep) {
      nextStep = strideCycle + 0.5f;
      PlayNextStepClip(*audio, StepClips);
    }
    wasGrounded = true;
  }
}

LANTERN_REGISTER(ViewBob) {
  LANTERN_FIELD(BobTransform);
  LANTERN_FIELD(StrideLength);
  LANTERN_FIELD(BobHeight);
  LANTERN_FIELD(BobRoll);
  LANTERN_FIELD(BobSway);
  LANTERN_FIELD(SpeedBobGain);
  LANTERN_FIELD(StrideSpeedGain);
  LANTERN_FIELD(LandingDipScale);
  LANTERN_FIELD(LandingPitchScale);
  LANTERN_FIELD(SilentBob);
  LANTERN_FIELD(StepClips);
  LANTERN_FIELD(JumpClip);
  LANTERN_FIELD(LandClip);
  LANTERN_FIELD(body, Private);
  LANTERN_FIELD(restPosition, Private);
  LANTERN_FIELD(nextStep, Private);
  LANTERN_FIELD(strideCycle, Private);
  LANTERN_FIELD(walkBlend, Private);
  LANTERN_FIELD(landingOffset, Private);
  LANTERN_FIELD(landingVelocity, Private);
  LANTERN_FIELD(LandingSpringStiffness);
  LANTERN_FIELD(LandingSpringDamping);
  LANTERN_FIELD(RestVelocity);
  LANTERN_FIELD(RestOffset);
  LANTERN_FIELD(previousPosition, Private);
  LANTERN_FIELD(previousVelocity, Private);
  LANTERN_FIELD(wasGrounded, Private);
}

}  // namespace player
