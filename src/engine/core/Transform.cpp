/*
 * Does the pose arithmetic and keeps the tree of objects. Only local values are stored: world
 * reads recurse up through the parents, and world setters first turn their value into the parent's
 * space, so moving a parent carries its children without touching them. SetParent joins the two
 * halves: it checks, saves the world pose, relinks, restores the pose, and then hands the object
 * to World, which may send messages. A transform's parent_ and that parent's children_ must change
 * together, or walks up and down the tree disagree.
 */
#include "engine/core/Transform.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <fmt/format.h>

#include <algorithm>
#include <cassert>

namespace engine {

LANTERN_REGISTER(Transform) {
  t.Field("localPosition", &Transform::local_position_, Access::Private);
  t.Field("localRotation", &Transform::local_rotation_, Access::Private);
  t.Field("localScale", &Transform::local_scale_, Access::Private);
}

namespace {
// Division by a zero component gives 0 instead of infinity or NaN, so a flattened axis stays
// finite: (6, 4, 2) by (2, 0, 1) is (3, 0, 2).
Vector3 DivideSafe(const Vector3& v, const Vector3& s) {
  return {s.x != 0 ? v.x / s.x : 0.0f, s.y != 0 ? v.y / s.y : 0.0f, s.z != 0 ? v.z / s.z : 0.0f};
}
}  // namespace

Vector3 Transform::position() const {
  return parent_ ? parent_->TransformPoint(local_position_) : local_position_;
}

void Transform::SetPosition(const Vector3& v) {
  local_position_ = parent_ ? parent_->InverseTransformPoint(v) : v;
}

Quaternion Transform::rotation() const {
  return parent_ ? parent_->rotation() * local_rotation_ : local_rotation_;
}

Quaternion Transform::UnitRotation(const Quaternion& q) {
  // Within this of 1 in squared length a rotation counts as unit: products of unit rotations drift
  // by a few float steps, and those are kept bit for bit so that no computed pose moves.
  constexpr float kUnitSlack = 1e-5f;
  // The dot product is the squared length: a quaternion (0, 0, 0, 2) gives 4 and is normalised,
  // while 1.000005 is within the slack and passes through.
  if (Mathf::Abs(Quaternion::Dot(q, q) - 1.0f) <= kUnitSlack) return q;
  return Quaternion::Normalize(q);
}

void Transform::SetRotation(const Quaternion& q) {
  Quaternion unit = UnitRotation(q);
  // World rotation is parent times local, so the parent's inverse goes on the left to cancel it: a
  // world yaw of 120 degrees under a parent yawed by 90 is stored as 30.
  local_rotation_ = parent_ ? Quaternion::Inverse(parent_->rotation()) * unit : unit;
}

// Multiplies component by component and ignores rotations between the levels, so under a turned,
// unevenly scaled parent it does not match the matrix exactly.
Vector3 Transform::lossyScale() const {
  return parent_ ? Vector3::Scale(parent_->lossyScale(), local_scale_) : local_scale_;
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
  // Scale, then rotate, then move; the inverse relies on this order. With position x = 1, scale 2
  // and no rotation, x = 3 becomes 7.
  Vector3 r = local_position_ + local_rotation_ * Vector3::Scale(local_scale_, p);
  return parent_ ? parent_->TransformPoint(r) : r;
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  // The outermost parent is undone first, then each level down to this one, in reverse of
  // TransformPoint: x = 7 gives (7 - 1) / 2 = 3.
  Vector3 q = parent_ ? parent_->InverseTransformPoint(p) : p;
  return DivideSafe(Quaternion::Inverse(local_rotation_) * (q - local_position_), local_scale_);
}

Matrix4x4 Transform::localToWorldMatrix() const {
  Matrix4x4 local = Matrix4x4::TRS(local_position_, local_rotation_, local_scale_);
  return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Matrix4x4 Transform::worldToLocalMatrix() const {
  // Undone step by step rather than by a general inverse, so a flat scale stays usable.
  Matrix4x4 undo = Matrix4x4::Scale(DivideSafe(Vector3::one(), local_scale_)) *
                   Matrix4x4::Rotate(Quaternion::Inverse(local_rotation_)) * Matrix4x4::Translate(-local_position_);
  return parent_ ? undo * parent_->worldToLocalMatrix() : undo;
}

Vector3 Transform::TransformVector(const Vector3& v) const {
  // No position is added at any level: a vector is scaled and turned, never moved.
  Vector3 r = local_rotation_ * Vector3::Scale(local_scale_, v);
  return parent_ ? parent_->TransformVector(r) : r;
}

Vector3 Transform::InverseTransformVector(const Vector3& v) const {
  Vector3 q = parent_ ? parent_->InverseTransformVector(v) : v;
  return DivideSafe(Quaternion::Inverse(local_rotation_) * q, local_scale_);
}

void Transform::Translate(const Vector3& translation, Space relativeTo) {
  // In Self space the step is turned but not scaled, so a distance of 1 stays 1 world unit on an
  // enlarged object.
  SetPosition(position() + (relativeTo == Space::World ? translation : TransformDirection(translation)));
}

void Transform::Translate(const Vector3& translation, const Transform* relativeTo) {
  SetPosition(position() + (relativeTo ? relativeTo->TransformDirection(translation) : translation));
}

void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
  Quaternion e = Quaternion::Euler(eulers);
  // Multiplying on the right turns about the object's own axes; on the left, as in the World case,
  // about the world's.
  if (relativeTo == Space::Self)
    local_rotation_ = local_rotation_ * e;
  else
    SetRotation(e * rotation());
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo) {
  if (relativeTo == Space::Self)
    local_rotation_ = local_rotation_ * Quaternion::AngleAxis(angle, axis);
  else
    SetRotation(Quaternion::AngleAxis(angle, axis) * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
  Quaternion q = Quaternion::AngleAxis(angle, axis);
  SetPosition(point + q * (position() - point));
  SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
  Vector3 forward = worldPosition - position();
  // A target at the object's own position gives no direction, so the rotation is kept.
  if (forward.sqrMagnitude() > 0) SetRotation(Quaternion::LookRotation(forward, worldUp));
}

void Transform::LookAt(const Transform* target, const Vector3& worldUp) {
  if (target) LookAt(target->position(), worldUp);
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform*>(t);
}

// A transform counts as its own child here; SetParent relies on that to refuse itself as parent.
bool Transform::IsChildOf(const Transform* parent) const {
  for (const Transform* t = this; t != nullptr; t = t->parent_)
    if (t == parent) return true;
  return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  ThrowIfDestroyed();
  if (parent != nullptr) parent->ThrowIfDestroyed();
  // Setting the same parent again changes nothing: the sibling order, the change count and the
  // scene stay as they are.
  if (parent == parent_) return;
  // A tree being destroyed has sent, or is sending, its messages to what it holds: an object that
  // left it would live on after its OnDestroy, one that joined it would go without one.
  if (gameObject()->IsBeingDestroyed()) {
    Debug::LogError(
        fmt::format("Cannot change the parent of the game object '{}' while it is being destroyed.", name()));
    return;
  }
  if (parent != nullptr && parent->gameObject()->IsBeingDestroyed()) {
    Debug::LogError(fmt::format(
        "Cannot set the parent of the game object '{}' while its new parent '{}' is being destroyed.", name(),
        parent->name()));
    return;
  }
  // A loop in the parent chain would make the walks up it, such as root() and position(), never
  // end.
  if (parent != nullptr && parent->IsChildOf(this)) {
    Debug::LogError("Cannot make a transform a child of itself or of one of its children.");
    return;
  }
  // Read before parent_ changes, since all three are worked out through the old chain of parents.
  Vector3 world_position = position();
  Quaternion world_rotation = rotation();
  Vector3 world_scale = lossyScale();
  if (parent_ != nullptr) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = parent;
  ++parent_changes_;
  if (parent_ != nullptr) {
    assert(std::find(parent_->children_.begin(), parent_->children_.end(), this) == parent_->children_.end() &&
           "a transform is listed once, under its own parent only");
    parent_->children_.push_back(this);
  }
  if (worldPositionStays) {
    SetPosition(world_position);
    SetRotation(world_rotation);
    // A world scale of 2 under a parent of scale 4 is stored as 0.5; an axis the parent flattens
    // to 0 is stored as 0.
    local_scale_ = parent_ ? DivideSafe(world_scale, parent_->lossyScale()) : world_scale;
  }
  GameObject* go = gameObject();
  // An object left without a parent goes to the active scene, which need not be the one it was in.
  World::MoveToScene(go, parent_ ? parent_->gameObject()->scene() : World::activeScene());
  // Comes last because it can wake or switch off the subtree, and the messages sent then must find
  // the links, pose and scene settled.
  World::RefreshHierarchy(go);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) throw IndexOutOfRangeException("Transform child out of bounds");
  return children_[static_cast<size_t>(index)];
}

// Each name is matched among direct children only, and the first live match is taken without
// backtracking: with two children named "a", "a/b" fails if only the second holds "b". An empty
// path returns this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : at->children_)
      if (c->IsAlive() && c->gameObject()->name() == name) {
        next = c;
        break;
      }
    if (next == nullptr) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(at);
}

void Transform::DetachChildren() {
  // A copy, because each SetParent erases its child from children_ during the loop.
  std::vector<Transform*> children = children_;
  for (Transform* c : children) c->SetParent(nullptr, true);
}

int Transform::GetSiblingIndex() const {
  if (parent_ == nullptr) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (parent_ == nullptr) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // Clamped after the removal, so the limit is the number of other siblings: among three, an index
  // of 3 becomes 2, the last place. SetAsLastSibling counts on this.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

}  // namespace engine
