/*
 * Runs a damped spring on a three-number state and writes that state into one property of a
 * transform. RefreshKind reads the property and picks the matching write-back as a member pointer;
 * FixedUpdate applies the spread force that is due, steps the spring, then calls that pointer.
 * Forces feed Velocity, and MoveByVelocity turns Velocity into State within the limits.
 */
#include "framework/TransformSpring.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace framework {

using engine::Mathf;
using engine::Time;
using engine::Vector3;

TransformSpring::TransformSpring(engine::Transform* transform, TransformSpringKind kind, bool autoUpdate)
    : Kind(kind), transform_(transform) {
  AutoUpdate = true;
  RefreshKind();
  AutoUpdate = autoUpdate;
}

void TransformSpring::SetTransform(engine::Transform* transform) {
  transform_ = transform;
  RefreshKind();
}

void TransformSpring::RefreshKind() {
  // Cleared first, so a refresh with AutoUpdate off leaves a spring that still steps its state but
  // no longer touches the transform.
  apply_ = nullptr;
  // The property read and the write-back that matches it, per kind.
  auto install = [this](const Vector3& read, ApplyStep step) {
    State = read;
    if (AutoUpdate) apply_ = step;
  };
  switch (Kind) {
    case TransformSpringKind::Position:
      install(Target().localPosition(), &TransformSpring::ApplyPosition);
      break;
    case TransformSpringKind::PositionAdditiveLocal:
      install(Target().localPosition(), &TransformSpring::ApplyPositionAdditiveLocal);
      break;
    case TransformSpringKind::PositionAdditiveGlobal:
      install(Target().position(), &TransformSpring::ApplyPositionAdditiveGlobal);
      break;
    case TransformSpringKind::PositionAdditiveSelf:
      install(Target().position(), &TransformSpring::ApplyPositionAdditiveSelf);
      break;
    case TransformSpringKind::Rotation:
      install(Target().localEulerAngles(), &TransformSpring::ApplyRotation);
      break;
    case TransformSpringKind::RotationAdditiveLocal:
      install(Target().localEulerAngles(), &TransformSpring::ApplyRotationAdditiveLocal);
      break;
    case TransformSpringKind::RotationAdditiveGlobal:
      install(Target().eulerAngles(), &TransformSpring::ApplyRotationAdditiveGlobal);
      break;
    case TransformSpringKind::Scale:
      install(Target().localScale(), &TransformSpring::ApplyScale);
      break;
    case TransformSpringKind::ScaleAdditiveLocal:
      install(Target().localScale(), &TransformSpring::ApplyScaleAdditiveLocal);
      break;
  }
  // Velocity and pending forces survive a refresh. For additive kinds the rest value is itself
  // added per step, so a rest of (0, 1, 0) keeps raising the transform unless the owner sets
  // another.
  RestState = State;
}

void TransformSpring::FixedUpdate() {
  float now = Time::time();
  // A 2 s ramp with 0.5 s left gives 1 - 0.5 / 2 = 0.75. A ramp of 0 s has already ended here, so
  // its length is not divided by.
  force_scale_ = ramp_end_time_ > now ? Mathf::Clamp01(1.0f - (ramp_end_time_ - now) / ramp_length_) : 1.0f;

  if (soft_forces_[0] != Vector3::zero()) {
    ApplyForce(soft_forces_[0]);
    // The pending frames always form one run from frame 0, so the shift can stop at the first
    // frame that has become empty.
    for (int i = 0; i < kSoftForceFrames; ++i) {
      soft_forces_[i] = i + 1 < kSoftForceFrames ? soft_forces_[i + 1] : Vector3::zero();
      if (soft_forces_[i] == Vector3::zero()) break;
    }
  }

  Step();
  if (apply_ != nullptr) (this->*apply_)();
}

