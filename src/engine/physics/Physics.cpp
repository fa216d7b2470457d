/*
 * Answers ray, sphere, capsule and overlap queries against the colliders held by the physics
 * world. Rays and casts go through RayQuery or CastQuery, which normalise the direction, cap the
 * distance, bring the world up to date, gather candidates from the bounds tree, filter them and
 * test exact shapes; overlaps follow the same path in OverlapQuery without a direction. Hits stay
 * as Found records pointing at proxies until MakeHit turns them into RaycastHits. The world must
 * be synced before candidates are gathered, since a sync can change both the tree and the shapes.
 */
#include "engine/physics/Physics.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Far enough for any scene; keeps the bounds tree's ray and box arithmetic finite.
constexpr float kFarthest = 1e6f;

// The range test comes first because shifting a 32-bit value by a negative count or by 32 and more
// is undefined. With mask ~(1 << 2), layer 2 finds a 0 bit and is refused, while layer 3 finds a
// 1.
bool InMask(int mask, int layer) { return layer >= 0 && layer < 32 && ((static_cast<uint32_t>(mask) >> layer) & 1u); }

// Settled once per query, so the global setting is read only for UseGlobal; a value that is
// neither Collide nor UseGlobal leaves triggers out.
bool HitsTriggers(QueryTriggerInteraction q) {
  return q == QueryTriggerInteraction::Collide ||
         (q == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers());
}

// Taking part and the layer are read live from the object, but the trigger flag is the one stored
// in the proxy at its last sync.
struct Filter {
  int mask;
  bool triggers;
  bool Accepts(const ColliderProxy* p) const {
    return p->owner->participates() && InMask(mask, p->Layer()) && (triggers || !p->trigger);
  }
};

RaycastHit MakeHit(const ColliderProxy* p, const NarrowHit& h) {
  RaycastHit hit;
  hit.SetPoint(h.point);
  hit.SetNormal(h.normal);
  hit.SetDistance(h.distance);
  hit.SetTriangleIndex(h.triangle);
  hit.SetCollider(p->owner);
  return hit;
}

// The proxy is borrowed from the world and dies with its collider's removal, so a Found must not
// outlive the query call that made it.
struct Found {
  const ColliderProxy* proxy;
  NarrowHit hit;
};

// Adds one collider's hit to a query's results; `first_only` keeps just the nearest.
void Keep(std::vector<Found>& out, const ColliderProxy* proxy, const NarrowHit& hit, bool first_only) {
  // With `first_only` the list never holds more than one entry, which is why the other branch may
  // compare with the front alone.
  if (!first_only || out.empty()) {
    out.push_back({proxy, hit});
  } else if (hit.distance < out.front().hit.distance) {
    // Candidates come in joining order: an equally near later one does not replace the first.
    out.front() = {proxy, hit};
  }
}

// Nearest first; equally near hits keep the candidates' joining order.
void SortByDistance(std::vector<Found>& out) {
  // The stable sort is what keeps ties in joining order; std::sort could swap them.
  std::stable_sort(out.begin(), out.end(), [](const Found& a, const Found& b) { return a.hit.distance < b.hit.distance; });
}

// The nearest hit of the ray on one collider.
bool RayOn(ColliderProxy* p, const Vector3& o, const Vector3& d, float max_dist, NarrowHit& out) {
  if (p->bvh) {
    bool any = false;
    // The tree only narrows down the triangles the segment may cross; each one still gets the
    // exact test. `any` guards the comparison, since `out` holds no distance before the first hit.
    ForEachTriangleOnRay(*p->bvh, p->shape, o, o + d * max_dist,
                         [&](const Vector3& a, const Vector3& b, const Vector3& c, int index) {
                           NarrowHit h;
                           if (RayTriangle(a, b, c, o, d, max_dist, h) && (!any || h.distance < out.distance)) {
                             h.triangle = index;
                             out = h;
                             any = true;
                           }
                         });
    return any;
  }
  if (p->shape.kind == ShapeKind::ConvexMesh) {
    // A convex collider without mesh data has no core, so nothing can hit it.
    if (!p->core) return false;
    btSphereShape point(0);
    Core mover;
    mover.shape = &point;
    mover.pose = ToBt(o, Quaternion::identity());
    mover.radius = kContactTolerance * 2;  // a ray as a very thin sphere: hulls have no ray test of their own
    return CastCore(mover, d, max_dist, p->MakeCore(), out) == CastOutcome::Hit;
  }
  return RayPrimitive(p->shape, o, d, max_dist, out) == CastOutcome::Hit;
}

