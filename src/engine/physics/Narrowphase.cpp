#include "engine/physics/Narrowphase.h"

#include "engine/math/Mathf.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace engine {

btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
btTransform ToBt(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

// Ray against a sphere the ray starts outside of; t of the first touch.
bool RaySphereOutside(const Vector3& c, float r, const Vector3& o, const Vector3& d, float& t) {
  Vector3 m = o - c;
  float b = Vector3::Dot(m, d);
  float cc = Vector3::Dot(m, m) - r * r;
  if (cc > 0 && b > 0) return false;
  float disc = b * b - cc;
  if (disc < 0) return false;
  t = Mathf::Max(0.0f, -b - std::sqrt(disc));
  return true;
}

float SqrDistanceToSegment(const Vector3& p, const Vector3& a, const Vector3& axis, float length) {
  float s = Mathf::Clamp(Vector3::Dot(p - a, axis), 0.0f, length);
  return (p - (a + axis * s)).sqrMagnitude();
}

CastOutcome RayBox(const WorldShape& s, const Vector3& o, const Vector3& d, float max_dist, NarrowHit& hit) {
  Quaternion inv = Quaternion::Inverse(s.rotation);
  Vector3 lo = inv * (o - s.position), ld = inv * d;
  const Vector3& h = s.half_extents;
  if (std::fabs(lo.x) < h.x && std::fabs(lo.y) < h.y && std::fabs(lo.z) < h.z) return CastOutcome::StartInside;
  float enter = -kInf, exit = kInf;
  int axis = -1;
  float sign = 0;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(ld[i]) < 1e-12f) {
      if (lo[i] < -h[i] || lo[i] > h[i]) return CastOutcome::Miss;
      continue;
    }
    float t1 = (-h[i] - lo[i]) / ld[i], t2 = (h[i] - lo[i]) / ld[i];
    float face = -1;  // entering through the negative face when moving along +axis
    if (t1 > t2) std::swap(t1, t2), face = 1;
    if (t1 > enter) enter = t1, axis = i, sign = face;
    exit = Mathf::Min(exit, t2);
    if (enter > exit) return CastOutcome::Miss;
  }
  if (axis < 0 || exit < 0 || enter < 0 || enter > max_dist) return CastOutcome::Miss;
  Vector3 n;
  n[axis] = sign;
  hit.distance = enter;
  hit.point = o + d * enter;
  hit.normal = s.rotation * n;
  return CastOutcome::Hit;
}

CastOutcome RaySphere(const WorldShape& s, const Vector3& o, const Vector3& d, float max_dist, NarrowHit& hit) {
  if ((o - s.position).sqrMagnitude() < s.radius * s.radius) return CastOutcome::StartInside;
  float t;
  if (!RaySphereOutside(s.position, s.radius, o, d, t) || t > max_dist) return CastOutcome::Miss;
  hit.distance = t;
  hit.point = o + d * t;
  hit.normal = (hit.point - s.position).normalized();
  return CastOutcome::Hit;
}

CastOutcome RayCapsule(const WorldShape& s, const Vector3& o, const Vector3& d, float max_dist, NarrowHit& hit) {
  Vector3 a = s.SegmentA();
  float len = 2 * s.half_segment, r = s.radius;
  if (SqrDistanceToSegment(o, a, s.axis, len) < r * r) return CastOutcome::StartInside;
  float best = kInf;
  Vector3 best_center;
  // The cylinder between the two caps.
  Vector3 m = o - a;
  float md = Vector3::Dot(m, s.axis), nd = Vector3::Dot(d, s.axis);
  Vector3 mp = m - s.axis * md, dp = d - s.axis * nd;
  float aa = Vector3::Dot(dp, dp);
  if (aa > 1e-12f) {
    float bb = Vector3::Dot(mp, dp), cc = Vector3::Dot(mp, mp) - r * r;
    float disc = bb * bb - aa * cc;
    if (disc >= 0) {
      float t = (-bb - std::sqrt(disc)) / aa;
      float along = md + t * nd;
      if (t >= 0 && along >= 0 && along <= len) best = t, best_center = a + s.axis * along;
    }
  }
  for (const Vector3& c : {a, s.SegmentB()}) {
    float t;
    if (RaySphereOutside(c, r, o, d, t) && t < best) best = t, best_center = c;
  }
  if (best > max_dist) return CastOutcome::Miss;
  hit.distance = best;
  hit.point = o + d * best;
  hit.normal = (hit.point - best_center).normalized();
  return CastOutcome::Hit;
}

