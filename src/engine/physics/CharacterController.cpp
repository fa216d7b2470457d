#include "engine/physics/CharacterController.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <cmath>
#include <vector>

namespace engine {

LANTERN_REGISTER(engine::CharacterController) {
  t.Field("radius", &CharacterController::radius_);
  t.Field("height", &CharacterController::height_);
  t.Field("center", &CharacterController::center_);
  t.Field("stepOffset", &CharacterController::step_offset_);
  t.Field("slopeLimit", &CharacterController::slope_limit_);
  t.Field("skinWidth", &CharacterController::skin_width_);
  t.Field("minMoveDistance", &CharacterController::min_move_distance_);
}

Rigidbody* ControllerColliderHit::rigidbody() const {
  Collider* c = collider_.get();
  return c ? c->attachedRigidbody() : nullptr;
}

GameObject* ControllerColliderHit::gameObject() const {
  Collider* c = collider_.get();
  return c ? c->gameObject() : nullptr;
}

Transform* ControllerColliderHit::transform() const {
  if (Rigidbody* rb = rigidbody()) return rb->transform();
  Collider* c = collider_.get();
  return c ? c->transform() : nullptr;
}

ShapeDesc CharacterController::Describe() const {
  ShapeDesc d;
  d.kind = ShapeKind::Capsule;
  d.center = center_;
  d.radius = radius_;
  d.height = height_;
  d.direction = 1;
  d.upright = true;
  return d;
}

namespace {

constexpr float kTiny = 1e-6f;

struct Contact {
  ColliderProxy* proxy = nullptr;
  NarrowHit hit;
};

}  // namespace

// The controller's capsule, grown by the skin width, swept through the colliders it may touch.
struct CharacterController::Sweeper {
  PhysicsWorld& world;
  ColliderProxy* self;
  btCapsuleShape core;
  float radius;      // capsule radius plus skin
  float skin;
  float half_segment;
  Vector3 offset;    // from the transform position to the capsule's centre
  std::vector<ColliderProxy*> near;

  Sweeper(PhysicsWorld& w, ColliderProxy* p, float skin_width)
      : world(w),
        self(p),
        core(p->shape.radius + skin_width, 2 * p->shape.half_segment),
        radius(p->shape.radius + skin_width),
        skin(skin_width),
        half_segment(p->shape.half_segment),
        offset(p->shape.position - p->pos) {}

  Core MoverAt(const Vector3& pos) const {
    Core c;
    c.shape = &core;
    c.pose = ToBt(pos + offset, Quaternion::identity());
    c.radius = radius;
    return c;
  }

  // Half the size of the capsule's box, grown by the skin or bare, with a little to spare.
  Vector3 Extent(float r) const { return Vector3(r, half_segment + r, r) + Vector3::one() * (2 * kContactTolerance); }

  // The colliders the capsule may meet on its way from a to b.
  void Gather(const Vector3& a, const Vector3& b) { Gather(a, b, Extent(radius)); }
  void Gather(const Vector3& a, const Vector3& b, const Vector3& ext) {
    Vector3 ca = a + offset, cb = b + offset;
    world.CandidatesInBox(Vector3::Min(ca, cb) - ext, Vector3::Max(ca, cb) + ext, near);
    GameObject* own = self->owner->gameObject();
    size_t keep = 0;
    for (ColliderProxy* p : near)
      if (p != self && !p->trigger && p->owner->participates() && p->owner->gameObject() != own &&
          world.MayTouch(*self, *p))
        near[keep++] = p;
    near.resize(keep);
  }

  // How far the controller gets from pos along unit dir (at most dist); the first contact if any.
  float Sweep(const Vector3& pos, const Vector3& dir, float dist, Contact& first) {
    Gather(pos, pos + dir * dist);
    Core mover = MoverAt(pos);
    float best = dist;
    first.proxy = nullptr;
    // A start that overlaps the capsule itself (deeper than the skin) cannot be swept out of:
    // such a collider is left to the recovery step and does not block.
    const float slack = skin + kContactTolerance;
    for (ColliderProxy* p : near) {
      NarrowHit h;
      if (p->core) {
        if (CastCore(mover, dir, best, p->MakeCore(), h, slack) == CastOutcome::Hit && h.distance < best)
          best = h.distance, first.proxy = p, first.hit = h;
      } else if (p->bvh) {
        Vector3 c0 = pos + offset, c1 = c0 + dir * best;
        Vector3 ext(radius, half_segment + radius, radius);
        ForEachTriangle(*p->bvh, p->shape, Vector3::Min(c0, c1) - ext, Vector3::Max(c0, c1) + ext,
                        [&](const Vector3& a, const Vector3& b, const Vector3& c, int index) {
                          btTriangleShape tri(ToBt(a), ToBt(b), ToBt(c));
                          tri.setMargin(0);
                          Core target;
                          target.shape = &tri;
                          NarrowHit th;
                          if (CastCore(mover, dir, best, target, th, slack) == CastOutcome::Hit && th.distance < best) {
                            th.triangle = index;
                            best = th.distance, first.proxy = p, first.hit = th;
                          }
                        });
      }
    }
    return best;
  }

