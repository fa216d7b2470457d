#pragma once
// A sphere collider: centre in local space and a radius scaled by the largest axis of the scale.

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
  LANTERN_OBJECT(SphereCollider, Collider)

  Vector3 center() const { return center_; }
  void SetCenter(const Vector3& v) {
    center_ = v;
    Changed();
  }
  float radius() const { return radius_; }
  void SetRadius(float r) {
    radius_ = r;
    Changed();
  }

  ShapeDesc Describe() const override;

 private:
  Vector3 center_;
  float radius_ = 0.5f;
};

}  // namespace engine