// The gap between two swept cores at their poses; false when the solvers fail.
bool SolveGap(const btConvexShape* a, const btTransform& pa, const Core& b, float radius_sum, float& gap, Vector3& n,
              Vector3& point_on_b) {
  btGjkEpaSolver2::sResults res;
  btVector3 guess = b.pose.getOrigin() - pa.getOrigin();
  if (guess.length2() < 1e-12f) guess = btVector3(1, 0, 0);
  if (btGjkEpaSolver2::Distance(a, pa, b.shape, b.pose, guess, res) && res.distance > 1e-6f) {
    gap = res.distance - radius_sum;
  } else if (btGjkEpaSolver2::Penetration(a, pa, b.shape, b.pose, guess, res, false)) {
    gap = res.distance - radius_sum;  // the solver's distance is the negative depth here
  } else {
    return false;
  }
  n = FromBt(res.normal).normalized();
  if (n.sqrMagnitude() < 0.5f) return false;
  point_on_b = FromBt(res.witnesses[1]) + n * b.radius;
  return true;
}

// The solvers' answers to the last questions asked, bit for bit. A body at rest asks the same
// question step after step (the controller standing on the floor, the ground probe under it, the
// smoothed view's move from where it settled), and the answer depends on nothing but the key: the
// two shapes, their poses and the radii swept around them.
class GapMemo {
 public:
  // The key of a question about two primitives; false for other shapes (hulls and triangles would
  // need their points in the key, and a cast against them is rare enough to solve each time).
  static bool MakeKey(const btConvexShape* a, const btTransform& pa, const Core& b, float radius_sum, uint32_t* key) {
    size_t n = 0;
    auto put = [&](float v) { std::memcpy(&key[n++], &v, sizeof(float)); };
    auto put_pose = [&](const btTransform& t) {
      // Rows and origin one component at a time: the fourth float of each is padding.
      for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) put(t.getBasis()[r][c]);
      for (int c = 0; c < 3; ++c) put(t.getOrigin()[c]);
    };
    for (const btConvexShape* s : {a, b.shape}) {
      const int type = s->getShapeType();
      int up = 0;
      if (type == CAPSULE_SHAPE_PROXYTYPE)
        up = static_cast<const btCapsuleShape*>(s)->getUpAxis();
      else if (type != BOX_SHAPE_PROXYTYPE && type != SPHERE_SHAPE_PROXYTYPE)
        return false;
      key[n++] = static_cast<uint32_t>(type);
      key[n++] = static_cast<uint32_t>(up);
      const auto* primitive = static_cast<const btConvexInternalShape*>(s);
      for (int c = 0; c < 3; ++c) put(primitive->getImplicitShapeDimensions()[c]);
      for (int c = 0; c < 3; ++c) put(primitive->getLocalScaling()[c]);
      put(primitive->getMargin());
      put_pose(s == a ? pa : b.pose);
    }
    put(b.radius);
    put(radius_sum);
    assert(n == kKeyWords);
    return true;
  }

  struct Answer {
    bool solved = false;
    float gap = 0;
    Vector3 normal, point_on_b;
  };

  const Answer* Find(const uint32_t* key, uint64_t hash) const {
    const Entry* set = &entries_[(hash & (kSets - 1)) * kWays];
    for (size_t i = 0; i < kWays; ++i)
      if (set[i].hash == hash && std::memcmp(set[i].key, key, sizeof(Entry::key)) == 0) return &set[i].answer;
    return nullptr;
  }

  void Keep(const uint32_t* key, uint64_t hash, const Answer& answer) {
    const size_t index = hash & (kSets - 1);
    Entry& e = entries_[index * kWays + next_[index]];
    next_[index] = static_cast<uint8_t>((next_[index] + 1) % kWays);
    e.hash = hash;
    std::memcpy(e.key, key, sizeof(Entry::key));
    e.answer = answer;
  }

  // Only a filter before the keys are compared: the words that tell poses apart (the two
  // origins, the last three words of each shape's part) and the radii. Never 0, the hash of an
  // entry not yet written.
  static uint64_t Hash(const uint32_t* key) {
    uint64_t a = key[18], b = key[19], c = key[20], d = key[kKeyWords - 1];
    a = a << 32 | key[39];
    b = b << 32 | key[40];
    c = c << 32 | key[41];
    d = d << 32 | key[kKeyWords - 2];
    uint64_t h = (a * 0x9e3779b97f4a7c15ull) ^ (b * 0xc2b2ae3d27d4eb4full) ^ (c * 0x165667b19e3779f9ull) ^
                 (d * 0x27d4eb2f165667c5ull);
    return (h ^ (h >> 29)) | 1;
  }

  // Two shapes of 9 words each with a pose of 12, the target's radius and the radii's sum.
  static constexpr size_t kKeyWords = 2 * (9 + 12) + 2;

 private:
  // Enough for the questions of a few steps of a handful of bodies at rest; a question's set is
  // chosen by its hash, and a full set forgets its oldest answer.
  static constexpr size_t kSets = 64;
  static constexpr size_t kWays = 4;
  struct Entry {
    uint64_t hash = 0;
    uint32_t key[kKeyWords] = {};
    Answer answer;
  };
  Entry entries_[kSets * kWays];
  uint8_t next_[kSets] = {};  // per set, the way written next
};

