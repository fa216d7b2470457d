#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <optional>

namespace engine {

namespace {

PhysicsWorld* g_world = nullptr;

// Contacts closer than this count as touching, as the platform's default contact offset.
constexpr float kContactOffset = 0.01f;

enum ObjectKind { kColliderObject = 1, kBodyObject = 2 };

// Bullet damps by (1 - d)^dt per step; this d gives the platform's factor 1 / (1 + drag * dt).
float DampingFor(float drag, float dt) {
  if (drag <= 0 || dt <= 0) return 0;
  double f = std::pow(1.0 + static_cast<double>(drag) * dt, -1.0 / dt);
  return static_cast<float>(1.0 - f);
}

bool SameDesc(const ShapeDesc& a, const ShapeDesc& b) {
  return a.kind == b.kind && SameBits(a.center, b.center) && SameBits(a.size, b.size) &&
         std::memcmp(&a.radius, &b.radius, sizeof(float)) == 0 &&
         std::memcmp(&a.height, &b.height, sizeof(float)) == 0 && a.direction == b.direction && a.mesh == b.mesh &&
         a.mesh_version == b.mesh_version && a.upright == b.upright;
}

bool SameTransform(const btTransform& a, const btTransform& b) {
  return std::memcmp(&a, &b, sizeof(btTransform)) == 0;
}

// The collider's object relative to the body's object, composed from local values only so that
// moving the body does not change it by rounding.
btTransform RelativePose(Transform* from, Transform* ancestor) {
  Vector3 p;
  Quaternion r = Quaternion::identity();
  Vector3 s = Vector3::one();
  for (Transform* t = from; t != nullptr && t != ancestor; t = t->parent()) {
    p = t->localPosition() + t->localRotation() * Vector3::Scale(t->localScale(), p);
    r = t->localRotation() * r;
    s = Vector3::Scale(t->localScale(), s);
  }
  return ToBt(p, r);
}

float CombineValues(float a, float b, int mode_a, int mode_b) {
  switch (static_cast<PhysicMaterialCombine>(std::max(mode_a, mode_b))) {
    case PhysicMaterialCombine::Minimum: return std::min(a, b);
    case PhysicMaterialCombine::Multiply: return a * b;
    case PhysicMaterialCombine::Maximum: return std::max(a, b);
    default: return (a + b) * 0.5f;
  }
}
btScalar CombineFriction(const btCollisionObject* a, const btCollisionObject* b) {
  return CombineValues(a->getFriction(), b->getFriction(), a->getUserIndex2(), b->getUserIndex2());
}
btScalar CombineRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  return CombineValues(a->getRestitution(), b->getRestitution(), a->getUserIndex3(), b->getUserIndex3());
}

void ApplyMaterial(btCollisionObject& o, const PhysicsMaterial* m) {
  o.setFriction(m ? m->dynamicFriction : 0.6f);
  o.setRestitution(m ? m->bounciness : 0.0f);
  o.setUserIndex2(m ? static_cast<int>(m->frictionCombine) : 0);
  o.setUserIndex3(m ? static_cast<int>(m->bounceCombine) : 0);
}

bool ShapesMayTouch(const btCollisionShape* a, const btCollisionShape* b) {
  auto* pa = static_cast<const ColliderProxy*>(a->getUserPointer());
  auto* pb = static_cast<const ColliderProxy*>(b->getUserPointer());
  if (pa == nullptr || pb == nullptr || g_world == nullptr) return true;
  return g_world->MayTouch(*pa, *pb);
}

class FilterDispatcher : public btCollisionDispatcher {
 public:
  using btCollisionDispatcher::btCollisionDispatcher;
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    if (!btCollisionDispatcher::needsCollision(a, b)) return false;
    // Single colliders are filtered here; the children of bodies by the compound callbacks.
    if (a->getUserIndex() == kColliderObject && b->getUserIndex() == kColliderObject)
      return g_world->MayTouch(*static_cast<const ColliderProxy*>(a->getUserPointer()),
                               *static_cast<const ColliderProxy*>(b->getUserPointer()));
    if (a->getUserIndex() == kBodyObject && b->getUserIndex() == kBodyObject) {
      auto* ra = static_cast<const RigidbodyProxy*>(a->getUserPointer());
      auto* rb = static_cast<const RigidbodyProxy*>(b->getUserPointer());
      if (ra->children.empty() || rb->children.empty()) return false;
    }
    return true;
  }
};

struct LeafCollector : btDbvt::ICollide {
  std::vector<ColliderProxy*>* out;
  void Process(const btDbvtNode* leaf) override { out->push_back(static_cast<ColliderProxy*>(leaf->data)); }
};

bool BySeq(const ColliderProxy* a, const ColliderProxy* b) { return a->seq < b->seq; }

btDbvtVolume VolumeOf(const Bounds& b) { return btDbvtVolume::FromMM(ToBt(b.min()), ToBt(b.max())); }

// Once for each time it leaves.
void ReportLeaving(const Object& part, bool& told) {
  if (told) return;
  told = true;
  Debug::LogError(fmt::format(PhysicsWorld::kLeftWorldError, Debug::Excerpt(part.name()), part.GetType().Name(),
                              Physics::kWorldExtent));
}

}  // namespace

Core ColliderProxy::MakeCore() const {
  Core c;
  c.shape = core.get();
  c.pose = ToBt(shape.position, shape.rotation);
  c.radius = (shape.kind == ShapeKind::Sphere || shape.kind == ShapeKind::Capsule) ? shape.radius : 0;
  return c;
}

btTransform ColliderProxy::ObjectTransform() const {
  // An upright capsule stands upright whatever its object's rotation.
  if (desc.upright) return ToBt(shape.position, Quaternion::identity());
  return ToBt(pos, rot) * shape_in_object;
}

int ColliderProxy::Layer() const { return owner->gameObject()->layer(); }

btTransform RigidbodyProxy::ObjectPose() const {
  return body->getWorldTransform() * btTransform(btQuaternion::getIdentity(), -ToBt(com));
}

PhysicsWorld& PhysicsWorld::Get() {
  if (g_world == nullptr) g_world = new PhysicsWorld();
  return *g_world;
}

void PhysicsWorld::ResetAll() {
  delete g_world;
  g_world = nullptr;
}

LANTERN_STATIC_RESET(PhysicsWorld) {
  PhysicsWorld::ResetAll();
  Physics::Reset();
}

void Physics::Simulate(float step) { PhysicsWorld::Get().Step(step); }

// ---------------------------------------------------------------- colliders