// Every collider the ray meets, with its nearest hit; `first_only` keeps only the nearest one.
std::vector<Found> RayQuery(const Vector3& origin, const Vector3& direction, float max_distance, int mask,
                            QueryTriggerInteraction triggers, bool first_only) {
  std::vector<Found> out;
  Vector3 d = direction.normalized();
  // A zero direction gives no ray to follow. The negated comparison turns away NaN as well as
  // negative distances, because NaN >= 0 is false.
  if (d.sqrMagnitude() == 0 || !(max_distance >= 0)) return out;
  // The default distance is infinity, and infinity times a zero component of `d` would make the
  // end point NaN; capped, it becomes 1e6.
  float max_dist = std::min(max_distance, kFarthest);
  PhysicsWorld& w = PhysicsWorld::Get();
  w.SyncIfStale();
  // Kept between calls to reuse its storage. The next query on the same thread overwrites it, so
  // results copy the pointers they need into `out`.
  static thread_local std::vector<ColliderProxy*> near;
  w.CandidatesOnRay(origin, origin + d * max_dist, near);
  Filter f{mask, HitsTriggers(triggers)};
  for (ColliderProxy* p : near) {
    if (!f.Accepts(p)) continue;
    NarrowHit h;
    // Candidates come in joining order, not by distance, so a hit cannot end the loop but can
    // shorten the ray. With a limit of 100 and a first hit at 12, later colliders are tested only
    // up to 12: one at 7 takes its place, one at 30 is missed.
    float limit = first_only && !out.empty() ? out.front().hit.distance : max_dist;
    if (RayOn(p, origin, d, limit, h)) Keep(out, p, h, first_only);
  }
  SortByDistance(out);
  return out;
}

// Sweeps a convex core (sphere or capsule) and returns what it meets.
std::vector<Found> CastQuery(const Core& mover, const Bounds& start_box, const Vector3& direction, float max_distance,
                             int mask, QueryTriggerInteraction triggers, bool first_only) {
  std::vector<Found> out;
  Vector3 d = direction.normalized();
  if (d.sqrMagnitude() == 0 || !(max_distance >= 0)) return out;
  float max_dist = std::min(max_distance, kFarthest);
  PhysicsWorld& w = PhysicsWorld::Get();
  w.SyncIfStale();
  // This box spans the start and end positions and serves only to pick mesh triangles. For a
  // slanted sweep it is roomy: a box of size 1 moved by (10, 10, 0) gives 11 by 11 by 1.
  Bounds swept = start_box;
  swept.Encapsulate(Bounds(start_box.center + d * max_dist, start_box.size()));
  swept.Expand(4 * kContactTolerance);
  static thread_local std::vector<ColliderProxy*> near;
  // Candidates come from the centre's path widened by the box's half size, which follows a slanted
  // sweep more closely than `swept` does.
  w.CandidatesOnRay(start_box.center, start_box.center + d * max_dist, near,
                    start_box.extents + Vector3::one() * (2 * kContactTolerance));
  Filter f{mask, HitsTriggers(triggers)};
  for (ColliderProxy* p : near) {
    if (!f.Accepts(p)) continue;
    float limit = first_only && !out.empty() ? out.front().hit.distance : max_dist;
    NarrowHit best;
    bool any = false;
    // Convex shapes have a core and triangle meshes a bvh; a collider with neither is never hit.
    if (p->core) {
      any = CastCore(mover, d, limit, p->MakeCore(), best) == CastOutcome::Hit;
    } else if (p->bvh) {
      ForEachTriangle(*p->bvh, p->shape, swept.min(), swept.max(),
                      [&](const Vector3& a, const Vector3& b, const Vector3& c, int index) {
                        // The corners are already in world space, so the target's pose is left as
                        // it is. The zero margin stops Bullet from thickening the triangle, which
                        // would shorten the hit distances.
                        btTriangleShape tri(ToBt(a), ToBt(b), ToBt(c));
                        tri.setMargin(0);
                        Core target;
                        target.shape = &tri;
                        NarrowHit h;
                        // `limit` stays fixed while one mesh is walked, so the nearest triangle is
                        // found by comparing with `best`.
                        if (CastCore(mover, d, limit, target, h) == CastOutcome::Hit && (!any || h.distance < best.distance)) {
                          h.triangle = index;
                          best = h;
                          any = true;
                        }
                      });
    }
    if (any) Keep(out, p, best, first_only);
  }
  SortByDistance(out);
  return out;
}