bool GapAt(const btConvexShape* a, const btTransform& pa, const Core& b, float radius_sum, float& gap, Vector3& n,
           Vector3& point_on_b) {
  uint32_t key[GapMemo::kKeyWords];
  if (!GapMemo::MakeKey(a, pa, b, radius_sum, key)) return SolveGap(a, pa, b, radius_sum, gap, n, point_on_b);
  thread_local GapMemo memo;
  const uint64_t hash = GapMemo::Hash(key);
  if (const GapMemo::Answer* known = memo.Find(key, hash)) {
    if (known->solved) gap = known->gap, n = known->normal, point_on_b = known->point_on_b;
    return known->solved;
  }
  GapMemo::Answer answer;
  answer.solved = SolveGap(a, pa, b, radius_sum, answer.gap, answer.normal, answer.point_on_b);
  memo.Keep(key, hash, answer);
  if (answer.solved) gap = answer.gap, n = answer.normal, point_on_b = answer.point_on_b;
  return answer.solved;
}

class TriangleLambda : public btTriangleCallback {
 public:
  TriangleLambda(const WorldShape& pose,
                 const std::function<void(const Vector3&, const Vector3&, const Vector3&, int)>& f)
      : pose_(pose), f_(f) {}
  void processTriangle(btVector3* tri, int, int index) override {
    f_(pose_.position + pose_.rotation * FromBt(tri[0]), pose_.position + pose_.rotation * FromBt(tri[1]),
       pose_.position + pose_.rotation * FromBt(tri[2]), index);
  }

 private:
  const WorldShape& pose_;
  const std::function<void(const Vector3&, const Vector3&, const Vector3&, int)>& f_;
};

}  // namespace

CastOutcome RayPrimitive(const WorldShape& s, const Vector3& o, const Vector3& d, float max_dist, NarrowHit& hit) {
  switch (s.kind) {
    case ShapeKind::Box: return RayBox(s, o, d, max_dist, hit);
    case ShapeKind::Sphere: return RaySphere(s, o, d, max_dist, hit);
    case ShapeKind::Capsule: return RayCapsule(s, o, d, max_dist, hit);
    default: return CastOutcome::Miss;
  }
}

