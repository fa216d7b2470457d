/*
 * Checks the questions the physics world answers: rays, swept spheres and capsules, overlaps and
 * yes-or-no checks. Each test places a few colliders at round coordinates, so that the expected
 * distance follows from simple arithmetic, and then compares the hit or the list with it. Several
 * pairs of queries lie just inside and just outside a limit. The later tests deal with when a
 * change to a collider becomes visible to queries and with bounds read while objects are waking.
 */
#include "PhysicsFixture.h"

#include "engine/core/Behaviour.h"
#include "engine/math/Bounds.h"
#include "engine/render/Mesh.h"
#include "engine/physics/MeshCollider.h"

namespace lantern_test {
namespace {

using engine::Physics;
using engine::QueryTriggerInteraction;
using engine::RaycastHit;
using engine::Vector3;

class QueryTest : public PhysicsTest {};

TEST_F(QueryTest, RaycastReportsNearestHitWithPointNormalDistanceAndCollider) {
  auto* near = Box({0, 0, 5}, {2, 2, 2});
  Box({0, 0, 10}, {2, 2, 2});
  RaycastHit hit;
  // The near box spans z = 4 to 6, so its face is 4 from the origin; the one behind it must not be
  // reported.
  ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit));
  EXPECT_EQ(hit.collider(), near);
  EXPECT_NEAR(hit.distance(), 4.0f, 1e-5f);
  EXPECT_NEAR(hit.point().z, 4.0f, 1e-5f);
  EXPECT_NEAR(hit.normal().z, -1.0f, 1e-5f);
  EXPECT_EQ(hit.transform(), near->transform());
  // 0.1 short of the face: the maximum distance is a hard limit.
  EXPECT_FALSE(Physics::Raycast(Vector3::zero(), Vector3::forward(), 3.9f));
  EXPECT_FALSE(Physics::Raycast(Vector3::zero(), Vector3::back()));
}

TEST_F(QueryTest, RaycastOnRotatedScaledShapes) {
  // A box turned 45 degrees about y shows its edge; a sphere scaled by 2 has radius 1.
  auto* turned = Box({0, 0, 5}, {1, 1, 1}, {0, 45, 0});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit));
  EXPECT_EQ(hit.collider(), turned);
  // The edge stands half a diagonal in front of the centre, sqrt(0.5) or about 0.707, which gives
  // about 4.293.
  EXPECT_NEAR(hit.distance(), 5 - std::sqrt(0.5f), 1e-4f);

  auto* go = engine::GameObject::Create("Ball");
  go->transform()->SetPosition({5, 0, 0});
  go->transform()->SetLocalScale({2, 2, 2});
  go->AddComponent<engine::SphereCollider>();
  ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::right(), hit));
  EXPECT_NEAR(hit.distance(), 4.0f, 1e-4f);

  auto* cap = engine::GameObject::Create("Capsule");
  cap->transform()->SetPosition({0, 0, -5});
  auto* capsule = cap->AddComponent<engine::CapsuleCollider>();
  capsule->SetDirection(0);  // lying along x: the ray from above meets its side at y = 0.5
  ASSERT_TRUE(Physics::Raycast(Vector3(0.4f, 5, -5), Vector3::down(), hit));
  EXPECT_NEAR(hit.point().y, 0.5f, 1e-4f);
  EXPECT_NEAR(hit.normal().y, 1.0f, 1e-4f);
}

TEST_F(QueryTest, LayerMasksAndTheIgnoreRaycastLayer) {
  auto* a = Box({0, 0, 3}, {1, 1, 1});
  auto* b = Box({0, 0, 6}, {1, 1, 1});
  // The nearer box gets the layer, so leaving the layer out must change the answer to the box
  // behind.
  a->gameObject()->SetLayer(8);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit, 100, ~(1 << 8)));
  EXPECT_EQ(hit.collider(), b);
  ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit, 100, 1 << 8));
  EXPECT_EQ(hit.collider(), a);
  // Layer 2 is skipped by the default mask but not by an explicit one.
  a->gameObject()->SetLayer(2);
  ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit));
  EXPECT_EQ(hit.collider(), b);
  ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit, 100, Physics::AllLayers));
  EXPECT_EQ(hit.collider(), a);
}

