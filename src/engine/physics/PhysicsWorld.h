#pragma once
// Internal to the physics module: the Bullet world behind colliders and rigid bodies, the tree of
// collider bounds that queries search, the fixed step and the trigger and collision messages.

#include "engine/core/Ref.h"
#include "engine/physics/Narrowphase.h"
#include "engine/physics/Shape.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace engine {

class Collider;
class Collision;
class GameObject;
class Rigidbody;
class Transform;
struct RigidbodyProxy;

// Who hears a collider's trigger and collision messages: its object, then its body's object when
// that is another one; its body; and the messages their behaviours answer.
struct Listeners {
  Ref<GameObject> receivers[2];
  int count = 0;
  Ref<Rigidbody> body;
  // May still name a behaviour destroyed since: the receivers are asked again as a message runs.
  uint32_t messages = 0;
};

// The local poses of a transform and its parents as they were last read. The world pose is
// worked out from these alone: while every one of them holds bit for bit (whichever objects they
// belong to), so does the world pose, and a sync need not work it out again. Chains deeper than
// kDepth are always worked out.
class LocalChain {
 public:
  static constexpr int kDepth = 4;

  bool Holds(const Transform* t) const;
  void Keep(const Transform* t);
  void Forget() { depth_ = -1; }

 private:
  struct Link {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
  };
  Link links_[kDepth];
  int depth_ = -1;  // links kept; -1 while none are
};

// One collider taking part (enabled on an active object).
struct ColliderProxy {
  Collider* owner = nullptr;
  Ref<Collider> self;  // the owner, as the messages hold it
  uint64_t seq = 0;  // order of joining: the stable order of results and messages
  bool is_controller = false;

  // Inputs last applied, compared bit for bit to find what changed; the world pose and scale
  // are those of the transforms `chain` holds.
  ShapeDesc desc;
  Vector3 pos;
  Quaternion rot;
  Vector3 scale;
  LocalChain chain;
  bool trigger = false;
  bool built = false;
  bool placed = false;  // in the dynamics world or in a body (triggers: never)
  // Its bounds left the world's extent: in no tree, world or body, and not in the list of those
  // taking part, until a sync finds it back inside.
  bool outside = false;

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
  // Moves on each time `shape` is worked out anew: a trigger pair's overlap test stands while
  // the versions of both members stay.
  uint64_t shape_version = 0;
  // The last step in which this was a trigger taking part without a body (which can only pair
  // with colliders that have one), and the last in which it took part with a body.
  long long lone_trigger_step = -1;
  long long body_side_step = -1;

  Core MakeCore() const;
  // Where the body shape sits in the dynamics world.
  btTransform ObjectTransform() const;
  // Read live, so that a layer change reaches the next query at once.
  int Layer() const;
  // Looked up again only when the collider's body changes or a behaviour wakes somewhere.
  const Listeners& CurrentListeners();

 private:
  Listeners listeners_;
  uint64_t listeners_wakes_ = ~uint64_t{0};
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
  bool outside = false;  // its pose left the world's extent: kept out of the world until back
  Vector3 com;  // the body's centre of mass in its object's frame
  Vector3 written_pos;
  Quaternion written_rot;
  bool written = false;
  Vector3 force, torque, delta_v, delta_w;
  bool move_pos = false, move_rot = false;
  Vector3 target_pos;
  Quaternion target_rot;
  Vector3 velocity_before_step;
  // Bullet's damping for the drags and the step they were last worked out for (a pow each).
  float damped_drag = -1, damped_angular_drag = -1, damped_dt = -1;
  float linear_damping = 0, angular_damping = 0;

  btTransform ObjectPose() const;  // the body's object pose from the Bullet body
};

class PhysicsWorld {
 public:
  // A collider or body that left the extent (Physics::kWorldExtent): its object's name and its
  // class, then the extent.
  static constexpr const char* kLeftWorldError =
      "{} ({}): outside the physics world (more than {} m from the origin on an axis); it takes no part until it is back "
      "inside";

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
  // The same, in no particular order.
  void LeavesInBox(const Vector3& mn, const Vector3& mx, std::vector<ColliderProxy*>& out);