bool RayTriangle(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& o, const Vector3& d,
                 float max_dist, NarrowHit& hit) {
  Vector3 e1 = b - a, e2 = c - a;
  Vector3 p = Vector3::Cross(d, e2);
  float det = Vector3::Dot(e1, p);
  if (det <= 1e-12f) return false;  // back face or edge-on
  Vector3 s = o - a;
  float u = Vector3::Dot(s, p) / det;
  if (u < 0 || u > 1) return false;
  Vector3 q = Vector3::Cross(s, e1);
  float v = Vector3::Dot(d, q) / det;
  if (v < 0 || u + v > 1) return false;
  float t = Vector3::Dot(e2, q) / det;
  if (t < 0 || t > max_dist) return false;
  hit.distance = t;
  hit.point = o + d * t;
  hit.normal = Vector3::Cross(e1, e2).normalized();
  return true;
}

CastOutcome CastCore(const Core& mover, const Vector3& dir, float max_dist, const Core& target, NarrowHit& hit,
                     float inside_slack) {
  const float radius_sum = mover.radius + target.radius;
  btTransform pose = mover.pose;
  const btVector3 start = pose.getOrigin(), step = ToBt(dir);
  float t = 0;
  for (int iteration = 0; iteration < 64; ++iteration) {
    pose.setOrigin(start + step * t);
    float gap;
    Vector3 n, point;
    if (!GapAt(mover.shape, pose, target, radius_sum, gap, n, point)) {
      if (t == 0) return CastOutcome::StartInside;
      hit = {t, FromBt(pose.getOrigin()), -dir, -1};
      return CastOutcome::Hit;
    }
    if (t == 0 && gap < -inside_slack) return CastOutcome::StartInside;
    float approach = -Vector3::Dot(dir, n);
    if (gap <= kContactTolerance) {
      // Touching: a convex pair only meets when moving into each other; sliding along or away
      // from a touching surface is free.
      if (approach <= 1e-3f) return CastOutcome::Miss;
      hit = {t, point, n, -1};
      return CastOutcome::Hit;
    }
    if (approach <= 1e-6f) return CastOutcome::Miss;
    // Nothing of the target lies nearer than its closest point's plane: advancing to that
    // plane never passes through it.
    t += gap / approach;
    if (t > max_dist) return CastOutcome::Miss;
  }
  pose.setOrigin(start + step * t);
  hit = {t, FromBt(pose.getOrigin()), -dir, -1};
  return CastOutcome::Hit;
}

bool CoreGap(const Core& a, const Core& b, float& gap, Vector3& normal, Vector3& point_on_b) {
  return GapAt(a.shape, a.pose, b, a.radius + b.radius, gap, normal, point_on_b);
}

void ForEachTriangle(const btBvhTriangleMeshShape& bvh, const WorldShape& pose, const Vector3& mn, const Vector3& mx,
                     const std::function<void(const Vector3&, const Vector3&, const Vector3&, int)>& f) {
  Quaternion inv = Quaternion::Inverse(pose.rotation);
  Bounds world;
  world.SetMinMax(mn, mx);
  // The world box seen from the mesh: the box around its rotated corners.
  Vector3 c = inv * (world.center - pose.position);
  Vector3 e = world.extents;
  Vector3 ax = inv * Vector3(e.x, 0, 0), ay = inv * Vector3(0, e.y, 0), az = inv * Vector3(0, 0, e.z);
  Vector3 ext(std::fabs(ax.x) + std::fabs(ay.x) + std::fabs(az.x), std::fabs(ax.y) + std::fabs(ay.y) + std::fabs(az.y),
              std::fabs(ax.z) + std::fabs(ay.z) + std::fabs(az.z));
  TriangleLambda cb(pose, f);
  bvh.processAllTriangles(&cb, ToBt(c - ext), ToBt(c + ext));
}

void ForEachTriangleOnRay(btBvhTriangleMeshShape& bvh, const WorldShape& pose, const Vector3& from, const Vector3& to,
                          const std::function<void(const Vector3&, const Vector3&, const Vector3&, int)>& f) {
  Quaternion inv = Quaternion::Inverse(pose.rotation);
  TriangleLambda cb(pose, f);
  bvh.performRaycast(&cb, ToBt(inv * (from - pose.position)), ToBt(inv * (to - pose.position)));
}

}  // namespace engine
