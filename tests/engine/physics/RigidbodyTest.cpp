/*
 * Steps small simulated scenes and checks how rigid bodies fall, collide, sleep and claim
 * colliders. Tests set up objects, apply velocities, forces or positions, then advance the
 * application and read back transforms, velocities and recorded messages. The recorder behaviours
 * sit on the objects under test and keep what their collision messages said, so most checks run
 * after the stepping instead of inside a callback. RigidbodyTest makes one frame equal to one
 * fixed step, and the stay counts and single-step velocities rely on that.
 */
#include "PhysicsFixture.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision.h"

#include <string>
#include <vector>

namespace lantern_test {
namespace {

using engine::ForceMode;
using engine::Rigidbody;
using engine::Vector3;

// Records collision messages with what they said.
class PhysCollisionRecorder : public engine::Behaviour {
  LANTERN_OBJECT(PhysCollisionRecorder, engine::Behaviour)
  void OnCollisionEnter(const engine::Collision& c) override {
    events.push_back("enter " + c.collider()->name());
    // Velocity, normal, collider and frame are overwritten by each enter, so they describe the
    // latest one, while events keeps the whole sequence.
    enter_velocity = c.relativeVelocity();
    // A collision without contacts leaves a zero normal and a null collider instead of reading a
    // contact that is not there.
    enter_normal = c.contactCount() > 0 ? c.GetContact(0).normal : Vector3::zero();
    enter_this = c.contactCount() > 0 ? c.GetContact(0).thisCollider.get() : nullptr;
    enter_frame = engine::Time::frameCount();
  }
  // Stays are counted and not pushed to events, so that events holds just enters and exits and can
  // be compared as a short list however long the touch lasts.
  void OnCollisionStay(const engine::Collision& c) override { ++stays, last_stay = c.collider()->name(); }
  void OnCollisionExit(const engine::Collision& c) override { events.push_back("exit " + c.collider()->name()); }
  std::vector<std::string> events;
  Vector3 enter_velocity, enter_normal;
  engine::Collider* enter_this = nullptr;
  int enter_frame = -1;
  int stays = 0;
  std::string last_stay;
};
LANTERN_REGISTER(PhysCollisionRecorder) {}

// On its first collision gives another object a recorder, which may hear the same step's messages.
class PhysRecorderGiver : public engine::Behaviour {
  LANTERN_OBJECT(PhysRecorderGiver, engine::Behaviour)
  void OnCollisionEnter(const engine::Collision&) override {
    // The test sets gift after adding this component, so a collision before that is ignored. Once
    // given is set, later collisions add no second recorder.
    if (gift == nullptr || given != nullptr) return;
    given = gift->AddComponent<PhysCollisionRecorder>();
    // Compared with the new recorder's enter_frame to show that both happened in the same step.
    given_frame = engine::Time::frameCount();
  }
  engine::GameObject* gift = nullptr;
  PhysCollisionRecorder* given = nullptr;
  int given_frame = -1;
};
LANTERN_REGISTER(PhysRecorderGiver) {}

// Runs a physics step of its own from inside its first collision message.
class PhysSteppingReceiver : public engine::Behaviour {
  LANTERN_OBJECT(PhysSteppingReceiver, engine::Behaviour)
  void OnCollisionEnter(const engine::Collision&) override {
    // The flag is set before the nested step: that step may send an enter to this same receiver,
    // which would otherwise start another step, and so on without end.
    if (!stepped) stepped = true, engine::Physics::Simulate(engine::Time::fixedDeltaTime());
  }
  bool stepped = false;
};
LANTERN_REGISTER(PhysSteppingReceiver) {}

class RigidbodyTest : public PhysicsTest {
 protected:
  // The sphere has radius 0.5, so a ball at rest on the floor has its centre at y = 0.5. Heights
  // in the tests are for the centre: a start at 3.5 means a drop of 3.
  static Rigidbody* Ball(const Vector3& position, float mass = 1) {
    auto* go = engine::GameObject::Create("Ball");
    go->transform()->SetPosition(position);
    go->AddComponent<engine::SphereCollider>();
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetMass(mass);
    return rb;
  }
  void SetUp() override {
    PhysicsTest::SetUp();
    // One frame is one fixed step: forces can be read off a single step.
    engine::Application::SetFrameDelta(engine::Time::fixedDeltaTime());
  }
  // A body without gravity far from everything, for the force modes.
  static Rigidbody* Free(float mass) {
    auto* rb = Ball({100, 100, 100}, mass);
    rb->SetUseGravity(false);
    // Drag would take some of the spin within the step being measured. Without it angularVelocity
    // shows the full effect of a torque.
    rb->SetAngularDrag(0);
    return rb;
  }
};

TEST_F(RigidbodyTest, ABodyDroppedFromTenUnitsFallsUnderGravityAndLandsOnTheFloor) {
  Floor();
  auto* rb = Ball({0, 10.5f, 0});  // its bottom 10 above the floor
  // A drop of 10 takes about sqrt(2 * 10 / 9.81) = 1.43 s, so the ball is still in the air after
  // this second and has landed by the end of the next two.
  engine::Application::StepSeconds(1.0f);
  // Half g t squared after one second, within the integrator's first-order error.
  float fallen = 10.5f - rb->transform()->position().y;
  // With steps of 0.02 s the expected error is about g * t * dt / 2 = 9.81 * 0.02 / 2 = 0.098,
  // which the tolerance of 0.15 covers.
  EXPECT_NEAR(fallen, 0.5f * 9.81f, 0.15f);
  EXPECT_NEAR(rb->velocity().y, -9.81f, 0.05f);
  engine::Application::StepSeconds(2.0f);
  EXPECT_NEAR(rb->transform()->position().y, 0.5f, 0.05f);
  EXPECT_NEAR(rb->velocity().y, 0.0f, 0.1f);
}

TEST_F(RigidbodyTest, CollisionEnterCarriesTheClosingVelocityThenStaysAndExits) {
  auto* floor = Floor();
  auto* rb = Ball({0, 3.5f, 0});
  auto* rec = rb->gameObject()->AddComponent<PhysCollisionRecorder>();
  auto* floor_rec = floor->gameObject()->AddComponent<PhysCollisionRecorder>();
  engine::Application::StepSeconds(1.5f);
  ASSERT_EQ(rec->events.size(), 1u);
  EXPECT_EQ(rec->events[0], "enter Floor");
  // Falling 3 units: about sqrt(2 g h) = 7.7 down, which the floor sees as the ball coming at it.
  EXPECT_NEAR(rec->enter_velocity.y, 7.67f, 0.25f);
  // relativeVelocity is the other side's velocity minus the receiver's: 0 - (-7.67) for the ball,
  // -7.67 - 0 for the floor. Both receivers get the same speed with opposite signs.
  EXPECT_NEAR(floor_rec->enter_velocity.y, -7.67f, 0.25f);
  // The normal points from the other collider towards the receiver, so it is up for the ball.
  EXPECT_NEAR(rec->enter_normal.y, 1.0f, 1e-3f);
  EXPECT_EQ(rec->enter_this, rb->GetComponent<engine::SphereCollider>());
  EXPECT_EQ(floor_rec->events, std::vector<std::string>{"enter Ball"});
  // The fall takes about 0.78 s of the 1.5 s, which leaves roughly 35 steps of contact. The bound
  // is low so that a small bounce does not matter.
  EXPECT_GT(rec->stays, 10);
  // Ten steps at this speed lift the ball by about 10 * 0.2 - 9.81 * 0.04 / 2 = 1.8, well clear of
  // the floor.
  rb->SetVelocity({0, 10, 0});
  engine::Application::StepFrames(10);
  EXPECT_EQ(rec->events.back(), "exit Floor");
  EXPECT_EQ(floor_rec->events.back(), "exit Ball");
}

TEST_F(RigidbodyTest, AListenerJoiningARestingContactHearsItStayThenExit) {
  Floor();
  auto* rb = Ball({0, 0.5f, 0});
  engine::Application::StepSeconds(1);  // touching all along, heard by nobody
  auto* rec = rb->gameObject()->AddComponent<PhysCollisionRecorder>();
  engine::Application::StepFrames(5);
  EXPECT_TRUE(rec->events.empty()) << "the touch began before anyone listened: no enter";
  // One stay for each of the five frames, since a frame is exactly one fixed step here.
  EXPECT_EQ(rec->stays, 5);
  EXPECT_EQ(rec->last_stay, "Floor");
  rb->SetVelocity({0, 10, 0});
  engine::Application::StepFrames(10);
  EXPECT_EQ(rec->events, std::vector<std::string>{"exit Floor"});
}

TEST_F(RigidbodyTest, AListenerGivenByACollisionMessageHearsTheLaterPairsOfThatStep) {
  Floor();
  auto* first = Ball({0, 3, 0});
  auto* second = Ball({3, 3, 0});  // joined later: its pair with the floor is told after the first's
  auto* giver = first->gameObject()->AddComponent<PhysRecorderGiver>();
  giver->gift = second->gameObject();
  // Both balls start at the same height and land in the same step, so the second one's message is
  // still to come when the first one's hands over the recorder.
  engine::Application::StepSeconds(1.5f);
  ASSERT_NE(giver->given, nullptr);
  EXPECT_EQ(giver->given->events, std::vector<std::string>{"enter Floor"});
  EXPECT_EQ(giver->given->enter_frame, giver->given_frame) << "in the very step it was given";
}

TEST_F(RigidbodyTest, AReceiverRunningAStepOfItsOwnLeavesTheOtherMessagesWhole) {
  Floor();
  auto* first = Ball({0, 3, 0});
  auto* second = Ball({3, 3, 0});
  auto* stepper = first->gameObject()->AddComponent<PhysSteppingReceiver>();
  auto* rec = second->gameObject()->AddComponent<PhysCollisionRecorder>();
  // The nested step runs while the second ball's enter is still waiting to be told.
  engine::Application::StepSeconds(1.5f);
  EXPECT_TRUE(stepper->stepped);
  ASSERT_FALSE(rec->events.empty());
  EXPECT_EQ(rec->events[0], "enter Floor");
  // The normal and the collider must still be those of the second ball's own pair, even though
  // another step has produced contacts in between.
  EXPECT_NEAR(rec->enter_normal.y, 1.0f, 1e-3f);
  EXPECT_EQ(rec->enter_this, second->GetComponent<engine::SphereCollider>());
}

TEST_F(RigidbodyTest, ForceModes) {
  // One fixed step of 0.02 s on a body of mass 2.
  struct Case {
    ForceMode mode;
    float expected_dv;  // for an input of 10 along x
  } cases[] = {
      {ForceMode::Force, 10 / 2.0f * 0.02f},
      {ForceMode::Acceleration, 10 * 0.02f},
      {ForceMode::Impulse, 10 / 2.0f},
      {ForceMode::VelocityChange, 10},
  };
  // Mass divides Force and Impulse, and the step length scales Force and Acceleration, so the
  // expected changes are 0.1, 0.2, 5 and 10.
  for (const Case& c : cases) {
    auto* rb = Free(2);
    rb->AddForce({10, 0, 0}, c.mode);
    engine::Application::Step();
    EXPECT_NEAR(rb->velocity().x, c.expected_dv, 1e-4f) << static_cast<int>(c.mode);
    // Nothing carries over: a force acts for one step only.
    engine::Application::Step();
    EXPECT_NEAR(rb->velocity().x, c.expected_dv, 1e-4f) << static_cast<int>(c.mode);
    // Free puts every body at the same point, so one left behind would overlap the next case's
    // body and the contact would disturb its velocity.
    engine::Object::DestroyImmediate(rb->gameObject());
  }
  auto* spin = Free(1);
  spin->AddTorque({0, 3, 0}, ForceMode::VelocityChange);
  engine::Application::Step();
  EXPECT_NEAR(spin->angularVelocity().y, 3.0f, 1e-4f);
  // 3 + 30 = 33 is beyond the limit, so the spin is cut to maxAngularVelocity.
  spin->AddTorque({0, 30, 0}, ForceMode::VelocityChange);
  engine::Application::Step();
  EXPECT_NEAR(spin->angularVelocity().y, spin->maxAngularVelocity(), 1e-3f);
}

TEST_F(RigidbodyTest, ForceAtAPositionTurnsAndRelativeForceFollowsTheBody) {
  auto* rb = Free(1);
  Vector3 centre = rb->worldCenterOfMass();
  // The arm is measured from the centre of mass, hence the point is built from it. The offset adds
  // spin but takes nothing from the linear part: an impulse of 1 on mass 1 still gives 1.
  rb->AddForceAtPosition({0, 0, 1}, centre + Vector3(1, 0, 0), ForceMode::Impulse);
  engine::Application::Step();
  EXPECT_NEAR(rb->velocity().z, 1.0f, 1e-4f);
  // The push off the centre turns it about -y (x cross z).
  EXPECT_LT(rb->angularVelocity().y, -0.1f);

  auto* turned = Free(1);
  // A quarter turn about y carries the body's own +z onto world +x, so a relative push along z
  // must show up in x.
  turned->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));
  turned->AddRelativeForce({0, 0, 1}, ForceMode::VelocityChange);
  engine::Application::Step();
  EXPECT_NEAR(turned->velocity().x, 1.0f, 1e-4f);
  EXPECT_NEAR(turned->velocity().z, 0.0f, 1e-4f);
}

