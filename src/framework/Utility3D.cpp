/*
 * Stateless geometry helpers and makers of debug objects. The signed angles take their size from
 * an unsigned angle and their sign from a cross product; ComputeAlignedRotation uses them to split
 * an aim into yaw and pitch and returns a weighted turn. The debug makers share one path: a new
 * material made transparent, a primitive without an active collider, then an optional pivot and
 * parent, with the outermost object returned.
 */
#include "framework/Utility3D.h"

#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Primitives.h"

#include <string>

namespace framework {
namespace {

using engine::Quaternion;
using engine::Vector3;

// The normal need not have unit length, because the result is divided by its squared length: v (3,
// 4, 0) on n (0, 2, 0) gives n * 8 / 4 = (0, 4, 0). A normal near zero gives zero, so callers
// subtract nothing.
Vector3 ProjectOnto(const Vector3& v, const Vector3& n) {
  float nn = Vector3::Dot(n, n);
  if (nn < engine::Mathf::Epsilon) return Vector3::zero();
  return n * (Vector3::Dot(v, n) / nn);
}

}  // namespace

Vector3 Utility3D::RandomDirection() { return (engine::Random::rotation() * Vector3(0, 1, 0)).normalized(); }

bool Utility3D::WithinRange(const Vector3& a, const Vector3& b, float range, float& distance) {
  distance = Vector3::Distance(a, b);
  return distance <= range;
}

float Utility3D::DistanceToRay(const engine::Ray& ray, const Vector3& point) {
  // With a unit direction the cross product's length is the perpendicular distance: direction (0,
  // 0, 1) from the origin and point (3, 0, -5) give 3, although the point lies behind the origin.
  return Vector3::Cross(ray.direction, point - ray.origin).magnitude();
}

bool Utility3D::IsOnScreen(const engine::Camera* camera, const engine::Renderer* renderer, const Vector3& worldPosition,
                           Vector3& screenPosition) {
  screenPosition = Vector3::zero();
  if (!engine::Object::IsAlive(camera) || !engine::Object::IsAlive(renderer) || !renderer->isVisible()) return false;
  screenPosition = camera->WorldToScreenPoint(worldPosition);
  // Only depth is tested here, not the screen's edges. A point behind the camera returns false but
  // leaves its projected value in screenPosition.
  return screenPosition.z >= 0;
}

bool Utility3D::InLineOfSight(const Vector3& from, const engine::Transform* target, const Vector3& offset,
                              int layerMask) {
  Vector3 difference = target->position() + offset - from;
  engine::RaycastHit hit;
  // The length limit keeps anything beyond the target point from counting as an obstacle.
  if (!engine::Physics::Raycast(from, difference, hit, difference.magnitude(), layerMask)) return true;
  engine::Collider* collider = hit.collider();
  return collider != nullptr && collider->transform()->root() == target;
}

float Utility3D::SignedAngleToTarget(const Vector3& from, const Vector3& forward, const Vector3& to) {
  Vector3 direction = (to - from).normalized();
  // Only the cross product's height gives the sign: forward (0, 0, 1) and direction (1, 0, 0) give
  // +90, direction (-1, 0, 0) gives -90. A target straight behind has side 0 and comes out
  // positive.
  float side = Vector3::Cross(forward, direction).y;
  float angle = Vector3::Angle(forward, direction);
  return side < 0 ? -angle : angle;
}

float Utility3D::HorizontalSignedAngleToTarget(const Vector3& from, const Vector3& forward, const Vector3& to) {
  // Forward (0, 0, 1) and a target at (0, 5, 5) from the origin give 0 here, where the full
  // version gives 45.
  return SignedAngleToTarget(HorizontalVector(from), HorizontalVector(forward), HorizontalVector(to));
}

float Utility3D::SignedAngleAroundAxis(const Vector3& a, const Vector3& b, const Vector3& normal) {
  // Removing the parts along the normal leaves the turn within its plane: for normal (0, 1, 0), a
  // (0, 3, 1) and b (1, -2, 0) become (0, 0, 1) and (1, 0, 0), which is +90; swapped they give
  // -90.
  Vector3 pa = a - ProjectOnto(a, normal);
  Vector3 pb = b - ProjectOnto(b, normal);
  float angle = Vector3::Angle(pa, pb);
  return Vector3::Dot(normal, Vector3::Cross(pa, pb)) < 0 ? angle * -1.0f : angle;
}

Quaternion Utility3D::ComputeAlignedRotation(const Quaternion& rotation, const Quaternion& referenceRotation,
                                             const Vector3& targetDirection, float weight, const Vector3& axis,
                                             const Vector3& upAxis, const Quaternion& postRotation) {
  // From here the target is in the reference frame, the frame in which axis and upAxis are given.
  Vector3 localTarget = Quaternion::Inverse(referenceRotation) * targetDirection.normalized();
  float yaw = SignedAngleAroundAxis(axis, localTarget, upAxis);
  Quaternion yawRotation = Quaternion::AngleAxis(yaw, upAxis);
  Vector3 flatTarget = localTarget - ProjectOnto(localTarget, upAxis);
  float pitch = SignedAngleAroundAxis(flatTarget, localTarget, Vector3::Cross(upAxis, localTarget));
  Quaternion pitchRotation = Quaternion::AngleAxis(pitch, Vector3::Cross(upAxis, axis));
  // The tilt acts first, about the untilted side axis, and the yaw then carries it round. Swapping
  // the factors would tilt about the wrong side.
  Vector3 turnedAxis = (yawRotation * pitchRotation) * axis;
  Vector3 up = upAxis;
  Vector3::OrthoNormalize(turnedAxis, up);
  Quaternion targetFrame = referenceRotation * Quaternion::LookRotation(turnedAxis, up);
  Quaternion restFrame = referenceRotation * Quaternion::LookRotation(axis, upAxis);
  // Undoing the rest frame leaves a world-space turn from the rest direction to the target, so it
  // goes on the left of the rotation. Weight 0 keeps the rotation; weight 1 applies the whole
  // turn.
  Quaternion delta = targetFrame * Quaternion::Inverse(restFrame);
  return Quaternion::Lerp(Quaternion::identity(), delta, weight) * rotation * postRotation;
}

void Utility3D::SetMaterialTransparent(engine::Material* material) {
  // The mode value does not blend by itself; the factors, depth write, keywords and queue below
  // have to change with it.
  material->SetFloat(kBlendModeProperty, kFadeBlendMode);
  material->SetInt(kSourceBlendProperty, kBlendSourceAlpha);
  material->SetInt(kDestinationBlendProperty, kBlendOneMinusSourceAlpha);
  material->SetInt(kDepthWriteProperty, 0);
  material->DisableKeyword(kAlphaTestKeyword);
  material->EnableKeyword(kAlphaBlendKeyword);
  material->DisableKeyword(kAlphaPremultiplyKeyword);
  material->SetRenderQueue(kTransparentQueue);
}

engine::GameObject* Utility3D::CreateDebugPrimitive(engine::PrimitiveType kind, engine::Transform* parent,
                                                    const Vector3& scale, const engine::Color& colour,
                                                    const Vector3& offset) {
  auto* material = new engine::Material(engine::Shader::Find(kDebugShaderName));
  SetMaterialTransparent(material);
  material->SetColor(colour);

  engine::GameObject* primitive = engine::GameObject::CreatePrimitive(kind);
  // Keeps the marker out of physics queries such as line-of-sight rays.
  if (auto* collider = primitive->GetComponent<engine::Collider>()) collider->SetEnabled(false);
  if (auto* renderer = primitive->GetComponent<engine::Renderer>()) renderer->SetMaterial(material);
  primitive->transform()->SetLocalScale(scale);
  primitive->SetName(kDebugNamePrefix + primitive->name());

  engine::GameObject* outermost = primitive;
  if (offset != Vector3::zero()) {
    // The pivot takes the prefixed name and the primitive loses the prefix again: "Debug Sphere"
    // holds "Sphere". The pivot is unscaled, so the offset is not multiplied by the primitive's
    // scale.
    outermost = engine::GameObject::Create(primitive->name());
    std::string name = primitive->name();
    const std::string prefix = kDebugNamePrefix;
    for (size_t at = name.find(prefix); at != std::string::npos; at = name.find(prefix, at)) name.erase(at, prefix.size());
    primitive->SetName(name);
    primitive->transform()->SetParent(outermost->transform());
    primitive->transform()->SetLocalPosition(offset);
  }
  if (parent != nullptr) {
    outermost->transform()->SetParent(parent);
    outermost->transform()->SetLocalPosition(Vector3::zero());
  }
  return outermost;
}

engine::GameObject* Utility3D::DebugPointer(engine::Transform* parent) {
  // The nonzero offset means the caller gets the pivot, so turning it swings the needle about its
  // base area.
  return CreateDebugPrimitive(engine::PrimitiveType::Sphere, parent, {0.01f, 0.01f, 3}, {1, 1, 0, 0.75f}, {0, 0, 1});
}

engine::GameObject* Utility3D::DebugBall(engine::Transform* parent) {
  return CreateDebugPrimitive(engine::PrimitiveType::Sphere, parent, {0.25f, 0.25f, 0.25f}, {1, 0, 0, 0.5f},
                              Vector3::zero());
}

}  // namespace framework