void PhysicsWorld::AddCollider(Collider* c) {
  if (c->proxy_ != nullptr) return;
  auto* p = new ColliderProxy();
  p->owner = c;
  p->self = c;
  p->seq = next_seq_++;
  p->is_controller = ObjectCast<CharacterController>(c) != nullptr;
  c->proxy_ = p;
  colliders_.push_back(p);
  SyncCollider(*p);
}

void PhysicsWorld::RemoveCollider(Collider* c) {
  ColliderProxy* p = c->proxy_;
  if (p == nullptr) return;
  Detach(*p);
  if (p->leaf) tree_.remove(p->leaf);
  std::erase(p->outside ? outside_ : colliders_, p);
  c->proxy_ = nullptr;
  delete p;
}

void PhysicsWorld::MaterialChanged(ColliderProxy& p) {
  if (p.object) ApplyMaterial(*p.object, p.owner->material());
  if (p.rb) p.rb->dirty = true;
}

void PhysicsWorld::BuildShapes(ColliderProxy& p) {
  const WorldShape& s = p.shape;
  p.core.reset();
  p.body_shape.reset();
  p.bvh.reset();
  p.triangles.reset();
  p.shape_in_object = btTransform::getIdentity();
  Vector3 center_in_object = Vector3::Scale(p.desc.center, p.scale);
  switch (s.kind) {
    case ShapeKind::Box: {
      auto* core = new btBoxShape(ToBt(s.half_extents));
      core->setMargin(0);
      p.core.reset(core);
      p.body_shape = std::make_unique<btBoxShape>(ToBt(s.half_extents));
      p.shape_in_object.setOrigin(ToBt(center_in_object));
      break;
    }
    case ShapeKind::Sphere:
      p.core = std::make_unique<btSphereShape>(s.radius);
      p.body_shape = std::make_unique<btSphereShape>(s.radius);
      p.shape_in_object.setOrigin(ToBt(center_in_object));
      break;
    case ShapeKind::Capsule: {
      p.core = std::make_unique<btCapsuleShape>(s.radius, 2 * s.half_segment);
      p.body_shape = std::make_unique<btCapsuleShape>(s.radius, 2 * s.half_segment);
      Quaternion in_object = p.desc.upright ? Quaternion::identity()
                                            : Quaternion::Inverse(p.rot) * s.rotation;
      p.shape_in_object = ToBt(center_in_object, in_object);
      break;
    }
    case ShapeKind::Mesh:
    case ShapeKind::ConvexMesh: {
      const Mesh* mesh = p.desc.mesh;
      if (mesh == nullptr) break;
      const std::vector<int> t = mesh->indexData();
      if (t.empty()) break;
      const auto& v = mesh->vertexData();
      if (s.kind == ShapeKind::ConvexMesh) {
        auto* hull = new btConvexHullShape();
        for (const Vector3& x : v) hull->addPoint(ToBt(Vector3::Scale(x, p.scale)), false);
        hull->recalcLocalAabb();
        hull->setMargin(0);
        p.core.reset(hull);
        auto* body_hull = new btConvexHullShape();
        for (const Vector3& x : v) body_hull->addPoint(ToBt(Vector3::Scale(x, p.scale)), false);
        body_hull->recalcLocalAabb();
        p.body_shape.reset(body_hull);
      } else {
        p.triangles = std::make_unique<btTriangleMesh>();
        for (size_t i = 0; i + 2 < t.size(); i += 3)
          p.triangles->addTriangle(ToBt(Vector3::Scale(v[t[i]], p.scale)), ToBt(Vector3::Scale(v[t[i + 1]], p.scale)),
                                   ToBt(Vector3::Scale(v[t[i + 2]], p.scale)));
        p.bvh = std::make_unique<btBvhTriangleMeshShape>(p.triangles.get(), true);
      }
      break;
    }
  }
  if (p.core) p.core->setUserPointer(&p);
  if (p.bvh) p.bvh->setUserPointer(&p);
  if (p.body_shape) p.body_shape->setUserPointer(&p);
}

void PhysicsWorld::Detach(ColliderProxy& p) {
  p.placed = false;
  if (p.object) {
    world_->removeCollisionObject(p.object.get());
    p.object.reset();
  }
  p.attached = nullptr;
  if (p.rb) {
    RigidbodyProxy& b = *p.rb;
    // The body's compound still holds this collider's shape: out of the world until rebuilt.
    if (b.in_world) world_->removeRigidBody(b.body.get());
    b.in_world = false;
    auto& ch = b.children;
    ch.erase(std::remove(ch.begin(), ch.end(), &p), ch.end());
    b.dirty = true;
    p.rb = nullptr;
  }
}