TEST_F(RigidbodyTest, ExplosionPushesAwayWithLinearFallOff) {
  auto* near = Free(1);
  auto* far = Free(1);
  near->transform()->SetPosition({2, 0, 0});
  far->transform()->SetPosition({-8, 0, 0});
  // The push falls from 10 at the centre to 0 at radius 10: 10 * (1 - 2 / 10) = 8 for the near
  // body and 10 * (1 - 8 / 10) = 2 for the far one, towards -x. Distance is taken to the body's
  // centre; from the near sphere's surface, at 1.5, it would be 8.5.
  for (auto* rb : {near, far}) rb->AddExplosionForce(10, Vector3::zero(), 10, 0, ForceMode::VelocityChange);
  engine::Application::Step();
  EXPECT_NEAR(near->velocity().x, 8.0f, 1e-3f);
  EXPECT_NEAR(far->velocity().x, -2.0f, 1e-3f);
}

TEST_F(RigidbodyTest, DragAndConstraints) {
  auto* rb = Free(1);
  rb->SetDrag(2);
  rb->SetVelocity({1, 0, 0});
  engine::Application::Step();
  // Drag divides the velocity: 1 / 1.04 = 0.9615. Multiplying by 1 - 2 * 0.02 would give 0.96,
  // which the tolerance tells apart.
  EXPECT_NEAR(rb->velocity().x, 1.0f / (1 + 2 * 0.02f), 1e-4f);

  // This body keeps its gravity, so holding y at 5 shows the constraint at work, while x stays
  // free and moves about 1 * 0.5 = 0.5.
  auto* frozen = Ball({20, 5, 0});
  frozen->SetConstraints(engine::RigidbodyConstraints::FreezePositionY);
  frozen->AddForce({1, 0, 0}, ForceMode::VelocityChange);
  engine::Application::StepSeconds(0.5f);
  EXPECT_NEAR(frozen->transform()->position().y, 5.0f, 1e-5f);
  EXPECT_GT(frozen->transform()->position().x, 20.3f);
}

