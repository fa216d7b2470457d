#pragma once
// Position, rotation and scale of a game object, relative to its parent, and the hierarchy of
// objects. World values are derived from the chain of parents on each read.

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <vector>

namespace engine {

enum class Space { World = 0, Self = 1 };

class Transform : public Component {
  LANTERN_OBJECT(Transform, Component)

  Vector3 localPosition() const { return local_position_; }
  void SetLocalPosition(const Vector3& v) { local_position_ = v; }
  Quaternion localRotation() const { return local_rotation_; }
  // A rotation that is not of unit length is normalised (a zero one becomes identity); unit
  // rotations are stored as they are.
  void SetLocalRotation(const Quaternion& q) { local_rotation_ = UnitRotation(q); }
  Vector3 localScale() const { return local_scale_; }
  void SetLocalScale(const Vector3& v) { local_scale_ = v; }
  Vector3 localEulerAngles() const { return local_rotation_.eulerAngles(); }
  void SetLocalEulerAngles(const Vector3& e) { local_rotation_ = Quaternion::Euler(e); }

  Vector3 position() const;
  void SetPosition(const Vector3& v);
  Quaternion rotation() const;
  // Normalised as SetLocalRotation does.
  void SetRotation(const Quaternion& q);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
  Vector3 lossyScale() const;
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
  }

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  void SetForward(const Vector3& v) { SetRotation(Quaternion::LookRotation(v)); }
  void SetUp(const Vector3& v) { SetRotation(Quaternion::FromToRotation(Vector3::up(), v)); }
  void SetRight(const Vector3& v) { SetRotation(Quaternion::FromToRotation(Vector3::right(), v)); }

  // The object's space to the world's and back; MultiplyPoint3x4 agrees with TransformPoint and
  // InverseTransformPoint (a zero scale component maps to 0 on the way back, as they do).
  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const;

  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }
  Vector3 TransformVector(const Vector3& v) const;
  Vector3 InverseTransformVector(const Vector3& v) const;

  void Translate(const Vector3& translation, Space relativeTo = Space::Self);
  void Translate(const Vector3& translation, const Transform* relativeTo);
  void Rotate(const Vector3& eulers, Space relativeTo = Space::Self);
  void Rotate(const Vector3& axis, float angle, Space relativeTo = Space::Self);
  void RotateAround(const Vector3& point, const Vector3& axis, float angle);
  void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up());
  void LookAt(const Transform* target, const Vector3& worldUp = Vector3::up());

  Transform* parent() const { return parent_; }
  // Keeps the world pose unless asked otherwise, as the platform does. Throws
  // MissingReferenceException when either transform is destroyed; refused, with an error line,
  // while either object is being destroyed.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* root() const;
  int childCount() const { return static_cast<int>(children_.size()); }
  // Throws IndexOutOfRangeException (the platform's "Transform child out of bounds").
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  // A child by name, or a path of names separated by '/'.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* parent) const;
  void DetachChildren();
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  // Counts re-parentings, so that what hangs on the chain of parents (a collider's rigid body)
  // can tell when to look again. Never reset: no cache may take a later hierarchy for an earlier one.
  static uint64_t parentChanges() { return parent_changes_; }

 private:
  static Quaternion UnitRotation(const Quaternion& q);

  friend class GameObject;
  friend class World;
  Vector3 local_position_;
  Quaternion local_rotation_ = Quaternion::identity();
  Vector3 local_scale_ = Vector3::one();
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  static inline uint64_t parent_changes_ = 0;
};

}  // namespace engine

LANTERN_ENUM_NAMES(engine::Space, {{"World", 0}, {"Self", 1}});