  bool LayersIgnored(int a, int b) const;
  void SetLayersIgnored(int a, int b, bool ignore);
  bool PairIgnored(const Collider* a, const Collider* b) const;
  void SetPairIgnored(const Collider* a, const Collider* b, bool ignore);
  // Whether the controller's sweeps and the trigger test consider these two.
  bool MayTouch(const ColliderProxy& a, const ColliderProxy& b) const;

  // Wall time of the steps since the last reset, for the benchmarks: Bullet's own simulation, and
  // the rest of the step (colliders and bodies brought up to date, poses written back, messages).
  struct StepTimes {
    double bullet_seconds = 0;
    double rest_seconds = 0;
    long long steps = 0;
  };
  const StepTimes& stepTimes() const { return step_times_; }
  void ResetStepTimes() { step_times_ = {}; }

  // Brings the body's shape and mass up to date now (for reads between steps).
  void EnsureBuilt(RigidbodyProxy& b);
  btRigidBody* BodyOf(const Rigidbody* rb) const;

  ~PhysicsWorld();

 private:
  struct Contact;
  struct Run;
  struct Message;

  PhysicsWorld();
  void BuildShapes(ColliderProxy& p);
  // Every collider that joined, those outside the extent too, brought up to date.
  void SyncAll();
  void MoveOutside(ColliderProxy& p);
  void MoveInside(ColliderProxy& p);
  // False, with the body taken out of the world, while its pose is outside the extent.
  bool KeepInside(RigidbodyProxy& b);
  void Attach(ColliderProxy& p, RigidbodyProxy* rb);
  void Detach(ColliderProxy& p);
  void RebuildBody(RigidbodyProxy& b);
  void PrepareBodies(float dt);
  void WriteBackBodies();
  // The trigger and collision messages of a step, in four steps: every message is settled (who
  // hears it, with what) before the first one runs, so that a receiver cannot change what the
  // later ones hear.
  void SendMessages();
  void CollectTriggerPairs();
  // The trigger `t` against `o` from t's side; false when they do not make a pair now.
  bool TriggerPairs(ColliderProxy& t, ColliderProxy& o);
  void AddTriggerPair(ColliderProxy& t, ColliderProxy& o);
  void CollectContactPairs();
  void BuildDeliveries();
  void Deliver();
  static Collision MakeCollision(const Message& m, bool for_a, const std::vector<Contact>& contacts,
                                 const std::vector<Run>& runs);
  ColliderProxy* ProxyOfShape(const btCollisionObject* o, int child) const;

  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  btDbvt tree_;
  btAlignedObjectArray<const btDbvtNode*> ray_stack_;

  std::vector<ColliderProxy*> colliders_;  // joining order
  std::vector<ColliderProxy*> outside_;    // joined, but outside the extent
  std::vector<RigidbodyProxy*> bodies_;
  uint64_t next_seq_ = 1;
  uint32_t ignored_layers_[32] = {};
  std::set<std::pair<int, int>> ignored_pairs_;  // instance ids, lower first
  long long synced_stamp_ = -1;
  long long step_count_ = 0;
  int inserted_since_rebuild_ = 0;
  StepTimes step_times_;

  struct PairKey {
    uint64_t a, b;  // joining order: a < b
    auto operator<=>(const PairKey&) const = default;
  };
  // Two colliders overlapping or touching, a the one that joined first.
  struct Pair {
    PairKey key;
    Ref<Collider> a, b;
  };
  // Pairs overlapping (triggers) and touching (bodies) after the last step, sorted by key, so that
  // the next step tells the pairs that enter from those that stay and those that leave.
  std::vector<Pair> triggers_;
  std::vector<Pair> collisions_;
  // The shape tests of the last step's trigger candidates, from the trigger's side (first) and
  // at the shape versions they were made at, sorted by key: kept for the members that did not move.
  struct OverlapTest {
    PairKey key;  // first: the trigger tested from
    uint64_t first_version, second_version;
    bool overlapping;
  };
  std::vector<OverlapTest> overlap_tests_;
  std::vector<OverlapTest> overlap_tests_now_;
  std::vector<ColliderProxy*> lone_triggers_;
  std::vector<ColliderProxy*> body_sides_;
  // The step's working tables, kept from step to step for their storage.
  std::vector<Pair> triggers_now_;
  std::vector<Pair> collisions_now_;
  std::vector<Contact> contacts_;
  std::vector<Run> runs_;
  std::vector<Message> messages_;
  std::vector<ColliderProxy*> near_;
};

}  // namespace engine