TEST_F(RigidbodyTest, KinematicBodiesFollowMovePositionAndCarryNoGravity) {
  auto* go = engine::GameObject::Create("Lift");
  go->AddComponent<engine::BoxCollider>();
  auto* rb = go->AddComponent<Rigidbody>();
  rb->SetIsKinematic(true);
  rb->MovePosition({0, 1, 0});
  EXPECT_EQ(go->transform()->position(), Vector3::zero());  // not before the step
  engine::Application::Step();
  EXPECT_NEAR(go->transform()->position().y, 1.0f, 1e-5f);
  // The target is reached in a single step and then held: a second of further stepping neither
  // repeats the move nor lets gravity act.
  engine::Application::StepSeconds(1);
  EXPECT_NEAR(go->transform()->position().y, 1.0f, 1e-5f);
}

TEST_F(RigidbodyTest, IgnoreLayerCollisionLetsBodiesPassThrough) {
  auto* floor = Floor();
  floor->gameObject()->SetLayer(22);
  auto* passing = Ball({0, 2, 0});
  passing->gameObject()->SetLayer(23);
  // Stays on its default layer, to show that the floor still stops bodies outside the ignored
  // pair.
  auto* resting = Ball({5, 2, 0});
  engine::Physics::IgnoreLayerCollision(22, 23);
  // Asked in the reverse order of the call above, because the setting holds for the pair whichever
  // layer comes first.
  EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(23, 22));
  EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(22, 22));
  engine::Application::StepSeconds(1.5f);
  EXPECT_LT(passing->transform()->position().y, -1.0f);
  EXPECT_NEAR(resting->transform()->position().y, 0.5f, 0.05f);

  auto* other = Ball({10, 2, 0});
  // Here a single pair of colliders is ignored. This ball is on the default layer, so the layer
  // setting cannot explain its fall through the floor.
  engine::Physics::IgnoreCollision(other->GetComponent<engine::SphereCollider>(), floor);
  engine::Application::StepSeconds(1.5f);
  EXPECT_LT(other->transform()->position().y, -1.0f);
}

