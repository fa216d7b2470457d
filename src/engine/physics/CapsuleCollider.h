#pragma once
// A capsule collider: centre, radius, full height (caps included) and the local axis it runs
// along (direction 0 = x, 1 = y, 2 = z).

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
  LANTERN_OBJECT(CapsuleCollider, Collider)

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
  float height() const { return height_; }
  void SetHeight(float h) {
    height_ = h;
    Changed();
  }
  int direction() const { return direction_; }
  void SetDirection(int d) {
    direction_ = d;
    Changed();
  }

  ShapeDesc Describe() const override;

 private:
  Vector3 center_;
  float radius_ = 0.5f;
  float height_ = 2;
  int direction_ = 1;
};

}  // namespace engine