// Colliders the core touches or overlaps, in joining order.
std::vector<Collider*> OverlapQuery(const Core& core, const Bounds& box, int mask, QueryTriggerInteraction triggers,
                                    bool first_only) {
  std::vector<Collider*> out;
  PhysicsWorld& w = PhysicsWorld::Get();
  w.SyncIfStale();
  static thread_local std::vector<ColliderProxy*> near;
  w.CandidatesInBox(box.min(), box.max(), near);
  Filter f{mask, HitsTriggers(triggers)};
  for (ColliderProxy* p : near) {
    if (!f.Accepts(p)) continue;
    bool touching = false;
    float gap;
    Vector3 n, point;
    if (p->core) {
      // `gap` is read only after CoreGap has succeeded. Zero counts as touching here, unlike the
      // trigger test of the physics step, which wants a gap below zero.
      touching = CoreGap(core, p->MakeCore(), gap, n, point) && gap <= 0;
    } else if (p->bvh) {
      ForEachTriangle(*p->bvh, p->shape, box.min(), box.max(), [&](const Vector3& a, const Vector3& b, const Vector3& c, int) {
        // The walk goes on after a match, so later triangles must be skipped, or a miss would set
        // `touching` back to false.
        if (touching) return;
        btTriangleShape tri(ToBt(a), ToBt(b), ToBt(c));
        tri.setMargin(0);
        Core target;
        target.shape = &tri;
        touching = CoreGap(core, target, gap, n, point) && gap <= 0;
      });
    }
    if (!touching) continue;
    out.push_back(p->owner);
    // The yes-or-no checks need one collider, whichever it is.
    if (first_only) break;
  }
  return out;
}

// Bullet's capsule lies along Y, so up is turned onto the segment. From (0,0,0) to (4,0,0) the
// centre is (2,0,0) and Y turns to X. Equal end points have no axis and keep the identity, leaving
// a sphere. The core only points at `shape`, which must outlive it.
Core CapsuleCore(btCapsuleShape& shape, const Vector3& a, const Vector3& b, float radius) {
  Core c;
  c.shape = &shape;
  Vector3 axis = b - a;
  Quaternion rot = axis.sqrMagnitude() > 0 ? Quaternion::FromToRotation(Vector3::up(), axis) : Quaternion::identity();
  c.pose = ToBt((a + b) * 0.5f, rot);
  c.radius = radius;
  return c;
}

// Boxes both end spheres, and so the whole capsule between them. Ends (0,0,0) and (4,0,0) with
// radius 1 give (-1,-1,-1) to (5,1,1).
Bounds CapsuleBox(const Vector3& a, const Vector3& b, float radius) {
  Bounds box;
  box.SetMinMax(Vector3::Min(a, b) - Vector3::one() * radius, Vector3::Max(a, b) + Vector3::one() * radius);
  return box;
}