TEST_F(RigidbodyTest, TheSameSceneRunsTheSameTwice) {
  auto run = [this] {
    // Both runs must begin from the same reset state. The frame delta is set again afterwards
    // because SetUp set it before this reset.
    engine::Statics::ResetAll();
    engine::Application::SetFrameDelta(engine::Time::fixedDeltaTime());
    Floor();
    std::vector<Rigidbody*> pile;
    for (int i = 0; i < 6; ++i) {
      // Unit boxes 1.1 apart start with gaps of 0.1, each shifted and turned a little more than
      // the one below, so they land unevenly and touch in many places.
      auto* box = Box({0.1f * i, 0.6f + 1.1f * i, 0.05f * i}, {1, 1, 1}, {0, 10.0f * i, 0});
      pile.push_back(box->gameObject()->AddComponent<Rigidbody>());
    }
    engine::Application::StepSeconds(2);
    // Positions are copied out as values, since the next run resets everything before the
    // comparison is made.
    std::vector<Vector3> out;
    for (auto* rb : pile) out.push_back(rb->transform()->position());
    return out;
  };
  auto first = run(), second = run();
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) {
    // Compared exactly and not within a tolerance: any difference in order or rounding between the
    // runs has to show.
    EXPECT_EQ(first[i].x, second[i].x);
    EXPECT_EQ(first[i].y, second[i].y);
    EXPECT_EQ(first[i].z, second[i].z);
  }
}