void PhysicsWorld::Attach(ColliderProxy& p, RigidbodyProxy* rb) {
  btCollisionShape* shape = p.bvh ? static_cast<btCollisionShape*>(p.bvh.get()) : p.body_shape.get();
  if (p.trigger || shape == nullptr) return;  // triggers are found by the trigger test, not by bodies
  if (rb != nullptr && !p.is_controller) {
    p.rb = rb;
    auto& ch = rb->children;
    ch.insert(std::upper_bound(ch.begin(), ch.end(), &p, BySeq), &p);
    rb->dirty = true;
    return;
  }
  p.object = std::make_unique<btCollisionObject>();
  p.object->setCollisionShape(shape);
  p.object->setUserIndex(kColliderObject);
  p.object->setUserPointer(&p);
  ApplyMaterial(*p.object, p.owner->material());
  p.object->setWorldTransform(p.ObjectTransform());
  if (p.is_controller) {
    // The controller moves by itself: bodies bounce off it, it never yields.
    p.object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
    p.object->setActivationState(DISABLE_DEACTIVATION);
  } else {
    p.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
  }
  world_->addCollisionObject(p.object.get(), btBroadphaseProxy::StaticFilter,
                             btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
}

bool LocalChain::Holds(const Transform* t) const {
  int i = 0;
  for (; t != nullptr; t = t->parent(), ++i) {
    if (i >= depth_) return false;
    const Link& l = links_[i];
    const Vector3 position = t->localPosition(), scale = t->localScale();
    const Quaternion rotation = t->localRotation();
    if (!SameBits(l.position, position) || !SameBits(l.rotation, rotation) || !SameBits(l.scale, scale)) return false;
  }
  return i == depth_;
}

void LocalChain::Keep(const Transform* t) {
  depth_ = 0;
  for (; t != nullptr; t = t->parent()) {
    if (depth_ == kDepth) return Forget();
    links_[depth_++] = Link{t->localPosition(), t->localRotation(), t->localScale()};
  }
}

void PhysicsWorld::SyncCollider(ColliderProxy& p) {
  Collider* c = p.owner;
  Transform* t = c->transform();
  Vector3 pos = p.pos, scale = p.scale;
  Quaternion rot = p.rot;
  if (!p.chain.Holds(t)) {
    pos = t->position();
    scale = t->lossyScale();
    rot = t->rotation();
    p.chain.Keep(t);
  }
  ShapeDesc desc = c->Describe();
  bool trigger = c->isTrigger() && !p.is_controller;
  RigidbodyProxy* rb = nullptr;
  if (!bodies_.empty() && !p.is_controller)
    if (Rigidbody* body = c->attachedRigidbody()) rb = body->proxy_;

  bool shape_changed = !p.built || !SameDesc(desc, p.desc) || !SameBits(scale, p.scale);
  bool pose_changed = shape_changed || !SameBits(pos, p.pos) || !SameBits(rot, p.rot);
  bool place_changed = !p.placed || trigger != p.trigger || rb != p.attached;
  if (!pose_changed && !place_changed) {
    if (p.rb) {
      btTransform rel = RelativePose(t, p.rb->owner->transform());
      if (!SameTransform(rel, p.in_rb)) p.in_rb = rel, p.rb->dirty = true;
    }
    return;
  }
  p.desc = desc;
  p.pos = pos;
  p.rot = rot;
  p.scale = scale;
  p.trigger = trigger;
  p.shape = engine::ComputeWorldShape(desc, pos, rot, scale);
  ++p.shape_version;
  if (!InsideWorld(p.shape.aabb)) {
    if (!p.outside) MoveOutside(p);
    return;
  }
  if (p.outside) MoveInside(p);  // unbuilt and unplaced: both happen below
  c->outside_told_ = false;
  if (shape_changed || place_changed) {
    Detach(p);
    if (shape_changed) BuildShapes(p);
    p.built = p.placed = true;
    if (rb) p.in_rb = RelativePose(t, rb->owner->transform());
    p.attached = rb;
    Attach(p, rb);
  } else if (p.object) {
    p.object->setWorldTransform(p.ObjectTransform());
    world_->updateSingleAabb(p.object.get());
  } else if (p.rb) {
    btTransform rel = RelativePose(t, p.rb->owner->transform());
    if (!SameTransform(rel, p.in_rb)) p.in_rb = rel, p.rb->dirty = true;
  }
  btDbvtVolume volume = VolumeOf(p.shape.aabb);
  if (p.leaf) {
    tree_.update(p.leaf, volume);
  } else {
    p.leaf = tree_.insert(volume, &p);
    ++inserted_since_rebuild_;
  }
}

// Bullet is never handed what it cannot hold: a shape, a place in its world or in a body, or a
// leaf in the bounds tree (whose sums of coordinates would overflow and break its rebuild).
void PhysicsWorld::MoveOutside(ColliderProxy& p) {
  Detach(p);
  if (p.leaf) tree_.remove(p.leaf);
  p.leaf = nullptr;
  p.core.reset();
  p.body_shape.reset();
  p.bvh.reset();
  p.triangles.reset();
  p.built = false;
  p.outside = true;
  std::erase(colliders_, &p);
  outside_.push_back(&p);
  ReportLeaving(*p.owner, p.owner->outside_told_);
}

void PhysicsWorld::MoveInside(ColliderProxy& p) {
  p.outside = false;
  std::erase(outside_, &p);
  colliders_.insert(std::upper_bound(colliders_.begin(), colliders_.end(), &p, BySeq), &p);
}

void PhysicsWorld::SyncAll() {
  // A sync may move a collider from one list to the other: each list is walked by index, and a
  // collider that left the one walked leaves its place to the next.
  for (std::vector<ColliderProxy*>* list : {&colliders_, &outside_})
    for (size_t i = 0; i < list->size();) {
      ColliderProxy* p = (*list)[i];
      SyncCollider(*p);
      if (i < list->size() && (*list)[i] == p) ++i;
    }
}

void PhysicsWorld::Sync() {
  SyncAll();
  // Leaves inserted one by one make a poor tree: rebuild it after many joined (a scene loaded),
  // otherwise improve it a little each time.
  if (inserted_since_rebuild_ > 32 && inserted_since_rebuild_ * 4 > tree_.m_leaves) {
    tree_.optimizeTopDown();
    inserted_since_rebuild_ = 0;
  } else if (tree_.m_root != nullptr) {
    tree_.optimizeIncremental(1);
  }
  synced_stamp_ = (static_cast<long long>(Time::frameCount()) << 24) ^ step_count_;
}

void PhysicsWorld::SyncIfStale() {
  long long stamp = (static_cast<long long>(Time::frameCount()) << 24) ^ step_count_;
  if (Physics::autoSyncTransforms() || stamp != synced_stamp_) Sync();
}

void PhysicsWorld::CandidatesOnRay(const Vector3& from, const Vector3& to, std::vector<ColliderProxy*>& out,
                                   const Vector3& extent) {
  out.clear();
  if (tree_.m_root == nullptr) return;
  LeafCollector collect;
  collect.out = &out;
  Vector3 delta = to - from;
  float length = delta.magnitude();
  if (length <= 0) {
    CandidatesInBox(from - extent, from + extent, out);
    return;
  }
  Vector3 dir = delta / length;
  btVector3 inverse;
  for (int i = 0; i < 3; ++i) inverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
  unsigned signs[3] = {inverse[0] < 0, inverse[1] < 0, inverse[2] < 0};
  tree_.rayTestInternal(tree_.m_root, ToBt(from), ToBt(to), inverse, signs, length, ToBt(-extent), ToBt(extent),
                        ray_stack_, collect);
  std::sort(out.begin(), out.end(), BySeq);
}

void PhysicsWorld::CandidatesInBox(const Vector3& mn, const Vector3& mx, std::vector<ColliderProxy*>& out) {
  LeavesInBox(mn, mx, out);
  std::sort(out.begin(), out.end(), BySeq);
}

void PhysicsWorld::LeavesInBox(const Vector3& mn, const Vector3& mx, std::vector<ColliderProxy*>& out) {
  out.clear();
  if (tree_.m_root == nullptr) return;
  LeafCollector collect;
  collect.out = &out;
  tree_.collideTV(tree_.m_root, btDbvtVolume::FromMM(ToBt(mn), ToBt(mx)), collect);
}

// ---------------------------------------------------------------- filters

bool PhysicsWorld::LayersIgnored(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return (ignored_layers_[a] >> b) & 1u;
}

void PhysicsWorld::SetLayersIgnored(int a, int b, bool ignore) {
  if (ignore) {
    ignored_layers_[a] |= 1u << b;
    ignored_layers_[b] |= 1u << a;
  } else {
    ignored_layers_[a] &= ~(1u << b);
    ignored_layers_[b] &= ~(1u << a);
  }
}

bool PhysicsWorld::PairIgnored(const Collider* a, const Collider* b) const {
  if (ignored_pairs_.empty() || a == nullptr || b == nullptr) return false;
  int x = a->GetInstanceID(), y = b->GetInstanceID();
  return ignored_pairs_.count({std::min(x, y), std::max(x, y)}) > 0;
}

void PhysicsWorld::SetPairIgnored(const Collider* a, const Collider* b, bool ignore) {
  int x = a->GetInstanceID(), y = b->GetInstanceID();
  std::pair<int, int> key{std::min(x, y), std::max(x, y)};
  if (ignore)
    ignored_pairs_.insert(key);
  else
    ignored_pairs_.erase(key);
}

bool PhysicsWorld::MayTouch(const ColliderProxy& a, const ColliderProxy& b) const {
  if (&a == &b) return false;
  if (LayersIgnored(a.Layer(), b.Layer())) return false;
  return !PairIgnored(a.owner, b.owner);
}

// ---------------------------------------------------------------- bodies

void PhysicsWorld::AddBody(Rigidbody* rb) {
  if (rb->proxy_ != nullptr) return;
  auto* b = new RigidbodyProxy();
  b->owner = rb;
  b->seq = next_seq_++;
  b->compound = std::make_unique<btCompoundShape>(false);
  btRigidBody::btRigidBodyConstructionInfo info(rb->mass(), nullptr, b->compound.get());
  b->body = std::make_unique<btRigidBody>(info);
  b->body->setUserIndex(kBodyObject);
  b->body->setUserPointer(b);
  b->body->setFlags(b->body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  b->body->setSleepingThresholds(0.1f, 0.1f);
  b->body->setLinearVelocity(ToBt(rb->velocity_));
  b->body->setAngularVelocity(ToBt(rb->angular_velocity_));
  rb->proxy_ = b;
  bodies_.push_back(b);
  // Colliders already taking part on this object or below may now belong to it.
  SyncAll();
}

void PhysicsWorld::RemoveBody(Rigidbody* rb) {
  RigidbodyProxy* b = rb->proxy_;
  if (b == nullptr) return;
  rb->velocity_ = FromBt(b->body->getLinearVelocity());
  rb->angular_velocity_ = FromBt(b->body->getAngularVelocity());
  if (b->in_world) world_->removeRigidBody(b->body.get());
  std::vector<ColliderProxy*> orphans = b->children;
  for (ColliderProxy* p : orphans) Detach(*p);
  bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), b), bodies_.end());
  rb->proxy_ = nullptr;
  delete b;
  // Its colliders become static (or join a body further up) at once.
  for (ColliderProxy* p : orphans)
    if (p->owner->IsAlive()) SyncCollider(*p);
}

