#pragma once
// Vector and rotation geometry for the framework's components and those of the weapons,
// creatures and world objects: horizontal vectors, signed angles, aligning a bone's axis with a
// direction, range and ray distances, screen and line-of-sight tests, and debug primitives.

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class GameObject;
class Material;
class Renderer;
class Transform;
enum class PrimitiveType : int;
}  // namespace engine

namespace framework {

class Utility3D {
 public:
  static constexpr const char* kDebugShaderName = "Standard";
  static constexpr const char* kDebugNamePrefix = "Debug ";
  // The standard shader's fade mode.
  static constexpr const char* kBlendModeProperty = "_Mode";
  static constexpr const char* kSourceBlendProperty = "_SrcBlend";
  static constexpr const char* kDestinationBlendProperty = "_DstBlend";
  static constexpr const char* kDepthWriteProperty = "_ZWrite";
  static constexpr const char* kAlphaTestKeyword = "_ALPHATEST_ON";
  static constexpr const char* kAlphaBlendKeyword = "_ALPHABLEND_ON";
  static constexpr const char* kAlphaPremultiplyKeyword = "_ALPHAPREMULTIPLY_ON";
  static constexpr float kFadeBlendMode = 2;
  static constexpr int kBlendSourceAlpha = 5;
  static constexpr int kBlendOneMinusSourceAlpha = 10;
  static constexpr int kTransparentQueue = 3000;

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
  // screenPosition is zero first; false for a missing camera or renderer, or one that is not
  // visible; otherwise the point's screen position, true when it is in front of the camera.
  static bool IsOnScreen(const engine::Camera* camera, const engine::Renderer* renderer,
                         const engine::Vector3& worldPosition, engine::Vector3& screenPosition);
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

  // Switches a standard-shader material to its fade (alpha-blended) mode.
  static void SetMaterialTransparent(engine::Material* material);
  // A transparent coloured primitive without a working collider, scaled, placed at the offset
  // through a pivot object when the offset is not zero, and put under the parent when one is given.
  static engine::GameObject* CreateDebugPrimitive(engine::PrimitiveType kind, engine::Transform* parent,
                                                  const engine::Vector3& scale, const engine::Color& colour,
                                                  const engine::Vector3& offset);
  // A thin yellow needle along the parent's forward axis.
  static engine::GameObject* DebugPointer(engine::Transform* parent);  // also: CreateDebugPointer
  static engine::GameObject* DebugBall(engine::Transform* parent);     // also: CreateDebugSphere
};

}  // namespace framework