TEST_F(RigidbodyTest, SleepAndWake) {
  Floor();
  auto* rb = Ball({0, 0.5f, 0});
  engine::Application::StepSeconds(3);
  EXPECT_TRUE(rb->IsSleeping());
  rb->WakeUp();
  EXPECT_FALSE(rb->IsSleeping());
  rb->Sleep();
  EXPECT_TRUE(rb->IsSleeping());
  // The force has to wake the body by itself, as WakeUp is not called again. One step at 5 lifts
  // it by nearly 0.1.
  rb->AddForce({0, 5, 0}, ForceMode::VelocityChange);
  engine::Application::Step();
  EXPECT_FALSE(rb->IsSleeping());
  EXPECT_GT(rb->transform()->position().y, 0.5f);
}

TEST_F(RigidbodyTest, ABodyLosingItsRigidbodyStaysWhereItIsAsAStaticCollider) {
  Floor();
  auto* rb = Ball({0, 5, 0});
  auto* sphere = rb->GetComponent<engine::SphereCollider>();
  engine::Application::StepSeconds(0.5f);
  float y = rb->transform()->position().y;
  EXPECT_LT(y, 4.0f);
  // Only the component goes, and rb must not be used after this. The sphere and y were fetched
  // beforehand for the checks that follow.
  engine::Object::DestroyImmediate(rb);
  EXPECT_EQ(sphere->attachedRigidbody(), nullptr);
  engine::Application::StepSeconds(0.5f);
  // Exact equality holds because the simulation no longer writes to this transform.
  EXPECT_EQ(sphere->transform()->position().y, y);
  engine::RaycastHit hit;
  ASSERT_TRUE(engine::Physics::Raycast(Vector3(0, 10, 0), Vector3::down(), hit));
  EXPECT_EQ(hit.collider(), sphere);
  EXPECT_EQ(hit.rigidbody(), nullptr);
  // A body added later takes the collider back and it falls again.
  auto* again = sphere->gameObject()->AddComponent<Rigidbody>();
  EXPECT_EQ(sphere->attachedRigidbody(), again);
  // The drop from about 3.8 to 0.5 takes roughly 0.8 s, so two seconds are enough to land and
  // settle.
  engine::Application::StepSeconds(2);
  EXPECT_NEAR(sphere->transform()->position().y, 0.5f, 0.05f);
}

