#pragma once
// A box collider: centre and size in the object's local space.

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
  LANTERN_OBJECT(BoxCollider, Collider)

  Vector3 center() const { return center_; }
  void SetCenter(const Vector3& v) {
    center_ = v;
    Changed();
  }
  Vector3 size() const { return size_; }
  void SetSize(const Vector3& v) {
    size_ = v;
    Changed();
  }

  ShapeDesc Describe() const override;

 private:
  Vector3 center_;
  Vector3 size_ = Vector3::one();
};

}  // namespace engine