  // Pushes the capsule out of colliders it overlaps (deeper than the skin), deepest first. Only a
  // collider whose bounds meet the bare capsule's box can reach that deep, so the distance solver
  // is asked about those alone, and mostly (standing or walking clear) about none.
  Vector3 Recover(Vector3 pos) {
    for (int iteration = 0; iteration < 4; ++iteration) {
      Gather(pos, pos, Extent(radius - skin));
      if (near.empty()) break;
      Core mover = MoverAt(pos);
      float deepest = skin + kContactTolerance;
      Vector3 push;
      auto consider = [&](const Core& target) {
        float gap;
        Vector3 n, point;
        if (CoreGap(mover, target, gap, n, point) && -gap > deepest) deepest = -gap, push = n * (-gap);
      };
      for (ColliderProxy* p : near) {
        if (p->core) {
          consider(p->MakeCore());
        } else if (p->bvh) {
          Vector3 c = pos + offset, ext(radius, half_segment + radius, radius);
          ForEachTriangle(*p->bvh, p->shape, c - ext, c + ext, [&](const Vector3& a, const Vector3& b, const Vector3& d, int) {
            btTriangleShape tri(ToBt(a), ToBt(b), ToBt(d));
            tri.setMargin(0);
            Core target;
            target.shape = &tri;
            consider(target);
          });
        }
      }
      if (push.sqrMagnitude() == 0) break;
      pos += push;
    }
    return pos;
  }
};

struct CharacterController::Pass {
  std::vector<Contact> contacts;
  std::vector<Vector3> directions;
  std::vector<float> lengths;
  bool climbed_steep = false;
};

CollisionFlags CharacterController::MoveOnce(const Vector3& start, const Vector3& motion, float step, Vector3& end,
                                             Pass& pass) {
  Sweeper& s = *sweeper_;
  pass = Pass();
  CollisionFlags flags = CollisionFlags::None;
  Vector3 pos = start;
  float travelled = 0;  // along the asked motion, for moveLength
  auto record = [&](const Contact& c, const Vector3& dir) {
    pass.contacts.push_back(c);
    pass.directions.push_back(dir);
    pass.lengths.push_back(travelled);
  };
  auto walkable = [&](const Vector3& n) { return Vector3::Angle(n, Vector3::up()) <= slope_limit_ + 0.01f; };

  const float rise = Mathf::Max(motion.y, 0.0f), fall = Mathf::Max(-motion.y, 0.0f);
  // Up: the upward part of the motion plus the step offset, so low steps pass beneath.
  float lifted = 0;
  if (rise + step > 0) {
    Contact c;
    float moved = s.Sweep(pos, Vector3::up(), rise + step, c);
    pos += Vector3::up() * moved;
    travelled += Mathf::Min(moved, rise);  // the step offset's lift is not part of the motion
    if (c.proxy) {
      record(c, Vector3::up());
      if (rise > 0 && moved < rise + kContactTolerance) flags |= CollisionFlags::Above;
    }
    lifted = Mathf::Max(0.0f, moved - rise);
  }

  // Sideways: collide and slide. Walkable ground turns the motion along it; walls and slopes too
  // steep to walk turn it along their horizontal direction only, so they cannot be climbed.
  Vector3 remaining(motion.x, 0, motion.z);
  const Vector3 wish = remaining.normalized();
  Vector3 planes[8];
  int plane_count = 0;
  for (int iteration = 0; iteration < 8; ++iteration) {
    float len = remaining.magnitude();
    if (len < kTiny) break;
    Vector3 dir = remaining / len;
    Contact c;
    float moved = s.Sweep(pos, dir, len, c);
    pos += dir * moved;
    travelled += moved;
    if (!c.proxy) break;
    record(c, dir);
    Vector3 n = c.hit.normal, plane;
    if (walkable(n)) {
      flags |= CollisionFlags::Below;
      plane = n;
    } else {
      flags |= CollisionFlags::Sides;
      plane = Vector3(n.x, 0, n.z).normalized();
      if (plane.sqrMagnitude() < 0.5f) plane = n;
    }
    Vector3 rest = dir * (len - moved);
    rest -= plane * Vector3::Dot(rest, plane);
    for (int i = 0; i < plane_count; ++i) {
      if (Vector3::Dot(rest, planes[i]) >= -kTiny) continue;
      // Against two surfaces at once: only their crease is left.
      Vector3 crease = Vector3::Cross(planes[i], plane).normalized();
      rest = crease * Vector3::Dot(rest, crease);
      for (int j = 0; j < plane_count; ++j)
        if (j != i && Vector3::Dot(rest, planes[j]) < -kTiny) rest = Vector3::zero();
      break;
    }
    if (plane_count < 8) planes[plane_count++] = plane;
    if (Vector3::Dot(rest, wish) <= kTiny) break;  // never turned back against the wish
    remaining = rest;
  }

  // Down: the downward part of the motion plus the lift of the step offset.
  if (lifted + fall > 0) {
    Contact c;
    float moved = s.Sweep(pos, Vector3::down(), lifted + fall, c);
    pos += Vector3::down() * moved;
    travelled += Mathf::Max(0.0f, moved - lifted);
    if (c.proxy) {
      record(c, Vector3::down());
      if (c.hit.normal.y > 0) flags |= CollisionFlags::Below;
      // Landing on a slope too steep to walk, higher than where the move began, means the step
      // offset carried the controller up that slope.
      if (lifted > 0 && !walkable(c.hit.normal) && pos.y > start.y + kContactTolerance) pass.climbed_steep = true;
    }
  }
  end = pos;
  return flags;
}

CollisionFlags CharacterController::Move(const Vector3& motion) {
  if (!participates() || proxy_ == nullptr) {
    Debug::LogError(kInactiveMoveError);
    return CollisionFlags::None;
  }
  PhysicsWorld& world = PhysicsWorld::Get();
  world.SyncIfStale();
  world.SyncCollider(*proxy_);
  Transform* t = transform();
  const Vector3 start = t->position();
  // A motion that is not a number would carry the controller out of the world: it stays put.
  if (!std::isfinite(motion.x) || !std::isfinite(motion.y) || !std::isfinite(motion.z) ||
      motion.magnitude() < min_move_distance_) {
    velocity_ = Vector3::zero();
    collision_flags_ = CollisionFlags::None;
    return collision_flags_;
  }

  Pass pass;
  Vector3 end = start + motion;
  CollisionFlags flags = CollisionFlags::None;
  // Outside the physics world there is nothing to meet: the controller moves freely, and takes
  // part again once it is back inside.
  if (!proxy_->outside) {
    Sweeper sweeper(world, proxy_, Mathf::Max(skin_width_, kContactTolerance * 4));
    sweeper_ = &sweeper;
    Vector3 pos = sweeper.Recover(start);
    float step = isGrounded() && (motion.x != 0 || motion.z != 0) ? Mathf::Max(step_offset_, 0.0f) : 0.0f;
    flags = MoveOnce(pos, motion, step, end, pass);
    if (pass.climbed_steep) flags = MoveOnce(pos, motion, 0, end, pass);
    sweeper_ = nullptr;
  }

  t->SetPosition(end);
  float dt = Time::deltaTime();
  velocity_ = dt > 0 ? (t->position() - start) / dt : Vector3::zero();
  collision_flags_ = flags;
  world.SyncCollider(*proxy_);

  // One message per collider met, in the order they were met.
  std::vector<ControllerColliderHit> hits;
  for (size_t i = 0; i < pass.contacts.size(); ++i) {
    Collider* other = pass.contacts[i].proxy->owner;
    bool seen = false;
    for (const ControllerColliderHit& h : hits) seen = seen || h.collider_.get() == other;
    if (seen) continue;
    ControllerColliderHit h;
    h.controller_ = this;
    h.collider_ = other;
    h.point_ = pass.contacts[i].hit.point;
    h.normal_ = pass.contacts[i].hit.normal;
    h.move_direction_ = pass.directions[i];
    h.move_length_ = pass.lengths[i];
    hits.push_back(h);
  }
  if (!hits.empty()) {
    GameObject* go = gameObject();
    std::vector<Component*> comps = go->components();
    for (const ControllerColliderHit& h : hits) {
      if (h.collider() == nullptr) continue;
      for (Component* c : comps) {
        auto* mb = ObjectCast<Behaviour>(c);
        if (mb == nullptr || !mb->IsAlive() || (mb->GetType().MessageMask() & kMsgControllerColliderHit) == 0) continue;
        SafeCall(mb, "OnControllerColliderHit", [&] { mb->OnControllerColliderHit(h); });
      }
    }
  }
  return flags;
}

bool CharacterController::SimpleMove(const Vector3& speed) {
  float dt = Time::deltaTime();
  if (isGrounded()) simple_move_fall_ = 0;
  simple_move_fall_ += Physics::gravity().y * dt;
  Move(Vector3(speed.x * dt, simple_move_fall_ * dt, speed.z * dt));
  if (isGrounded()) simple_move_fall_ = 0;
  return isGrounded();
}

}  // namespace engine