// attachedRigidbody keeps its answer between calls: each case reads it before the change, so that
// a stale answer shows.
class AttachedRigidbodyTest : public RigidbodyTest {
 protected:
  static engine::GameObject* Node(const char* name, engine::GameObject* parent = nullptr) {
    auto* go = engine::GameObject::Create(name);
    if (parent != nullptr) go->transform()->SetParent(parent->transform(), false);
    return go;
  }
};

TEST_F(AttachedRigidbodyTest, FollowsBodiesAdded) {
  auto* root = Node("Root");
  auto* leaf = Node("Leaf", root);
  auto* box = leaf->AddComponent<engine::BoxCollider>();
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  auto* far_body = root->AddComponent<Rigidbody>();
  EXPECT_EQ(box->attachedRigidbody(), far_body);
  auto* near_body = leaf->AddComponent<Rigidbody>();
  EXPECT_EQ(box->attachedRigidbody(), near_body) << "the nearest body wins";
  // A body on an inactive object counts once its object is active again.
  auto* hidden = Node("Hidden");
  hidden->SetActive(false);
  auto* hidden_box = Node("HiddenLeaf", hidden)->AddComponent<engine::BoxCollider>();
  auto* hidden_body = hidden->AddComponent<Rigidbody>();
  EXPECT_EQ(hidden_box->attachedRigidbody(), nullptr);
  // The body was added while the object was inactive, so activation alone, with no component added
  // or removed, has to refresh the answer.
  hidden->SetActive(true);
  EXPECT_EQ(hidden_box->attachedRigidbody(), hidden_body);
}