void PhysicsWorld::BodyChanged(Rigidbody* rb) {
  if (rb->proxy_) rb->proxy_->dirty = true;
}

void PhysicsWorld::EnsureBuilt(RigidbodyProxy& b) {
  SyncIfStale();
  if (b.dirty) RebuildBody(b);
}

btRigidBody* PhysicsWorld::BodyOf(const Rigidbody* rb) const { return rb->proxy_ ? rb->proxy_->body.get() : nullptr; }

bool PhysicsWorld::KeepInside(RigidbodyProxy& b) {
  Transform* t = b.owner->transform();
  if (InsideWorld(t->position()) && InsideWorld(t->position() + t->rotation() * b.com)) {
    b.outside = false;
    b.owner->outside_told_ = false;
    return true;
  }
  if (b.in_world) world_->removeRigidBody(b.body.get());
  b.in_world = false;
  b.dirty = true;  // rebuilt once it is back
  if (!b.outside) {
    b.outside = true;
    // Its colliders went with it (a script may have moved it since the sync): each says so, and
    // the body itself only when none of them did.
    std::vector<ColliderProxy*> own;
    for (ColliderProxy* p : colliders_)
      if (p->owner->attachedRigidbody() == b.owner) own.push_back(p);
    for (ColliderProxy* p : own) SyncCollider(*p);
    const bool told = std::any_of(outside_.begin(), outside_.end(),
                                  [&](const ColliderProxy* p) { return p->owner->attachedRigidbody() == b.owner; });
    if (!told) ReportLeaving(*b.owner, b.owner->outside_told_);
  }
  return false;
}

void PhysicsWorld::RebuildBody(RigidbodyProxy& b) {
  Rigidbody* rb = b.owner;
  btRigidBody& body = *b.body;
  if (b.in_world) world_->removeRigidBody(&body);
  b.in_world = false;
  if (!KeepInside(b)) return;

  // Children in the body object's frame (before the centre of mass shifts them).
  std::vector<btTransform> frames;
  Vector3 centre_sum;
  for (ColliderProxy* p : b.children) {
    frames.push_back(p->in_rb * p->shape_in_object);
    centre_sum += FromBt(frames.back().getOrigin());
  }
  if (rb->center_of_mass_set_)
    b.com = rb->center_of_mass_;
  else
    b.com = b.children.empty() ? Vector3::zero() : centre_sum / static_cast<float>(b.children.size());

  b.compound = std::make_unique<btCompoundShape>(false);
  btTransform shift(btQuaternion::getIdentity(), -ToBt(b.com));
  for (size_t i = 0; i < b.children.size(); ++i) {
    ColliderProxy* p = b.children[i];
    btCollisionShape* shape = p->bvh ? static_cast<btCollisionShape*>(p->bvh.get()) : p->body_shape.get();
    b.compound->addChildShape(shift * frames[i], shape);
  }
  body.setCollisionShape(b.compound.get());
  if (!b.children.empty()) {
    ApplyMaterial(body, b.children.front()->owner->material());
  }

  b.kinematic = rb->isKinematic();
  float mass = rb->mass();
  btVector3 inertia(0, 0, 0);
  if (!b.kinematic) {
    if (b.children.size() == 1 && !b.children[0]->bvh)
      b.children[0]->body_shape->calculateLocalInertia(mass, inertia);
    else if (!b.children.empty())
      b.compound->calculateLocalInertia(mass, inertia);
    else
      inertia = btVector3(1, 1, 1) * (0.1f * mass);
  }
  body.setMassProps(b.kinematic ? 0 : mass, inertia);
  body.updateInertiaTensor();
  int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (b.kinematic) {
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setActivationState(DISABLE_DEACTIVATION);
  } else if (body.getActivationState() == DISABLE_DEACTIVATION) {
    body.forceActivationState(ACTIVE_TAG);
  }
  body.setCollisionFlags(flags);
  Transform* t = rb->transform();
  btTransform pose = ToBt(t->position(), t->rotation()) * btTransform(btQuaternion::getIdentity(), ToBt(b.com));
  body.setWorldTransform(pose);
  body.setInterpolationWorldTransform(pose);
  b.written_pos = t->position();
  b.written_rot = t->rotation();
  b.written = true;
  world_->addRigidBody(&body);
  b.in_world = true;
  b.dirty = false;
}