void TransformSpring::Step() {
  if (State == RestState) return;
  // The pull is damped together with the old velocity. From rest 0, state 1, velocity 0 and the
  // default constants: -0.5, damped to -0.375, so the state becomes 0.625 at time scale 1.
  Velocity += Vector3::Scale(RestState - State, Stiffness);
  Velocity = Vector3::Scale(Velocity, Damping);
  LimitVelocity();
  // Speed alone decides, not distance: with zero Stiffness and no velocity the state jumps to
  // rest.
  if (Velocity.sqrMagnitude() > MinVelocity * MinVelocity) {
    MoveByVelocity();
  } else {
    Velocity = Vector3::zero();
    State = RestState;
  }
}

void TransformSpring::AddForce(const Vector3& force) {
  if (Time::timeScale() < 1.0f)
    AddSpreadForce(force, 1.0f);
  else
    ApplyForce(force);
}

void TransformSpring::AddSpreadForce(const Vector3& force, float frames) {
  float scale = Time::timeScale();
  if (scale == 0.0f) return;
  // Cancels the time scale in MoveByVelocity: at scale 0.5 a force of 1 becomes a velocity of 2,
  // which moves the state by 1.
  Vector3 scaled = force / scale;
  float n = Mathf::Clamp(frames, 1.0f, static_cast<float>(kSoftForceFrames));
  Vector3 share = scaled / n;
  ApplyForce(share);
  // With the immediate share this makes n shares for a whole n (halves round to even).
  int pending = Mathf::RoundToInt(n) - 1;
  for (int i = 0; i < pending; ++i) soft_forces_[i] += share;
}

void TransformSpring::ApplyForce(const Vector3& force) {
  // The ramp is applied when a share falls due, not when it was queued, so pending shares are
  // weakened too.
  Velocity += force * force_scale_;
  LimitVelocity();
  MoveByVelocity();
}

void TransformSpring::MoveByVelocity() {
  State += Velocity * Time::timeScale();
  // Only the state is clamped; velocity pushing against a limit remains until the spring turns it
  // round.
  for (int axis = 0; axis < 3; ++axis) State[axis] = Mathf::Clamp(State[axis], MinState[axis], MaxState[axis]);
}

void TransformSpring::LimitVelocity() { Velocity = Vector3::ClampMagnitude(Velocity, MaxVelocity); }

void TransformSpring::Stop(bool includeSoftForces) {
  Velocity = Vector3::zero();
  if (includeSoftForces) ClearSpreadForce();
}

void TransformSpring::ClearSpreadForce() { soft_forces_.fill(Vector3::zero()); }

// Pending spread forces and a running ramp are kept, and the transform changes only at the next
// write-back.
void TransformSpring::Reset() {
  Velocity = Vector3::zero();
  State = RestState;
}

void TransformSpring::RampVelocityIn(float seconds) {
  ramp_length_ = seconds;
  ramp_end_time_ = Time::time() + seconds;
  force_scale_ = 0.0f;
}

void TransformSpring::ApplyPosition() { Target().SetLocalPosition(State); }
// Builds on the value the transform holds now, so offsets pile up unless something else sets the
// position between steps.
void TransformSpring::ApplyPositionAdditiveLocal() { Target().SetLocalPosition(Target().localPosition() + State); }
void TransformSpring::ApplyPositionAdditiveGlobal() { Target().SetPosition(Target().position() + State); }
void TransformSpring::ApplyPositionAdditiveSelf() {
  engine::Transform& t = Target();
  t.SetPosition(t.position() + t.TransformDirection(State));
}
// Angles are sprung as plain numbers without wrapping: from 350 to a rest of 10 the state travels
// back through 340 degrees.
void TransformSpring::ApplyRotation() { Target().SetLocalEulerAngles(State); }
void TransformSpring::ApplyRotationAdditiveLocal() {
  Target().SetLocalEulerAngles(Target().localEulerAngles() + State);
}
void TransformSpring::ApplyRotationAdditiveGlobal() { Target().SetEulerAngles(Target().eulerAngles() + State); }
void TransformSpring::ApplyScale() { Target().SetLocalScale(State); }
void TransformSpring::ApplyScaleAdditiveLocal() { Target().SetLocalScale(Target().localScale() + State); }

}  // namespace framework