TEST_F(AttachedRigidbodyTest, FollowsBodiesRemoved) {
  auto* root = Node("Root");
  auto* mid = Node("Mid", root);
  auto* leaf = Node("Leaf", mid);
  auto* box = leaf->AddComponent<engine::BoxCollider>();
  auto* root_body = root->AddComponent<Rigidbody>();
  auto* mid_body = mid->AddComponent<Rigidbody>();
  auto* leaf_body = leaf->AddComponent<Rigidbody>();
  EXPECT_EQ(box->attachedRigidbody(), leaf_body);
  // With the nearest body gone, the search goes on up the parents and finds the one on Mid.
  engine::Object::DestroyImmediate(leaf_body);
  EXPECT_EQ(box->attachedRigidbody(), mid_body);
  // Switching the middle off hides its body; the collider goes with it, but still names the root's.
  mid->SetActive(false);
  EXPECT_EQ(box->attachedRigidbody(), root_body);
  mid->SetActive(true);
  EXPECT_EQ(box->attachedRigidbody(), mid_body);
  // Destroy takes effect at the end of the frame.
  engine::Object::Destroy(mid_body);
  EXPECT_EQ(box->attachedRigidbody(), mid_body);
  // The step completes the frame, which carries out the pending Destroy.
  engine::Application::Step();
  EXPECT_EQ(box->attachedRigidbody(), root_body);
  // This takes the whole tree with it, box included, so the last check uses a new collider, which
  // must not pick up an answer kept for the old ones.
  engine::Object::DestroyImmediate(root);
  auto* lone = Node("Lone")->AddComponent<engine::BoxCollider>();
  EXPECT_EQ(lone->attachedRigidbody(), nullptr);
}

TEST_F(AttachedRigidbodyTest, FollowsTransformsReparented) {
  auto* a = Node("A");
  auto* b = Node("B");
  auto* a_body = a->AddComponent<Rigidbody>();
  auto* b_body = b->AddComponent<Rigidbody>();
  auto* mid = Node("Mid", a);
  auto* leaf = Node("Leaf", mid);
  auto* box = leaf->AddComponent<engine::BoxCollider>();
  EXPECT_EQ(box->attachedRigidbody(), a_body);
  mid->transform()->SetParent(b->transform());  // a parent further up moves
  EXPECT_EQ(box->attachedRigidbody(), b_body);
  leaf->transform()->SetParent(nullptr);
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  leaf->transform()->SetParent(a->transform());
  EXPECT_EQ(box->attachedRigidbody(), a_body);
  // The physics world follows too: the box now falls with A.
  engine::Application::StepSeconds(0.5f);
  // Leaf and A both started at height 0, so equal heights after the fall mean the leaf was carried
  // along by A.
  EXPECT_NEAR(leaf->transform()->position().y, a->transform()->position().y, 1e-4f);
  EXPECT_LT(a->transform()->position().y, -1.0f);
}

TEST_F(RigidbodyTest, ChildCollidersBelongToTheBodyAndItsObjectHearsTheirCollisions) {
  Floor();
  auto* body = engine::GameObject::Create("Body");
  body->transform()->SetPosition({0, 3, 0});
  auto* rb = body->AddComponent<Rigidbody>();
  // The recorder is on the body's object and not on the foot, which has the collider.
  auto* rec = body->AddComponent<PhysCollisionRecorder>();
  auto* child = engine::GameObject::Create("Foot");
  child->transform()->SetParent(body->transform(), false);
  // The unit box reaches 0.5 below its centre, so at rest the foot is at 0.5 and the body 1 above
  // it, at 1.5.
  child->transform()->SetLocalPosition({0, -1, 0});
  auto* foot = child->AddComponent<engine::BoxCollider>();
  EXPECT_EQ(foot->attachedRigidbody(), rb);
  engine::Application::StepSeconds(2);
  // The foot (1 below the body) rests on the floor.
  EXPECT_NEAR(body->transform()->position().y, 1.5f, 0.05f);
  ASSERT_FALSE(rec->events.empty());
  EXPECT_EQ(rec->events[0], "enter Floor");
  // The message goes to the body's object, but thisCollider still names the child's collider that
  // touched.
  EXPECT_EQ(rec->enter_this, foot);
}

}  // namespace
}  // namespace lantern_test
