#pragma once
// Internal to the physics module: the Bullet world behind colliders and rigid bodies, the tree of
// collider bounds that queries search, the fixed step and the trigger and collision messages.

#include "engine/physics/Narrowphase.h"
#include "engine/physics/Shape.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace engine {

class Collider;
class Rigidbody;
class Collision;
struct RigidbodyProxy;

// One collider taking part (enabled on an active object).
struct ColliderProxy {
  Collider* owner = nullptr;
  uint64_t seq = 0;  // order of joining: the stable order of results and messages
  bool is_controller = false;

  // Inputs last applied, compared bit for bit to find what changed.
  ShapeDesc desc;
  Vector3 pos;
  Quaternion rot;
  Vector3 scale;
  bool trigger = false;
  bool built = false;
  bool placed = false;  // in the dynamics world or in a body (triggers: never)

  WorldShape shape;
  std::unique_ptr<btConvexShape> core;  // null for triangle meshes
  std::unique_ptr<btTriangleMesh> triangles;
  std::unique_ptr<btBvhTriangleMeshShape> bvh;
  std::unique_ptr<btCollisionShape> body_shape;    // what bodies touch; null for triggers
  std::unique_ptr<btCollisionObject> object;       // static colliders and controllers
  btTransform shape_in_object = btTransform::getIdentity();  // body shape in its object's frame
  RigidbodyProxy* attached = nullptr;  // the body it belongs to (triggers too)
  RigidbodyProxy* rb = nullptr;        // the body whose compound holds it
  btTransform in_rb = btTransform::getIdentity();  // the collider's object relative to the body's object
  btDbvtNode* leaf = nullptr;

  Core MakeCore() const;
  // Where the body shape sits in the dynamics world.
  btTransform ObjectTransform() const;
  // Read live, so that a layer change reaches the next query at once.
  int Layer() const;
};

struct RigidbodyProxy {
  Rigidbody* owner = nullptr;
  uint64_t seq = 0;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  std::vector<ColliderProxy*> children;
  bool dirty = true;
  bool in_world = false;
  bool kinematic = false;
  Vector3 com;  // the body's centre of mass in its object's frame
  Vector3 written_pos;
  Quaternion written_rot;
  bool written = false;
  Vector3 force, torque, delta_v, delta_w;
  bool move_pos = false, move_rot = false;
  Vector3 target_pos;
  Quaternion target_rot;
  Vector3 velocity_before_step;

  btTransform ObjectPose() const;  // the body's object pose from the Bullet body
};

class PhysicsWorld {
 public:
  static PhysicsWorld& Get();
  static void ResetAll();

  void AddCollider(Collider* c);
  void RemoveCollider(Collider* c);
  void MaterialChanged(ColliderProxy& p);
  void AddBody(Rigidbody* rb);
  void RemoveBody(Rigidbody* rb);
  // A change that needs the body rebuilt (mass, kinematic flag, centre of mass).
  void BodyChanged(Rigidbody* rb);

  // Brings colliders up to date with their transforms: at each step, at the first query after a
  // step or frame, or at every query when asked (Physics::autoSyncTransforms).
  void SyncIfStale();
  void MarkStale() { synced_stamp_ = -1; }
  void Sync();
  void SyncCollider(ColliderProxy& p);
  void Step(float dt);

  // Proxies whose bounds meet the ray (or the box of half size `extent` swept along it) or the
  // box, in joining order.
  void CandidatesOnRay(const Vector3& from, const Vector3& to, std::vector<ColliderProxy*>& out,
                       const Vector3& extent = Vector3::zero());
  void CandidatesInBox(const Vector3& mn, const Vector3& mx, std::vector<ColliderProxy*>& out);

  bool LayersIgnored(int a, int b) const;
  void SetLayersIgnored(int a, int b, bool ignore);
  bool PairIgnored(const Collider* a, const Collider* b) const;
  void SetPairIgnored(const Collider* a, const Collider* b, bool ignore);
  // Whether the controller's sweeps and the trigger test consider these two.
  bool MayTouch(const ColliderProxy& a, const ColliderProxy& b) const;

  // Brings the body's shape and mass up to date now (for reads between steps).
  void EnsureBuilt(RigidbodyProxy& b);
  btRigidBody* BodyOf(const Rigidbody* rb) const;

  ~PhysicsWorld();

 private:
  PhysicsWorld();
  void BuildShapes(ColliderProxy& p);
  void Attach(ColliderProxy& p, RigidbodyProxy* rb);
  void Detach(ColliderProxy& p);
  void RebuildBody(RigidbodyProxy& b);
  void PrepareBodies(float dt);
  void WriteBackBodies();
  void SendMessages();
  ColliderProxy* ProxyOfShape(const btCollisionObject* o, int child) const;

  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  btDbvt tree_;
  btAlignedObjectArray<const btDbvtNode*> ray_stack_;

  std::vector<ColliderProxy*> colliders_;  // joining order
  std::vector<RigidbodyProxy*> bodies_;
  uint64_t next_seq_ = 1;
  uint32_t ignored_layers_[32] = {};
  std::set<std::pair<int, int>> ignored_pairs_;  // instance ids, lower first
  long long synced_stamp_ = -1;
  long long step_count_ = 0;
  int inserted_since_rebuild_ = 0;

  struct PairKey {
    uint64_t a, b;  // joining order: a < b
    auto operator<=>(const PairKey&) const = default;
  };
  struct PairRefs;
  std::map<PairKey, std::unique_ptr<PairRefs>> triggers_;    // pairs overlapping after the last step
  std::map<PairKey, std::unique_ptr<PairRefs>> collisions_;  // pairs touching after the last step
};

}  // namespace engine