TEST_F(QueryTest, AColliderRaycastSeesThatColliderAloneWhateverItsLayerOrTrigger) {
  auto* front = Box({0, 0, 3}, {1, 1, 1}, Vector3::zero(), "Front");
  auto* back = Box({0, 0, 6}, {2, 2, 2}, Vector3::zero(), "Back");
  // Layer 2 and the trigger flag could each hide the box from a world query; a query on the
  // collider itself must ignore both.
  back->gameObject()->SetLayer(2);
  back->SetIsTrigger(true);
  RaycastHit hit;
  ASSERT_TRUE(back->Raycast(engine::Ray(Vector3::zero(), Vector3::forward()), hit, 100));
  EXPECT_EQ(hit.collider(), back) << "the box in front is not in the way";
  EXPECT_NEAR(hit.distance(), 5.0f, 1e-5f);
  EXPECT_NEAR(hit.normal().z, -1.0f, 1e-5f);
  // The 2 m box at z = 6 has its face at 5, just past this limit.
  EXPECT_FALSE(back->Raycast(engine::Ray(Vector3::zero(), Vector3::forward()), hit, 4.9f));
  EXPECT_FALSE(back->Raycast(engine::Ray(Vector3::zero(), Vector3::zero()), hit, 100)) << "no direction, no hit";
  EXPECT_FALSE(front->Raycast(engine::Ray(Vector3(5, 0, 0), Vector3::forward()), hit, 100));
  back->SetEnabled(false);
  // Being enabled is the one condition here that still counts when the collider is asked directly.
  EXPECT_FALSE(back->Raycast(engine::Ray(Vector3::zero(), Vector3::forward()), hit, 100));
}

TEST_F(QueryTest, TriggersAreHitByDefaultUnlessTheQueryOrTheGlobalSettingSaysNo) {
  auto* trigger = Box({0, 0, 3}, {1, 1, 1});
  trigger->SetIsTrigger(true);
  auto* solid = Box({0, 0, 6}, {1, 1, 1});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit));
  EXPECT_EQ(hit.collider(), trigger);
  ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit, 100, Physics::DefaultRaycastLayers,
                               QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider(), solid);
  // Changes only what queries without an explicit choice do. The plain ray now passes the trigger,
  // while the one that says Collide still hits it.
  Physics::SetQueriesHitTriggers(false);
  ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit));
  EXPECT_EQ(hit.collider(), solid);
  ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit, 100, Physics::DefaultRaycastLayers,
                               QueryTriggerInteraction::Collide));
  EXPECT_EQ(hit.collider(), trigger);
}

TEST_F(QueryTest, QueriesStartingInsideAColliderDoNotReportIt) {
  auto* around = Box({0, 0, 0}, {4, 4, 4});
  auto* ahead = Box({0, 0, 10}, {1, 1, 1});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit));
  EXPECT_EQ(hit.collider(), ahead);
  // The whole sphere starts within the 4 m box, so the rule holds for swept shapes as well as for
  // rays.
  ASSERT_TRUE(Physics::SphereCast(Vector3::zero(), 0.5f, Vector3::forward(), hit));
  EXPECT_EQ(hit.collider(), ahead);
  auto all = Physics::RaycastAll(Vector3::zero(), Vector3::forward());
  ASSERT_EQ(all.size(), 1u);
  // Overlaps, on the other hand, report what contains them.
  auto overlap = Physics::OverlapSphere(Vector3::zero(), 0.1f);
  ASSERT_EQ(overlap.size(), 1u);
  EXPECT_EQ(overlap[0], around);
}

TEST_F(QueryTest, SphereCastDistanceIsTheCentreTravelAndNormalFacesTheCaster) {
  Floor();
  RaycastHit hit;
  // The game's ground test: a sphere of radius r starting r above the feet, cast down.
  ASSERT_TRUE(Physics::SphereCast(Vector3(0, 0.45f + 0.08f, 0), 0.45f, Vector3::down(), hit, 0.18f));
  EXPECT_NEAR(hit.distance(), 0.08f, 2e-4f);
  EXPECT_NEAR(hit.normal().y, 1.0f, 1e-4f);
  EXPECT_NEAR(hit.point().y, 0.0f, 1e-4f);
  // Here the gap is 0.3, more than the reach of 0.18, so there is no hit.
  EXPECT_FALSE(Physics::SphereCast(Vector3(0, 0.45f + 0.3f, 0), 0.45f, Vector3::down(), hit, 0.18f));

  // Against a 30 degree slope the normal is the slope's.
  auto* slope = Box({0, 0, 10}, {4, 1, 4}, {-30, 0, 0});
  ASSERT_TRUE(Physics::SphereCast(Vector3(0, 5, 10), 0.3f, Vector3::down(), hit, 10));
  EXPECT_EQ(hit.collider(), slope);
  EXPECT_NEAR(Vector3::Angle(hit.normal(), Vector3::up()), 30.0f, 0.05f);
}

