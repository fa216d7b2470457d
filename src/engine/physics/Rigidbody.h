#pragma once
// A body the physics step moves: gravity, forces, drag, contacts. Its colliders are those on its
// object and on children without a rigid body of their own. A kinematic body is moved by scripts
// (MovePosition / MoveRotation or its transform) and pushes dynamic bodies without being pushed.

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <cstdint>

namespace engine {

struct RigidbodyProxy;

enum class ForceMode { Force = 0, Acceleration = 5, Impulse = 1, VelocityChange = 2 };

// Bits: positions and rotations frozen per world axis.
enum class RigidbodyConstraints : int {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}

// Kept for scenes; this headless engine steps without rendering and never interpolates.
enum class RigidbodyInterpolation { None, Interpolate, Extrapolate };

class Rigidbody : public Component {
  LANTERN_OBJECT(Rigidbody, Component)

  ~Rigidbody() override;

  float mass() const { return mass_; }
  void SetMass(float m);
  // Velocity is multiplied by 1 / (1 + drag * dt) each step.
  float drag() const { return drag_; }
  void SetDrag(float d) { drag_ = d < 0 ? 0 : d; }
  float angularDrag() const { return angular_drag_; }
  void SetAngularDrag(float d) { angular_drag_ = d < 0 ? 0 : d; }
  bool useGravity() const { return use_gravity_; }
  void SetUseGravity(bool g) { use_gravity_ = g; }
  bool isKinematic() const { return is_kinematic_; }
  void SetIsKinematic(bool k);
  RigidbodyInterpolation interpolation() const { return interpolation_; }
  void SetInterpolation(RigidbodyInterpolation i) { interpolation_ = i; }
  RigidbodyConstraints constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints c);
  bool freezeRotation() const;
  void SetFreezeRotation(bool f);
  // Radians per second.
  float maxAngularVelocity() const { return max_angular_velocity_; }
  void SetMaxAngularVelocity(float v) { max_angular_velocity_ = v < 0 ? 0 : v; }

  Vector3 velocity() const;
  void SetVelocity(const Vector3& v);
  // Radians per second about the world axes.
  Vector3 angularVelocity() const;
  void SetAngularVelocity(const Vector3& w);

  Vector3 position() const;
  void SetPosition(const Vector3& p);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& q);
  // In the object's local space; computed from the colliders until set.
  Vector3 centerOfMass() const;
  void SetCenterOfMass(const Vector3& c);
  void ResetCenterOfMass();
  Vector3 worldCenterOfMass() const;

  // Forces act at the next step: Force (N, over the step) and Acceleration (ignores mass),
  // Impulse (N·s) and VelocityChange (ignores mass) change the velocity at once when it steps.
  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddForce(float x, float y, float z, ForceMode mode = ForceMode::Force) { AddForce({x, y, z}, mode); }
  void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
  // A push away from the explosion, falling off linearly to nothing at `radius` (0: no fall-off),
  // taken at the body's centre of mass lowered by `upwardsModifier` at the explosion.
  void AddExplosionForce(float force, const Vector3& explosionPosition, float radius, float upwardsModifier = 0,
                         ForceMode mode = ForceMode::Force);

  // Reaches the pose at the next step; a kinematic body moves there with the velocity it takes.
  void MovePosition(const Vector3& position);
  void MoveRotation(const Quaternion& rotation);

  bool IsSleeping() const;
  void WakeUp();
  void Sleep();

  // Counts bodies joining and leaving the scene, so that colliders know when to look for their
  // body again. Never reset: no cache may take a later scene for an earlier one.
  static uint64_t presenceChanges() { return presence_changes_; }

 protected:
  void LifecycleEnable() override;
  void LifecycleDisable() override;
  void LifecycleDestroy() override;

 private:
  friend class PhysicsWorld;
  float mass_ = 1;
  float drag_ = 0;
  float angular_drag_ = 0.05f;
  bool use_gravity_ = true;
  bool is_kinematic_ = false;
  RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  float max_angular_velocity_ = 7;
  Vector3 center_of_mass_;
  bool center_of_mass_set_ = false;
  bool outside_told_ = false;  // as Collider's

  // Before the body exists in the world (and while it does not take part) its state lives here.
  Vector3 velocity_;
  Vector3 angular_velocity_;
  RigidbodyProxy* proxy_ = nullptr;
  static inline uint64_t presence_changes_ = 0;
};

}  // namespace engine
