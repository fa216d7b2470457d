#pragma once
// A damped spring that pulls one property of a transform (position, Euler angles or scale, set or
// added to) towards a rest value, one step per fixed update of its owner. The first-person camera
// and held weapons own several each: they set rest values, limits and constants, push impulses
// (at once or spread over steps) and call FixedUpdate from their own fixed update.
//
// The spring counts in fixed steps, not seconds: stiffness and damping are fractions per step, and
// the time scale only shrinks how far the state moves per step (MoveByVelocity).

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

#include <array>
#include <cstdint>

namespace framework {

// Which transform property a spring reads at refresh and how its step writes the state back.
enum class TransformSpringKind : std::int32_t {
  Position = 0,                // localPosition = state
  PositionAdditiveLocal = 1,   // localPosition += state
  PositionAdditiveGlobal = 2,  // position += state
  // position += state taken in the transform's own axes; also: world position (added)
  PositionAdditiveSelf = 3,
  Rotation = 4,                // localEulerAngles = state
  RotationAdditiveLocal = 5,   // localEulerAngles += state
  RotationAdditiveGlobal = 6,  // eulerAngles += state
  Scale = 7,                   // localScale = state
  ScaleAdditiveLocal = 8,      // localScale += state
};

class TransformSpring {
 public:
  // Pending spread forces, one per coming step; entry 0 is the next step's.
  static constexpr int kSoftForceFrames = 120;

  // The kind's write-back is always installed here, whatever autoUpdate says: the flag only
  // governs later refreshes (SetTransform, RefreshKind). The spring starts at rest at the
  // transform's present value. A null transform throws NullReferenceException, and a destroyed
  // one MissingReferenceException at the next write-back, as touching any missing transform does.
  TransformSpring(engine::Transform* transform, TransformSpringKind kind, bool autoUpdate = true);

  engine::Transform* Transform() const { return transform_.get(); }
  // Stores the transform and refreshes, which puts the spring at rest on its present value.
  void SetTransform(engine::Transform* transform);

  // Reads the kind's property into the state and the rest state; installs the write-back when
  // AutoUpdate is set. A kind outside 0..8 reads nothing and writes nothing.
  void RefreshKind();

  // One step: spread force due, spring step, write-back.
  void FixedUpdate();
  // Below time scale 1 the force goes through AddSpreadForce(force, 1), which divides it by the
  // time scale so that the displacement keeps its size in slow motion.
  void AddForce(const engine::Vector3& force);
  // An n-th of the force now and one in each of the next round(n) - 1 steps; n clamped to
  // [1, 120]. At time scale 0 the force is dropped: dividing by the scale would make the velocity
  // infinite, and nothing can move while time stands still.
  void AddSpreadForce(const engine::Vector3& force, float frames);
  void ApplyForce(const engine::Vector3& force);
  void MoveByVelocity();
  void Stop(bool includeSoftForces);
  void ClearSpreadForce();
  void Reset();
  // Forces added in the next `seconds` grow from nothing back to full strength.
  void RampVelocityIn(float seconds);

  TransformSpringKind Kind = TransformSpringKind::Position;
  bool AutoUpdate = true;
  engine::Vector3 State;
  engine::Vector3 Velocity;
  engine::Vector3 RestState;
  engine::Vector3 Stiffness{0.5f, 0.5f, 0.5f};
  engine::Vector3 Damping{0.75f, 0.75f, 0.75f};
  float MaxVelocity = 10000.0f;
  // At or below this speed the spring snaps onto rest. Its owners use 1e-5.
  float MinVelocity = 0.0000001f;
  engine::Vector3 MaxState{10000.0f, 10000.0f, 10000.0f};
  engine::Vector3 MinState{-10000.0f, -10000.0f, -10000.0f};

 private:
  using ApplyStep = void (TransformSpring::*)();

  void Step();
  void LimitVelocity();
  engine::Transform& Target() const { return *transform_; }

  void ApplyPosition();
  void ApplyPositionAdditiveLocal();
  void ApplyPositionAdditiveGlobal();
  void ApplyPositionAdditiveSelf();
  void ApplyRotation();
  void ApplyRotationAdditiveLocal();
  void ApplyRotationAdditiveGlobal();
  void ApplyScale();
  void ApplyScaleAdditiveLocal();

  ApplyStep apply_ = nullptr;  // the empty action until a refresh installs one
  float force_scale_ = 1.0f;
  float ramp_end_time_ = 0.0f;  // engine time
  float ramp_length_ = 0.0f;    // seconds
  std::array<engine::Vector3, kSoftForceFrames> soft_forces_{};
  engine::Ref<engine::Transform> transform_;
};

}  // namespace framework
