#pragma once
// Vector and rotation geometry for the framework's components and those of the weapons,
// creatures and world objects: horizontal vectors, signed angles, aligning a bone's axis with a
// direction, range and ray distances.

#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

namespace framework {

class Utility3D {
 public:
  static engine::Vector3 HorizontalVector(const engine::Vector3& v) { return {v.x, 0.0f, v.z}; }
  static engine::Vector3 RandomDirection();
  // distance = |a − b|; true when it is at most the range.
  static bool WithinRange(const engine::Vector3& a, const engine::Vector3& b, float range, float& distance);
  // The point's distance from the ray's line (the ray's direction has unit length).
  static float DistanceToRay(const engine::Ray& ray, const engine::Vector3& point);
  // Degrees from forward to the target, positive to the right (left-handed, y up).
  static float SignedAngleToTarget(const engine::Vector3& from, const engine::Vector3& forward, const engine::Vector3& to);
  // The same with every height set to 0.
  static float HorizontalSignedAngleToTarget(const engine::Vector3& from, const engine::Vector3& forward,
                                             const engine::Vector3& to);
  // The angle from a to b seen along the normal, both projected onto its plane.
  static float SignedAngleAroundAxis(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& normal);
  // A ray from `from` to the target's position + offset, limited to their distance, on the mask
  // and with the global trigger setting: true when nothing is hit, or when the root of what is hit
  // is the target itself (so hits on the target count only when the target is a root object).
  static bool InLineOfSight(const engine::Vector3& from, const engine::Transform* target,
                            const engine::Vector3& offset, int layerMask);
  // Turns the rotation so that the axis, in the reference rotation's frame, points along the
  // target direction: a turn about the up axis and a tilt, blended by the weight (0..1).
  static engine::Quaternion ComputeAlignedRotation(const engine::Quaternion& rotation,
                                                   const engine::Quaternion& referenceRotation,
                                                   const engine::Vector3& targetDirection, float weight,
                                                   const engine::Vector3& axis, const engine::Vector3& upAxis,
                                                   const engine::Quaternion& postRotation);
};

}  // namespace framework
