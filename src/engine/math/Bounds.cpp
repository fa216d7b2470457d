#include "engine/math/Bounds.h"

namespace engine {

bool Bounds::Contains(const Vector3& p) const {
  Vector3 mn = min();
  Vector3 mx = max();
  return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y && p.z >= mn.z && p.z <= mx.z;
}

bool Bounds::Intersects(const Bounds& b) const {
  Vector3 mn = min(), mx = max(), bmn = b.min(), bmx = b.max();
  return mn.x <= bmx.x && mx.x >= bmn.x && mn.y <= bmx.y && mx.y >= bmn.y && mn.z <= bmx.z && mx.z >= bmn.z;
}

Vector3 Bounds::ClosestPoint(const Vector3& p) const {
  Vector3 mn = min(), mx = max();
  return {Mathf::Clamp(p.x, mn.x, mx.x), Mathf::Clamp(p.y, mn.y, mx.y), Mathf::Clamp(p.z, mn.z, mx.z)};
}

// Slab test: the ray is inside the box between the latest entry and the earliest exit over the axes.
bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
  Vector3 mn = min(), mx = max();
  float enter = Mathf::NegativeInfinity;
  float exit = Mathf::Infinity;
  for (int axis = 0; axis < 3; ++axis) {
    float o = ray.origin[axis];
    float d = ray.direction[axis];
    if (d == 0.0f) {
      // Parallel to this slab: inside it for the whole ray or never (avoids 0 * inf).
      if (o < mn[axis] || o > mx[axis]) return false;
      continue;
    }
    float t0 = (mn[axis] - o) / d;
    float t1 = (mx[axis] - o) / d;
    if (t0 > t1) {
      float t = t0;
      t0 = t1;
      t1 = t;
    }
    enter = Mathf::Max(enter, t0);
    exit = Mathf::Min(exit, t1);
  }
  if (enter > exit || exit < 0.0f) return false;
  distance = enter;
  return true;
}

}  // namespace engine