// Keeps the order it is given, so the nearest-first sorting carries through to the caller.
std::vector<RaycastHit> ToHits(const std::vector<Found>& found) {
  std::vector<RaycastHit> out;
  out.reserve(found.size());
  for (const Found& f : found) out.push_back(MakeHit(f.proxy, f.hit));
  return out;
}

}  // namespace

// Tests this one collider directly, with no bounds tree, layer mask or trigger filter, so a
// trigger can be hit whatever the global setting. `hit` is left alone when the result is false.
bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  Vector3 d = ray.direction.normalized();
  if (d.sqrMagnitude() == 0 || !(maxDistance >= 0) || !participates()) return false;
  PhysicsWorld::Get().SyncIfStale();
  if (proxy_ == nullptr) return false;
  NarrowHit h;
  if (!RayOn(proxy_, ray.origin, d, std::min(maxDistance, kFarthest), h)) return false;
  hit = MakeHit(proxy_, h);
  return true;
}

// Runs in the static reset together with PhysicsWorld::ResetAll. The values repeat the initial
// ones in the header and must change with them; ignored layers and pairs belong to the world and
// go with it.
void Physics::Reset() {
  gravity_ = {0, -9.81f, 0};
  queries_hit_triggers_ = true;
  auto_sync_transforms_ = false;
}

// Syncs even when the world already did so in this frame and step. Without it or the automatic
// setting, a transform moved after the frame's first query stays unseen by later ones.
void Physics::SyncTransforms() { PhysicsWorld::Get().Sync(); }

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  // SetLayersIgnored indexes and shifts by these numbers unchecked, so bad ones must stop here;
  // the getter below relies on LayersIgnored's own range test.
  if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return;
  PhysicsWorld::Get().SetLayersIgnored(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) { return PhysicsWorld::Get().LayersIgnored(layer1, layer2); }

void Physics::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
  // The world reads both instance IDs without a null test. It stores the smaller first, so the
  // order of a and b does not matter. Queries do not look at ignored pairs.
  if (a == nullptr || b == nullptr) return;
  PhysicsWorld::Get().SetPairIgnored(a, b, ignore);
}