TEST_F(QueryTest, SphereCastAllAndCapsuleCastAndChecks) {
  Box({0, 0, 3}, {1, 1, 1});
  Box({0, 0, 6}, {1, 1, 1});
  auto all = Physics::SphereCastAll(Vector3::zero(), 0.25f, Vector3::forward(), 20);
  ASSERT_EQ(all.size(), 2u);
  // The faces are at z = 2.5 and 5.5; less the radius of 0.25 the centre travels 2.25 and 5.25.
  // The nearer hit is expected first.
  EXPECT_NEAR(all[0].distance(), 2.25f, 2e-4f);
  EXPECT_NEAR(all[1].distance(), 5.25f, 2e-4f);

  RaycastHit hit;
  // A standing capsule beside the boxes' line, swept sideways into the first one.
  ASSERT_TRUE(Physics::CapsuleCast(Vector3(3, -1, 3), Vector3(3, 1, 3), 0.5f, Vector3::left(), hit, 10));
  // From x = 3 to the box's side at 0.5 is 2.5, less the capsule's radius of 0.5.
  EXPECT_NEAR(hit.distance(), 2.0f, 2e-4f);
  EXPECT_NEAR(hit.normal().x, 1.0f, 1e-4f);

  // The box's face is 0.5 from this centre, so a radius of 0.6 reaches it and 0.4 does not.
  EXPECT_TRUE(Physics::CheckSphere(Vector3(0, 0, 2), 0.6f));
  EXPECT_FALSE(Physics::CheckSphere(Vector3(0, 0, 2), 0.4f));
  EXPECT_TRUE(Physics::CheckCapsule(Vector3(-2, 0, 3), Vector3(2, 0, 3), 0.1f));
  // At z = 4.5 the capsule runs midway between the boxes, 1 m from the face of each.
  EXPECT_FALSE(Physics::CheckCapsule(Vector3(-2, 0, 4.5f), Vector3(2, 0, 4.5f), 0.4f));
}

TEST_F(QueryTest, OverlapSphereListsCollidersInJoiningOrder) {
  // The three boxes are equally far from the origin, and they are created in the order C, A, B, so
  // sorting by distance or by name could not pass for joining order.
  auto* c = Box({0, 0, 1}, {1, 1, 1}, Vector3::zero(), "C");
  auto* a = Box({1, 0, 0}, {1, 1, 1}, Vector3::zero(), "A");
  auto* b = Box({0, 1, 0}, {1, 1, 1}, Vector3::zero(), "B");
  Box({0, 5, 0}, {1, 1, 1}, Vector3::zero(), "Far");
  auto found = Physics::OverlapSphere(Vector3::zero(), 1.0f);
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0], c);
  EXPECT_EQ(found[1], a);
  EXPECT_EQ(found[2], b);
  // A collider that leaves and comes back joins again at the end.
  c->SetEnabled(false);
  c->SetEnabled(true);
  // The order is now A, B, C; code that relies on a collider's place in this list must expect it
  // to change when the collider is switched off and on.
  found = Physics::OverlapSphere(Vector3::zero(), 1.0f);
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[2], c);
  EXPECT_EQ(Physics::OverlapSphere(Vector3::zero(), 1.0f, 1 << 9).size(), 0u);
}