void PhysicsWorld::PrepareBodies(float dt) {
  const Vector3 g = Physics::gravity();
  for (RigidbodyProxy* b : bodies_) {
    Rigidbody* rb = b->owner;
    if (b->move_pos && !InsideWorld(b->target_pos)) {
      // Sent where Bullet cannot follow: the object goes there, and the body leaves the world.
      rb->transform()->SetPosition(b->target_pos);
      b->move_pos = false;
    }
    if (!KeepInside(*b)) {
      b->force = b->torque = b->delta_v = b->delta_w = Vector3::zero();
      b->move_pos = b->move_rot = false;
      continue;
    }
    if (b->dirty || rb->isKinematic() != b->kinematic) RebuildBody(*b);
    btRigidBody& body = *b->body;
    Transform* t = rb->transform();
    Vector3 pos = t->position();
    Quaternion rot = t->rotation();
    btTransform com_offset(btQuaternion::getIdentity(), ToBt(b->com));
    if (!b->written || !SameBits(pos, b->written_pos) || !SameBits(rot, b->written_rot)) {
      // Moved by a script: the body is placed there as it is.
      btTransform pose = ToBt(pos, rot) * com_offset;
      body.setWorldTransform(pose);
      body.setInterpolationWorldTransform(pose);
      body.activate(true);
      b->written_pos = pos;
      b->written_rot = rot;
      b->written = true;
    }
    if (b->move_pos || b->move_rot) {
      Vector3 to_pos = b->move_pos ? b->target_pos : pos;
      Quaternion to_rot = b->move_rot ? b->target_rot : rot;
      btTransform target = ToBt(to_pos, to_rot) * com_offset;
      if (b->kinematic) {
        // Bullet takes a kinematic body's velocity from its last two poses.
        body.setInterpolationWorldTransform(body.getWorldTransform());
        body.setWorldTransform(target);
      } else {
        body.setWorldTransform(target);
        body.setInterpolationWorldTransform(target);
        body.activate(true);
      }
    } else if (b->kinematic) {
      body.setInterpolationWorldTransform(body.getWorldTransform());
    }
    if (!b->kinematic) {
      body.setGravity(rb->useGravity() ? ToBt(g) : btVector3(0, 0, 0));
      if (rb->drag() != b->damped_drag || rb->angularDrag() != b->damped_angular_drag || dt != b->damped_dt) {
        b->damped_drag = rb->drag();
        b->damped_angular_drag = rb->angularDrag();
        b->damped_dt = dt;
        b->linear_damping = DampingFor(b->damped_drag, dt);
        b->angular_damping = DampingFor(b->damped_angular_drag, dt);
      }
      body.setDamping(b->linear_damping, b->angular_damping);
      int c = static_cast<int>(rb->constraints());
      btVector3 lin((c & 2) ? 0 : 1, (c & 4) ? 0 : 1, (c & 8) ? 0 : 1);
      btVector3 ang((c & 16) ? 0 : 1, (c & 32) ? 0 : 1, (c & 64) ? 0 : 1);
      body.setLinearFactor(lin);
      body.setAngularFactor(ang);
      bool pushed = b->delta_v.sqrMagnitude() > 0 || b->delta_w.sqrMagnitude() > 0 || b->force.sqrMagnitude() > 0 ||
                    b->torque.sqrMagnitude() > 0;
      if (pushed) {
        body.activate(true);
        body.setLinearVelocity(body.getLinearVelocity() + ToBt(b->delta_v) * lin);
        body.setAngularVelocity(body.getAngularVelocity() + ToBt(b->delta_w) * ang);
        body.applyCentralForce(ToBt(b->force));
        body.applyTorque(ToBt(b->torque));
      }
    }
    b->force = b->torque = b->delta_v = b->delta_w = Vector3::zero();
    b->velocity_before_step = FromBt(body.getLinearVelocity());
  }
}

void PhysicsWorld::WriteBackBodies() {
  for (RigidbodyProxy* b : bodies_) {
    Rigidbody* rb = b->owner;
    btRigidBody& body = *b->body;
    bool moved_by_script = b->move_pos || b->move_rot;
    b->move_pos = b->move_rot = false;
    if (!b->in_world) continue;  // outside the extent: Bullet's pose of it is stale
    if (body.getActivationState() == DISABLE_SIMULATION) {
      // Bullet drops for good a body whose step would carry it past its own limit, which lies far
      // outside the extent: it goes where the step was taking it, and so leaves the world.
      body.setWorldTransform(body.getInterpolationWorldTransform());
      body.forceActivationState(ACTIVE_TAG);
    }
    if (!b->kinematic) {
      btVector3 w = body.getAngularVelocity();
      float max_w = rb->maxAngularVelocity();
      if (w.length2() > max_w * max_w) body.setAngularVelocity(w * (max_w / w.length()));
      if (!body.isActive() && !moved_by_script) continue;
    } else if (!moved_by_script) {
      continue;
    }
    btTransform pose = b->ObjectPose();
    Transform* t = rb->transform();
    t->SetPosition(FromBt(pose.getOrigin()));
    t->SetRotation(Quaternion::Normalize(FromBt(pose.getRotation())));
    b->written_pos = t->position();
    b->written_rot = t->rotation();
    b->written = true;
    std::vector<ColliderProxy*> children = b->children;  // a sync may move a collider elsewhere
    for (ColliderProxy* p : children) SyncCollider(*p);
  }
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::Step(float dt) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  ++step_count_;
  Sync();
  PrepareBodies(dt);
  for (RigidbodyProxy* b : bodies_)
    if (b->dirty) RebuildBody(*b);
  const Clock::time_point bullet_start = Clock::now();
  if (!bodies_.empty()) world_->stepSimulation(dt, 0, dt);
  const Clock::time_point bullet_end = Clock::now();
  WriteBackBodies();
  synced_stamp_ = (static_cast<long long>(Time::frameCount()) << 24) ^ step_count_;
  SendMessages();
  const std::chrono::duration<double> bullet = bullet_end - bullet_start, whole = Clock::now() - start;
  step_times_.bullet_seconds += bullet.count();
  step_times_.rest_seconds += whole.count() - bullet.count();
  ++step_times_.steps;
}