bool Physics::GetIgnoreCollision(const Collider* a, const Collider* b) { return PhysicsWorld::Get().PairIgnored(a, b); }

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  return !RayQuery(origin, direction, maxDistance, layerMask, triggers, true).empty();
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  // Asking for the nearest only lets each hit shorten the search for the rest. `hit` is written
  // only on success.
  auto found = RayQuery(origin, direction, maxDistance, layerMask, triggers, true);
  if (found.empty()) return false;
  hit = MakeHit(found.front().proxy, found.front().hit);
  return true;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  return Raycast(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
  return RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers) {
  return ToHits(RayQuery(origin, direction, maxDistance, layerMask, triggers, false));
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, int layerMask, QueryTriggerInteraction triggers) {
  // The raw difference may serve as direction because RayQuery normalises it, while the length
  // goes in as the limit: (0,0,0) to (0,0,5) becomes direction (0,0,1) and distance 5. Equal
  // points give a zero direction and so no hit.
  return Raycast(start, end - start, Vector3::Distance(start, end), layerMask, triggers);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask,
                       QueryTriggerInteraction triggers) {
  return Raycast(start, end - start, hit, Vector3::Distance(start, end), layerMask, triggers);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  // The core keeps a pointer to this local shape, so it has to live until CastQuery returns.
  btSphereShape point(radius);
  Core mover;
  mover.shape = &point;
  mover.pose = ToBt(origin, Quaternion::identity());
  mover.radius = radius;
  // Bounds takes a full size, hence the diameter: radius 0.5 gives a box 1 wide.
  auto found = CastQuery(mover, Bounds(origin, Vector3::one() * (2 * radius)), direction, maxDistance, layerMask,
                         triggers, true);
  if (found.empty()) return false;
  hit = MakeHit(found.front().proxy, found.front().hit);
  return true;
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, int layerMask,
                         QueryTriggerInteraction triggers) {
  return SphereCast(ray.origin, radius, ray.direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::SphereCast(const Ray& ray, float radius, float maxDistance, int layerMask,
                         QueryTriggerInteraction triggers) {
  // Only fills the parameter of the full overload; the caller wants just the answer.
  RaycastHit unused;
  return SphereCast(ray.origin, radius, ray.direction, unused, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::SphereCastAll(const Ray& ray, float radius, float maxDistance, int layerMask,
                                               QueryTriggerInteraction triggers) {
  return SphereCastAll(ray.origin, radius, ray.direction, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                               float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  btSphereShape point(radius);
  Core mover;
  mover.shape = &point;
  mover.pose = ToBt(origin, Quaternion::identity());
  mover.radius = radius;
  // Passing false keeps every collider's nearest hit and the full distance for each, where
  // SphereCast would shorten it.
  return ToHits(CastQuery(mover, Bounds(origin, Vector3::one() * (2 * radius)), direction, maxDistance, layerMask,
                          triggers, false));
}

bool Physics::CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                          RaycastHit& hit, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  // Bullet's height is the distance between the end centres, without the caps: centres 2 apart
  // with radius 0.5 give height 2 and a capsule 3 long overall.
  btCapsuleShape shape(radius, Vector3::Distance(point1, point2));
  Core mover = CapsuleCore(shape, point1, point2, radius);
  auto found =
      CastQuery(mover, CapsuleBox(point1, point2, radius), direction, maxDistance, layerMask, triggers, true);
  if (found.empty()) return false;
  hit = MakeHit(found.front().proxy, found.front().hit);
  return true;
}

bool Physics::CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                          float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  RaycastHit unused;
  return CapsuleCast(point1, point2, radius, direction, unused, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
  btSphereShape point(radius);
  Core core;
  core.shape = &point;
  core.pose = ToBt(position, Quaternion::identity());
  core.radius = radius;
  // Takes no distance, so the result stays in joining order instead of being sorted by nearness.
  return OverlapQuery(core, Bounds(position, Vector3::one() * (2 * radius)), layerMask, triggers, false);
}

bool Physics::CheckSphere(const Vector3& position, float radius, int layerMask, QueryTriggerInteraction triggers) {
  btSphereShape point(radius);
  Core core;
  core.shape = &point;
  core.pose = ToBt(position, Quaternion::identity());
  core.radius = radius;
  // Same test as OverlapSphere, but the search stops at the first collider found.
  return !OverlapQuery(core, Bounds(position, Vector3::one() * (2 * radius)), layerMask, triggers, true).empty();
}

bool Physics::CheckCapsule(const Vector3& start, const Vector3& end, float radius, int layerMask,
                           QueryTriggerInteraction triggers) {
  btCapsuleShape shape(radius, Vector3::Distance(start, end));
  Core core = CapsuleCore(shape, start, end, radius);
  return !OverlapQuery(core, CapsuleBox(start, end, radius), layerMask, triggers, true).empty();
}

// ---------------------------------------------------------------- hit records

Rigidbody* RaycastHit::rigidbody() const {
  Collider* c = collider_.get();
  return c ? c->attachedRigidbody() : nullptr;
}

// The body's object wins over the collider's own: a hit on a child collider of a body gives the
// body's transform. Without a body it is the collider's, and without a collider null.
Transform* RaycastHit::transform() const {
  if (Rigidbody* rb = rigidbody()) return rb->transform();
  Collider* c = collider_.get();
  return c ? c->transform() : nullptr;
}

}  // namespace engine