TEST_F(QueryTest, CollidersFollowTheirTransformsAtTheNextStepOrSync) {
  auto* box = Box({0, 0, 5}, {1, 1, 1});
  EXPECT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward()));
  box->transform()->SetPosition({0, 10, 5});
  // A moved transform reaches the queries through a step, or through SyncTransforms as below.
  // Activating, deactivating and destroying need neither: the queries after them see the change at
  // once.
  engine::Application::Step();
  EXPECT_FALSE(Physics::Raycast(Vector3::zero(), Vector3::forward()));
  box->transform()->SetPosition({0, 0, 5});
  Physics::SyncTransforms();
  EXPECT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward()));
  box->gameObject()->SetActive(false);
  EXPECT_FALSE(Physics::Raycast(Vector3::zero(), Vector3::forward()));
  box->gameObject()->SetActive(true);
  EXPECT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward()));
  engine::Object::DestroyImmediate(box->gameObject());
  EXPECT_FALSE(Physics::Raycast(Vector3::zero(), Vector3::forward()));
}

TEST_F(QueryTest, MeshCollidersAreHitOnFrontFacesOnly) {
  auto* mesh = new engine::Mesh();
  // A 10 x 10 quad in the x-z plane facing up (clockwise seen from above).
  mesh->SetVertices({{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}});
  // Both triangles use the same winding. Reversing the indices would turn the face down, and the
  // ray from above would miss.
  mesh->SetTriangles({0, 1, 2, 0, 2, 3});
  auto* go = engine::GameObject::Create("Ground");
  go->transform()->SetPosition({0, 1, 0});
  auto* mc = go->AddComponent<engine::MeshCollider>();
  mc->SetSharedMesh(mesh);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(1, 5, 1), Vector3::down(), hit));
  EXPECT_EQ(hit.collider(), mc);
  // The quad lies at y = 1 through its object's position, so the way from y = 5 is 4; the mesh's
  // own vertices are at y = 0.
  EXPECT_NEAR(hit.distance(), 4.0f, 1e-5f);
  EXPECT_NEAR(hit.normal().y, 1.0f, 1e-5f);
  EXPECT_GE(hit.triangleIndex(), 0);
  // This ray meets the same quad from below, on its back, and passes through.
  EXPECT_FALSE(Physics::Raycast(Vector3(1, -5, 1), Vector3::up()));
  // Shape casts meet both sides.
  ASSERT_TRUE(Physics::SphereCast(Vector3(1, 5, 1), 0.5f, Vector3::down(), hit, 10));
  // 4 m to the quad less the radius of 0.5.
  EXPECT_NEAR(hit.distance(), 3.5f, 2e-4f);
  EXPECT_TRUE(Physics::CheckSphere(Vector3(0, 1.2f, 0), 0.3f));
}

// Reads the bounds of its child's collider in its Awake, before the child wakes.
class PhysChildBoundsReader : public engine::Behaviour {
  LANTERN_OBJECT(PhysChildBoundsReader, engine::Behaviour)
  void Awake() override {
    // Needs a first child with a BoxCollider already in place, so the parent has to be complete
    // before it is activated.
    seen = transform()->GetChild(0)->GetComponent<engine::BoxCollider>()->bounds();
    woken = true;
  }
  engine::Bounds seen;
  // Tells an Awake that read empty bounds from one that never ran.
  bool woken = false;
};
LANTERN_REGISTER(PhysChildBoundsReader) {}

TEST_F(QueryTest, AParentsAwakeFindsItsChildsColliderBoundsButNotThoseOfAnInactiveOne) {
  for (bool childActive : {true, false}) {
    auto* parent = engine::GameObject::Create("Parent");
    // Keeps the reader's Awake from running until the child is attached and its state is set;
    // SetActive(true) below then triggers it.
    parent->SetActive(false);
    parent->transform()->SetPosition({3, 0, 0});
    auto* child = Box({3, 1, 0}, {2, 2, 2}, Vector3::zero(), "Child");
    // With true the child keeps its place in the world, (3, 1, 0), which is the centre expected
    // below; taken as a local position it would end up at (6, 1, 0).
    child->transform()->SetParent(parent->transform(), true);
    child->gameObject()->SetActive(childActive);
    auto* reader = parent->AddComponent<PhysChildBoundsReader>();
    parent->SetActive(true);
    ASSERT_TRUE(reader->woken);
    // An inactive child gives bounds with centre and size zero, so zero bounds mean that there is
    // no collider to go by, not a box at the origin.
    EXPECT_EQ(reader->seen.center, childActive ? Vector3(3, 1, 0) : Vector3::zero()) << childActive;
    EXPECT_EQ(reader->seen.size(), childActive ? Vector3(2, 2, 2) : Vector3::zero()) << childActive;
  }
}

}  // namespace
}  // namespace lantern_test