ColliderProxy* PhysicsWorld::ProxyOfShape(const btCollisionObject* o, int child) const {
  if (o->getUserIndex() == kColliderObject) return static_cast<ColliderProxy*>(o->getUserPointer());
  if (o->getUserIndex() != kBodyObject) return nullptr;
  auto* b = static_cast<RigidbodyProxy*>(o->getUserPointer());
  if (b->children.empty()) return nullptr;
  if (child < 0 || static_cast<size_t>(child) >= b->children.size()) return b->children.front();
  return b->children[child];
}

namespace {

bool Overlapping(ColliderProxy& a, ColliderProxy& b) {
  auto convex_vs_mesh = [](ColliderProxy& convex, ColliderProxy& mesh) {
    if (!convex.core || !mesh.bvh) return false;
    Core c = convex.MakeCore();
    bool found = false;
    Bounds box = convex.shape.aabb;
    ForEachTriangle(*mesh.bvh, mesh.shape, box.min(), box.max(),
                    [&](const Vector3& x, const Vector3& y, const Vector3& z, int) {
                      if (found) return;
                      btTriangleShape tri(ToBt(x), ToBt(y), ToBt(z));
                      tri.setMargin(0);
                      Core t;
                      t.shape = &tri;
                      float gap;
                      Vector3 n, pt;
                      if (CoreGap(c, t, gap, n, pt) && gap < 0) found = true;
                    });
    return found;
  };
  if (a.core && b.core) {
    float gap;
    Vector3 n, pt;
    return CoreGap(a.MakeCore(), b.MakeCore(), gap, n, pt) && gap < 0;
  }
  if (a.core && b.bvh) return convex_vs_mesh(a, b);
  if (b.core && a.bvh) return convex_vs_mesh(b, a);
  return false;
}

bool HasBodySide(const ColliderProxy& p) { return p.is_controller || p.owner->attachedRigidbody() != nullptr; }

}  // namespace

// One contact point of the step, seen from the collider that joined first.
struct PhysicsWorld::Contact {
  ColliderProxy* a;
  ColliderProxy* b;
  Vector3 point;
  Vector3 normal;  // towards a
  float separation;
  float impulse;
};

// Contacts in a row of the manifolds' order that belong to one pair. Sorting these, not the
// contacts, puts the pairs in order: a pair's contacts keep the manifolds' order.
struct PhysicsWorld::Run {
  PairKey key;
  uint32_t first;
  uint32_t count;
};

// One pair's message of the step and all that its receivers will be told, settled before the
// first message runs.
struct PhysicsWorld::Message {
  uint32_t bit = 0;
  Ref<Collider> sides[2];  // a, b
  Listeners listeners[2];
  // A receiver had a behaviour that answers the message when the step looked.
  bool heard = false;
  // Collisions only.
  Vector3 vel_a, vel_b;  // before the step when the pair enters, after it when it stays
  Vector3 impulse_on_a;
  size_t first_run = 0, run_count = 0;
};

// Built and torn down here, where the vectors of contacts, runs and messages know their element types.
PhysicsWorld::PhysicsWorld() {
  config_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<FilterDispatcher>(config_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
  world_->setGravity(btVector3(0, 0, 0));  // each body gets its own, so useGravity can switch it off
  gCompoundChildShapePairCallback = &ShapesMayTouch;
  gCompoundCompoundChildShapePairCallback = &ShapesMayTouch;
  gCalculateCombinedFrictionCallback = &CombineFriction;
  gCalculateCombinedRestitutionCallback = &CombineRestitution;
}

PhysicsWorld::~PhysicsWorld() {
  // Colliders and bodies still alive forget their proxies; the Bullet objects go with the world.
  for (std::vector<ColliderProxy*>* list : {&colliders_, &outside_})
    for (ColliderProxy* p : *list) {
      if (p->object) world_->removeCollisionObject(p->object.get());
      p->owner->proxy_ = nullptr;
      delete p;
    }
  for (RigidbodyProxy* b : bodies_) {
    if (b->in_world) world_->removeRigidBody(b->body.get());
    b->owner->proxy_ = nullptr;
    delete b;
  }
}

// Whose behaviours answer which messages changes only when a behaviour wakes (is added, or its
// object first becomes active) or the body changes; a destroyed one is left to the delivery.
const Listeners& ColliderProxy::CurrentListeners() {
  Rigidbody* rb = owner->attachedRigidbody();
  const bool same_body = listeners_.body.get() == rb && (rb != nullptr || !listeners_.body.WasSet());
  if (same_body && listeners_wakes_ == Behaviour::wakeCount()) return listeners_;
  listeners_wakes_ = Behaviour::wakeCount();
  listeners_ = Listeners();
  listeners_.body = rb;
  GameObject* own = owner->gameObject();
  listeners_.receivers[listeners_.count++] = own;
  if (rb != nullptr && rb->gameObject() != own) listeners_.receivers[listeners_.count++] = rb->gameObject();
  for (int i = 0; i < listeners_.count; ++i)
    for (const Component* c : listeners_.receivers[i].get()->components())
      if (c->IsAlive()) listeners_.messages |= c->GetType().MessageMask();  // only behaviours carry bits
  return listeners_;
}

void PhysicsWorld::SendMessages() {
  CollectTriggerPairs();
  CollectContactPairs();
  BuildDeliveries();
  Deliver();
}

// Every trigger against what its bounds meet, sorted by pair. A pair needs a body on one side
// (a rigid body's collider or a controller): a trigger with a body meets every collider its bounds
// meet, while a trigger without one can only pair with colliders that have one, so the two are
// brought together from whichever side is fewer (a thousand creatures' triggers around one player
// are met from the player). Either way the pair is tested from the trigger's side, the cheap
// filters (taking part, layers, the pair's first member) before the shapes, and only the pairs
// found are sorted.
void PhysicsWorld::CollectTriggerPairs() {
  triggers_now_.clear();
  overlap_tests_now_.clear();
  lone_triggers_.clear();
  for (ColliderProxy* t : colliders_) {
    if (!t->trigger || !t->owner->participates()) continue;
    if (!HasBodySide(*t)) {
      lone_triggers_.push_back(t);
      t->lone_trigger_step = step_count_;
      continue;
    }
    LeavesInBox(t->shape.aabb.min(), t->shape.aabb.max(), near_);
    for (ColliderProxy* o : near_) AddTriggerPair(*t, *o);
  }
  if (!lone_triggers_.empty()) {
    body_sides_.clear();
    for (ColliderProxy* b : colliders_)
      if (b->owner->participates() && HasBodySide(*b)) {
        body_sides_.push_back(b);
        b->body_side_step = step_count_;
      }
    auto from_trigger = [this](ColliderProxy* t) {
      LeavesInBox(t->shape.aabb.min(), t->shape.aabb.max(), near_);
      for (ColliderProxy* b : near_)
        if (b->body_side_step == step_count_) AddTriggerPair(*t, *b);
    };
    if (lone_triggers_.size() <= body_sides_.size()) {
      for (ColliderProxy* t : lone_triggers_) from_trigger(t);
    } else {
      for (ColliderProxy* b : body_sides_) {
        if (b->leaf == nullptr) continue;  // out of the tree, it is met by no trigger
        LeavesInBox(b->shape.aabb.min(), b->shape.aabb.max(), near_);
        for (ColliderProxy* t : near_)
          if (t->lone_trigger_step == step_count_) AddTriggerPair(*t, *b);
      }
      // A trigger out of the tree is found by no body, yet still meets those in it.
      for (ColliderProxy* t : lone_triggers_)
        if (t->leaf == nullptr) from_trigger(t);
    }
  }
  std::sort(triggers_now_.begin(), triggers_now_.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
  triggers_now_.erase(std::unique(triggers_now_.begin(), triggers_now_.end(),
                                  [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                      triggers_now_.end());
  std::sort(overlap_tests_now_.begin(), overlap_tests_now_.end(),
            [](const OverlapTest& x, const OverlapTest& y) { return x.key < y.key; });
  overlap_tests_.swap(overlap_tests_now_);
}

void PhysicsWorld::AddTriggerPair(ColliderProxy& t, ColliderProxy& o) {
  if (!TriggerPairs(t, o)) return;
  const bool t_first = t.seq < o.seq;
  triggers_now_.push_back({{std::min(t.seq, o.seq), std::max(t.seq, o.seq)}, t_first ? t.self : o.self,
                           t_first ? o.self : t.self});
}

bool PhysicsWorld::TriggerPairs(ColliderProxy& t, ColliderProxy& o) {
  if (&o == &t || !o.owner->participates() || !MayTouch(t, o)) return false;
  if (o.trigger && o.seq < t.seq) return false;  // trigger pairs are met from their first member
  // Shapes that kept still since the last step overlap as they did.
  const OverlapTest probe{{t.seq, o.seq}, t.shape_version, o.shape_version, false};
  auto before = std::lower_bound(overlap_tests_.begin(), overlap_tests_.end(), probe,
                                 [](const OverlapTest& x, const OverlapTest& y) { return x.key < y.key; });
  const bool kept = before != overlap_tests_.end() && before->key == probe.key &&
                    before->first_version == probe.first_version && before->second_version == probe.second_version;
  const bool overlapping = kept ? before->overlapping : Overlapping(t, o);
  overlap_tests_now_.push_back({probe.key, probe.first_version, probe.second_version, overlapping});
  return overlapping;
}

// Bullet's contact manifolds, point by point, and the pairs they make, sorted by pair.
void PhysicsWorld::CollectContactPairs() {
  contacts_.clear();
  runs_.clear();
  collisions_now_.clear();
  if (bodies_.empty()) return;
  const int manifolds = dispatcher_->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    for (int k = 0; k < m->getNumContacts(); ++k) {
      const btManifoldPoint& pt = m->getContactPoint(k);
      if (pt.getDistance() > kContactOffset) continue;
      ColliderProxy* p0 = ProxyOfShape(o0, pt.m_index0);
      ColliderProxy* p1 = ProxyOfShape(o1, pt.m_index1);
      if (p0 == nullptr || p1 == nullptr || p0 == p1) continue;
      const bool dyn0 = p0->rb && !p0->rb->kinematic, dyn1 = p1->rb && !p1->rb->kinematic;
      if (!dyn0 && !dyn1) continue;
      const bool swap = p1->seq < p0->seq;
      Contact& c = contacts_.emplace_back();
      c.a = swap ? p1 : p0;
      c.b = swap ? p0 : p1;
      // Bullet's normal points from body 1 to body 0.
      c.normal = swap ? -FromBt(pt.m_normalWorldOnB) : FromBt(pt.m_normalWorldOnB);
      c.point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
      c.separation = pt.getDistance();
      c.impulse = pt.getAppliedImpulse();
      const PairKey key{c.a->seq, c.b->seq};
      if (runs_.empty() || runs_.back().key != key)
        runs_.push_back({key, static_cast<uint32_t>(contacts_.size() - 1), 0});
      ++runs_.back().count;
    }
  }
  // Runs of one pair keep their order: the first contact's index tells it.
  std::sort(runs_.begin(), runs_.end(),
            [](const Run& x, const Run& y) { return x.key != y.key ? x.key < y.key : x.first < y.first; });
  for (size_t i = 0; i < runs_.size(); ++i)
    if (i == 0 || runs_[i].key != runs_[i - 1].key) {
      const Contact& c = contacts_[runs_[i].first];
      collisions_now_.push_back({runs_[i].key, c.a->self, c.b->self});
    }
}

// What each side hears, in pair order: triggers first, then collisions; entering and staying
// pairs before those that left.
void PhysicsWorld::BuildDeliveries() {
  messages_.clear();
  auto add = [&](uint32_t bit, const Pair& p) -> Message& {
    Message& m = messages_.emplace_back();
    m.bit = bit;
    m.sides[0] = p.a;
    m.sides[1] = p.b;
    for (int side = 0; side < 2; ++side) {
      m.listeners[side] = m.sides[side]->proxy_->CurrentListeners();
      m.heard = m.heard || (m.listeners[side].messages & bit) != 0;
    }
    return m;
  };
  // A pair that ended because a member was destroyed or switched off ends without a message.
  auto both_take_part = [](const Pair& p) {
    Collider* a = p.a.get();
    Collider* b = p.b.get();
    return a && b && a->participates() && b->participates();
  };
  // Walks the pairs now and those of the last step, both sorted: `now` sees whether each pair
  // was there before, `ended` each old pair that is gone.
  auto merge = [](const std::vector<Pair>& before, const std::vector<Pair>& after, auto&& now, auto&& ended) {
    size_t j = 0;
    for (const Pair& p : after) {
      while (j < before.size() && before[j].key < p.key) ++j;
      now(p, j < before.size() && before[j].key == p.key);
    }
    j = 0;
    for (const Pair& p : before) {
      while (j < after.size() && after[j].key < p.key) ++j;
      if (j == after.size() || after[j].key != p.key) ended(p);
    }
  };

  merge(
      triggers_, triggers_now_, [&](const Pair& p, bool stay) { add(stay ? kMsgTriggerStay : kMsgTriggerEnter, p); },
      [&](const Pair& p) {
        if (both_take_part(p)) add(kMsgTriggerExit, p);
      });
  triggers_.swap(triggers_now_);

  auto velocity_of = [](const ColliderProxy* p) { return p->rb ? p->rb->velocity_before_step : Vector3::zero(); };
  auto velocity_now = [](const Listeners& side) {
    Rigidbody* rb = side.body.get();
    return rb ? rb->velocity() : Vector3::zero();
  };
  size_t run = 0;
  merge(
      collisions_, collisions_now_,
      [&](const Pair& p, bool stay) {
        size_t end = run;
        while (end < runs_.size() && runs_[end].key == p.key) ++end;
        Message& m = add(stay ? kMsgCollisionStay : kMsgCollisionEnter, p);
        m.first_run = run;
        m.run_count = end - run;
        if (stay) {
          // Resting contacts: the current velocities tell more than the pre-step ones.
          m.vel_a = velocity_now(m.listeners[0]);
          m.vel_b = velocity_now(m.listeners[1]);
        } else {
          const Contact& first = contacts_[runs_[run].first];
          m.vel_a = velocity_of(first.a);
          m.vel_b = velocity_of(first.b);
        }
        for (size_t r = run; r < end; ++r)
          for (uint32_t k = runs_[r].first; k < runs_[r].first + runs_[r].count; ++k)
            m.impulse_on_a += contacts_[k].normal * contacts_[k].impulse;
        run = end;
      },
      [&](const Pair& p) {
        if (both_take_part(p)) add(kMsgCollisionExit, p);
      });
  collisions_.swap(collisions_now_);
}

namespace {

// Every behaviour of the object that overrides the message, enabled or not, as the platform
// sends physics messages; those added while the message runs wait for the next.
template <typename F>
void SendTo(GameObject* go, uint32_t bit, const char* message, F&& call) {
  if (go == nullptr || !go->IsAlive() || !go->activeInHierarchy()) return;
  std::vector<Component*> comps = go->components();
  for (Component* c : comps) {
    auto* mb = ObjectCast<Behaviour>(c);
    if (mb == nullptr || !mb->IsAlive() || (mb->GetType().MessageMask() & bit) == 0) continue;
    SafeCall(mb, message, [&] { call(mb); });
  }
}

}  // namespace

void PhysicsWorld::Deliver() {
  // A receiver may run a step of its own (Physics::Simulate): this step's tables are taken out of
  // its way while the messages run, and given back for their storage afterwards.
  std::vector<Message> messages = std::move(messages_);
  std::vector<Contact> contacts = std::move(contacts_);
  std::vector<Run> runs = std::move(runs_);
  // A message nobody could hear is passed over, unless a behaviour woke while the messages ran
  // (a receiver added one): then every message is offered, as though all had been heard.
  const uint64_t wakes = Behaviour::wakeCount();
  for (const Message& m : messages) {
    if (!m.heard && Behaviour::wakeCount() == wakes) continue;
    for (int side = 0; side < 2; ++side) {
      // The record one side hears, made for its first behaviour that answers.
      std::optional<Collision> record;
      auto collision = [&]() -> const Collision& {
        if (!record) record = MakeCollision(m, side == 0, contacts, runs);
        return *record;
      };
      const Listeners& heard_by = m.listeners[side];
      for (int r = 0; r < heard_by.count; ++r) {
        Collider* other = m.sides[1 - side].get();
        if (other == nullptr) continue;
        GameObject* go = heard_by.receivers[r].get();
        switch (m.bit) {
          case kMsgTriggerEnter: SendTo(go, m.bit, "OnTriggerEnter", [&](Behaviour* mb) { mb->OnTriggerEnter(other); }); break;
          case kMsgTriggerStay: SendTo(go, m.bit, "OnTriggerStay", [&](Behaviour* mb) { mb->OnTriggerStay(other); }); break;
          case kMsgTriggerExit: SendTo(go, m.bit, "OnTriggerExit", [&](Behaviour* mb) { mb->OnTriggerExit(other); }); break;
          case kMsgCollisionEnter:
            SendTo(go, m.bit, "OnCollisionEnter", [&](Behaviour* mb) { mb->OnCollisionEnter(collision()); });
            break;
          case kMsgCollisionStay:
            SendTo(go, m.bit, "OnCollisionStay", [&](Behaviour* mb) { mb->OnCollisionStay(collision()); });
            break;
          case kMsgCollisionExit:
            SendTo(go, m.bit, "OnCollisionExit", [&](Behaviour* mb) { mb->OnCollisionExit(collision()); });
            break;
          default: break;
        }
      }
    }
  }
  messages_ = std::move(messages);
  contacts_ = std::move(contacts);
  runs_ = std::move(runs);
}

Collision PhysicsWorld::MakeCollision(const Message& m, bool for_a, const std::vector<Contact>& contacts,
                                      const std::vector<Run>& runs) {
  const int self = for_a ? 0 : 1, other = 1 - self;
  Collision c;
  c.collider_ = m.sides[other];
  c.rigidbody_ = m.listeners[other].body;
  c.relative_velocity_ = for_a ? m.vel_b - m.vel_a : m.vel_a - m.vel_b;
  c.impulse_ = for_a ? m.impulse_on_a : -m.impulse_on_a;
  for (size_t r = m.first_run; r < m.first_run + m.run_count; ++r)
    for (uint32_t k = runs[r].first; k < runs[r].first + runs[r].count; ++k) {
      const Contact& from = contacts[k];
      ContactPoint& p = c.contacts_.emplace_back();
      p.point = from.point;
      p.normal = for_a ? from.normal : -from.normal;
      p.thisCollider = m.sides[self];
      p.otherCollider = m.sides[other];
      p.separation = from.separation;
    }
  return c;
}

}  // namespace engine
