/*
 * Builds small scenes of boxes around a character controller, moves it and checks where it ends
 * up, which collision flags it returns and what it reports to other components. Floor, Box and
 * Controller set the scene, and Walk repeats Move with a slight pull down so that the controller
 * keeps contact with the ground. Many of the tests settle the controller first, then make the move
 * in question, then read position and flags. Move acts at once, without a frame; frames are
 * stepped only where elapsed time or another body's motion matters.
 */
#include "PhysicsFixture.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"

#include <cmath>

#include <limits>
#include <vector>

namespace lantern_test {
namespace {

using engine::CollisionFlags;
using engine::Vector3;

// Records what the controller reports hitting.
class PhysHitRecorder : public engine::Behaviour {
  LANTERN_OBJECT(PhysHitRecorder, engine::Behaviour)
  void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override { hits.push_back(hit); }
  // Kept in the order of the reports, which the test indexes into. Nothing empties it between
  // moves, so clear it before the move to be examined.
  std::vector<engine::ControllerColliderHit> hits;
};
LANTERN_REGISTER(PhysHitRecorder) {}

class CharacterControllerTest : public PhysicsTest {};

TEST_F(CharacterControllerTest, WalksAlongTheFloorKeepingItsSkinAndIsGrounded) {
  Floor();
  auto* cc = Controller({0, 0, 0});
  // 50 moves of 0.1 make the 5 m checked below. Walk adds a pull of 0.02 to each; without a
  // downward part isGrounded would be false, as the last move of this test shows.
  Walk(cc, {0.1f, 0, 0}, 50);
  Vector3 p = cc->transform()->position();
  EXPECT_NEAR(p.x, 5.0f, 1e-3f);
  EXPECT_NEAR(p.z, 0.0f, 1e-4f);
  EXPECT_NEAR(p.y, cc->skinWidth(), 2e-3f);  // hovering by the skin, as the ground tests expect
  EXPECT_TRUE(cc->isGrounded());
  EXPECT_EQ(cc->collisionFlags(), CollisionFlags::Below);
  engine::Application::Step();  // velocity is the last move over the frame's delta
  cc->Move({0.1f, -0.02f, 0});
  EXPECT_NEAR(cc->velocity().x, 0.1f / engine::Time::deltaTime(), 0.01f);
  // The move asked for 0.02 down but the floor held it, so velocity reflects the distance covered,
  // not the distance asked for.
  EXPECT_NEAR(cc->velocity().y, 0.0f, 0.01f);
  // A move without a downward part does not touch the ground: not grounded.
  cc->Move({0.1f, 0, 0});
  EXPECT_FALSE(cc->isGrounded());
}

TEST_F(CharacterControllerTest, FallsUntilItLands) {
  Floor();
  auto* cc = Controller({0, 3, 0});
  EXPECT_EQ(cc->Move({0, -1, 0}), CollisionFlags::None);
  EXPECT_NEAR(cc->transform()->position().y, 2.0f, 1e-4f);
  // From y = 2 this move would end at y = -3, below the 1 m thick floor; it has to stop on the top
  // even when one move is longer than the slab is thick.
  EXPECT_EQ(cc->Move({0, -5, 0}), CollisionFlags::Below);
  EXPECT_NEAR(cc->transform()->position().y, cc->skinWidth(), 2e-3f);
}

TEST_F(CharacterControllerTest, SlidesAlongA45DegreeWallKeepingTheTangentialShare) {
  Floor();
  // A wall across the path turned 45 degrees: walking along +z meets it at 45 degrees.
  Box({0, 1, 3}, {10, 2, 0.2f}, {0, 45, 0});
  auto* cc = Controller({0, 0, 0});
  const float step = 0.05f;
  // These moves ask for 4 m and the capsule meets the wall after a little over 2 m, so the 20
  // moves measured next are sliding from first to last.
  Walk(cc, {0, 0, step}, 80);  // well into the wall
  Vector3 before = cc->transform()->position();
  Walk(cc, {0, 0, step}, 20);
  Vector3 moved = cc->transform()->position() - before;
  moved.y = 0;
  // The 20 moves ask for 1 m. The wall takes the share along its normal and leaves cos 45 degrees
  // of it, about 0.707 m.
  EXPECT_NEAR(moved.magnitude() / (20 * step), std::sqrt(0.5f), 0.01f);
  // Along the wall, not into it.
  Vector3 along = engine::Quaternion::Euler(0, 45, 0) * Vector3::right();
  // The wall's long axis may point with the slide or against it, hence the absolute value; 1 means
  // parallel.
  EXPECT_NEAR(std::fabs(Vector3::Dot(moved.normalized(), along)), 1.0f, 1e-3f);
  EXPECT_TRUE(engine::Any(cc->collisionFlags() & CollisionFlags::Sides));
}

TEST_F(CharacterControllerTest, StepsUpLowStepsAndStopsAtHighOnes) {
  Floor();
  Box({2, 0.1f, 0}, {2, 0.2f, 4});       // 0.2 high: under the default step offset of 0.3
  Box({2, 0.25f, 10}, {2, 0.5f, 4});     // 0.5 high: a wall
  auto* low = Controller({0, 0, 0});
  Walk(low, {0, -0.1f, 0}, 2);
  // 40 moves of 0.05 ask for 2 m, which ends on the middle of the box (x from 1 to 3), clear of
  // both its edges.
  Walk(low, {0.05f, 0, 0}, 40);
  EXPECT_NEAR(low->transform()->position().x, 2.0f, 0.05f);  // the edge may cost part of one move
  EXPECT_NEAR(low->transform()->position().y, 0.2f + low->skinWidth(), 3e-3f);
  EXPECT_TRUE(low->isGrounded());

  // The second lane lies 10 m away in z, so the two boxes and the two controllers cannot touch
  // each other.
  auto* high = Controller({0, 0, 10});
  Walk(high, {0, -0.1f, 0}, 2);
  Walk(high, {0.05f, 0, 0}, 40);
  // The box's face is at x = 1 and the radius is 0.45, so the centre may not pass x = 0.55.
  EXPECT_LT(high->transform()->position().x, 1.0f - high->radius() + 1e-3f);
  EXPECT_NEAR(high->transform()->position().y, high->skinWidth(), 3e-3f);
}

TEST_F(CharacterControllerTest, ClimbsWalkableSlopesAndRefusesSteepOnes) {
  Floor();
  // Ramps rising along +x from x = 1: 30 degrees is walkable, 60 is beyond the 45 degree limit.
  auto ramp = [](float z, float angle) {
    float len = 8;
    float rad = angle * engine::Mathf::Deg2Rad;
    // Places the box so that the lower end of its top surface is exactly at x = 1, y = 0, with no
    // lip to step over. Half the length along the slope gives the first terms, and half the
    // thickness, turned by the angle, is taken off y here and added to x below. At 30 degrees the
    // centre is at about (4.71, 1.57).
    Vector3 centre(1 + std::cos(rad) * len * 0.5f, std::sin(rad) * len * 0.5f - std::cos(rad) * 0.5f, z);
    centre += Vector3(std::sin(rad) * 0.5f, 0, 0);
    return Box(centre, {len, 1, 3}, {0, 0, angle});
  };
  ramp(0, 30);
  ramp(10, 60);
  auto* walker = Controller({0, 0, 0});
  auto* climber = Controller({0, 0, 10});
  for (auto* cc : {walker, climber}) Walk(cc, {0, -0.1f, 0}, 2);
  Walk(walker, {0.05f, 0, 0}, 60);
  Walk(climber, {0.05f, 0, 0}, 60);
  // The 60 moves ask for 3 m; at x = 3 the 30 degree surface is (3 - 1) * tan 30, about 1.15 high,
  // so both bounds leave some room for distance lost on the climb.
  EXPECT_GT(walker->transform()->position().y, 1.0f);
  EXPECT_GT(walker->transform()->position().x, 2.5f);
  // The 60 degree surface is about 0.35 high at x = 1.2, so these two bounds describe the same
  // spot near the foot of the ramp.
  EXPECT_LT(climber->transform()->position().y, 0.35f);
  EXPECT_LT(climber->transform()->position().x, 1.2f);
}

TEST_F(CharacterControllerTest, ReportsAboveUnderACeiling) {
  Floor();
  Box({0, 2.5f, 0}, {4, 1, 4});  // underside at y = 2
  auto* cc = Controller({0, 0, 0});
  Walk(cc, {0, -0.1f, 0}, 2);
  // The capsule is 1.8 high under a ceiling at 2, so only about 0.2 of the 0.5 asked for is free.
  // With no downward part the floor is not reported, and the flags are Above alone.
  CollisionFlags f = cc->Move({0, 0.5f, 0});
  EXPECT_EQ(f, CollisionFlags::Above);
  // The top of the capsule stops a skin width below the ceiling.
  EXPECT_NEAR(cc->transform()->position().y + cc->height(), 2.0f - cc->skinWidth(), 3e-3f);
  EXPECT_FALSE(cc->isGrounded());
}

TEST_F(CharacterControllerTest, TellsItsBehavioursWhatItHit) {
  Floor();
  auto* crate = Box({1.5f, 0.5f, 0}, {1, 1, 1});
  auto* body = crate->gameObject()->AddComponent<engine::Rigidbody>();
  // A kinematic body is not driven by forces or contacts, so the crate's near face stays at x = 1
  // for the numbers below.
  body->SetIsKinematic(true);
  auto* cc = Controller({0, 0, 0});
  auto* rec = cc->gameObject()->AddComponent<PhysHitRecorder>();
  Walk(cc, {0, -0.1f, 0}, 1);
  ASSERT_EQ(rec->hits.size(), 1u);
  EXPECT_EQ(rec->hits[0].collider()->name(), "Floor");
  EXPECT_NEAR(rec->hits[0].normal().y, 1.0f, 1e-4f);
  EXPECT_NEAR(rec->hits[0].moveDirection().y, -1.0f, 1e-5f);
  // Drops the floor hit of the settling move, so that index 0 below is the first hit of the next
  // one.
  rec->hits.clear();
  cc->Move({1, -0.05f, 0});
  ASSERT_EQ(rec->hits.size(), 2u);  // the crate on the way, then the floor
  const auto& hit = rec->hits[0];
  EXPECT_EQ(hit.collider(), crate);
  EXPECT_EQ(hit.rigidbody(), body);
  EXPECT_EQ(hit.controller(), cc);
  EXPECT_NEAR(hit.normal().x, -1.0f, 1e-4f);
  EXPECT_NEAR(hit.moveDirection().x, 1.0f, 1e-5f);
  EXPECT_NEAR(hit.point().x, 1.0f, 1e-3f);
  // The length is the way travelled up to the contact, here about 0.55 less the skin, and not the
  // 1 m asked for.
  EXPECT_NEAR(hit.moveLength(), 1.0f - cc->radius() - cc->skinWidth(), 5e-3f);
}

TEST_F(CharacterControllerTest, RigidBodiesDoNotPushIt) {
  Floor();
  auto* cc = Controller({0, 0, 0});
  Walk(cc, {0, -0.1f, 0}, 2);
  Vector3 start = cc->transform()->position();
  auto* ball = engine::GameObject::Create("Ball");
  // 0.3 off the axis, so the ball lands on the slope of the capsule's round top and rolls off
  // instead of balancing there.
  ball->transform()->SetPosition({0.3f, 4, 0});
  ball->AddComponent<engine::SphereCollider>();
  auto* rb = ball->AddComponent<engine::Rigidbody>();
  rb->SetMass(50);
  // No Move is called during these two seconds, so any change of the controller's position would
  // come from the ball.
  engine::Application::StepSeconds(2);
  EXPECT_EQ(cc->transform()->position(), start);
  // The ball came down on the capsule and rolled off: it never passed through it.
  EXPECT_GT(std::fabs(ball->transform()->position().x), 0.5f);
}

TEST_F(CharacterControllerTest, WalkersAmongBoxesNeverEndInsideOneOrBelowTheFloor) {
  Floor();
  // A fixed seed gives the same layout on each run, so a failure can be repeated.
  engine::Random::InitState(11);
  for (int i = 0; i < 150; ++i)
    Box({engine::Random::Range(-10.0f, 10.0f), engine::Random::Range(-0.3f, 1.5f), engine::Random::Range(-10.0f, 10.0f)},
        {engine::Random::Range(0.3f, 2.0f), engine::Random::Range(0.2f, 1.5f), engine::Random::Range(0.3f, 2.0f)},
        {engine::Random::Range(-20.0f, 20.0f), engine::Random::Range(0.0f, 90.0f), 0});
  std::vector<engine::CharacterController*> walkers;
  // Box centres are at most 1.5 high and half a box's diagonal is at most about 1.6, so feet at y
  // = 5 start clear of them all.
  for (int i = 0; i < 12; ++i) walkers.push_back(Controller({engine::Random::Range(-9.0f, 9.0f), 5, engine::Random::Range(-9.0f, 9.0f)}));
  for (int step = 0; step < 400; ++step) {
    for (size_t i = 0; i < walkers.size(); ++i) {
      // The heading turns by 0.013, 0.026 or 0.039 radians a move depending on i % 3, and starts i
      // radians round, so the walkers take curves of different width in different directions.
      float a = step * 0.013f * (1 + i % 3) + static_cast<float>(i);
      walkers[i]->Move({std::cos(a) * 0.12f, -0.1f, std::sin(a) * 0.12f});
    }
  }
  for (auto* cc : walkers) {
    Vector3 feet = cc->transform()->position();
    EXPECT_GT(feet.y, -1e-3f);
    // The capsule itself (a hair thinner) overlaps nothing but its own collider.
    Vector3 a = feet + Vector3(0, cc->radius(), 0), b = feet + Vector3(0, cc->height() - cc->radius(), 0);
    int hits = 0;
    // The radius is 0.01 smaller so that mere contact does not count. Other walkers do count,
    // since only the controller's own collider is left out.
    for (engine::Collider* c : engine::Physics::OverlapSphere(a, cc->radius() - 0.01f)) hits += c != cc;
    for (engine::Collider* c : engine::Physics::OverlapSphere(b, cc->radius() - 0.01f)) hits += c != cc;
    EXPECT_EQ(hits, 0) << feet.x << " " << feet.y << " " << feet.z;
  }
}

TEST_F(CharacterControllerTest, ARisingPlatformLiftsIt) {
  // With the frame as long as the fixed step, each Step below goes with one physics step and one
  // MovePosition target.
  engine::Application::SetFrameDelta(engine::Time::fixedDeltaTime());
  auto* lift = Box({0, -0.5f, 0}, {4, 1, 4}, Vector3::zero(), "Lift");
  auto* rb = lift->gameObject()->AddComponent<engine::Rigidbody>();
  rb->SetIsKinematic(true);
  auto* cc = Controller({0, 0, 0});
  Walk(cc, {0, -0.1f, 0}, 2);
  for (int i = 1; i <= 40; ++i) {
    // The centre rises 0.05 a step from -0.5 to 1.5. The controller itself only asks to go down,
    // so its climb is the platform's doing.
    rb->MovePosition({0, -0.5f + 0.05f * i, 0});
    engine::Application::Step();
    cc->Move({0, -0.02f, 0});
  }
  // The lift's top is at 2: the controller stands on it, a skin width or less above.
  float feet = cc->transform()->position().y;
  EXPECT_GT(feet, 2.0f - 0.01f);
  EXPECT_LT(feet, 2.0f + cc->skinWidth() + 0.01f);
}

TEST_F(CharacterControllerTest, IsPushedOutOfABoxPutIntoItFromAnySide) {
  // Each box overlaps the standing capsule (radius 0.45, feet at the origin) by 0.1.
  const struct {
    Vector3 centre, size;
  } cases[] = {
      {{0.85f, 0.9f, 0}, {1, 1, 1}},   // from +x
      {{0, 0.9f, -0.85f}, {1, 1, 1}},  // from -z
      {{0.6f, 1.5f, 0.6f}, {1, 0.6f, 1}},  // a corner into the shoulder
  };
  for (const auto& c : cases) {
    // Starts each case from an empty world, so the box of the case before cannot take part in the
    // push.
    engine::Statics::ResetAll();
    Floor();
    auto* cc = Controller({0, 0, 0});
    Walk(cc, Vector3::zero(), 3);
    auto* box = Box(c.centre, c.size, Vector3::zero(), "Intruder");
    // No frame runs between placing the box and the check, so this one small move has to bring the
    // capsule out.
    cc->Move({0, -0.02f, 0});
    const Vector3 feet = cc->transform()->position();
    const Vector3 lower = feet + Vector3(0, cc->radius(), 0), upper = feet + Vector3(0, cc->height() - cc->radius(), 0);
    int overlaps = 0;
    for (const Vector3& at : {lower, upper})
      for (engine::Collider* hit : engine::Physics::OverlapSphere(at, cc->radius() - 0.01f)) overlaps += hit == box;
    EXPECT_EQ(overlaps, 0) << c.centre.x << " " << c.centre.y << " " << c.centre.z;
  }
}

TEST_F(CharacterControllerTest, MovesTooSmallOrNotANumberLeaveItWhereItIs) {
  Floor();
  auto* cc = Controller({0, 0.5f, 0});
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The start is in mid-air, so any accepted motion would show. In the second case the valid -0.1
  // in y must be dropped along with the NaN in x.
  for (Vector3 motion : {Vector3(0.0005f, 0, 0), Vector3(nan, -0.1f, 0), Vector3(0, 0, std::numeric_limits<float>::infinity())}) {
    EXPECT_EQ(cc->Move(motion), CollisionFlags::None);
    EXPECT_EQ(cc->transform()->position(), Vector3(0, 0.5f, 0));
  }
  // Such motions are ignored silently, unlike a move on a disabled controller in the next test.
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(CharacterControllerTest, MoveOnADisabledControllerWritesAnErrorAndDoesNothing) {
  Floor();
  auto* cc = Controller({0, 0, 0});
  cc->SetEnabled(false);
  EXPECT_EQ(cc->Move({1, 0, 0}), CollisionFlags::None);
  EXPECT_EQ(cc->transform()->position(), Vector3::zero());
  EXPECT_EQ(log.ErrorCount(), 1);
  EXPECT_TRUE(log.Contains(engine::CharacterController::kInactiveMoveError));
}

TEST_F(CharacterControllerTest, SimpleMoveAppliesGravityAndReportsGrounded) {
  Floor();
  auto* cc = Controller({0, 1, 0});
  bool grounded = false;
  for (int i = 0; i < 60 && !grounded; ++i) {
    // Lets a frame's time pass before each SimpleMove, so that the fall from y = 1 can build up;
    // the loop gives up after 60 frames.
    engine::Application::Step();
    grounded = cc->SimpleMove({1, 5, 0});  // the vertical part is ignored
  }
  EXPECT_TRUE(grounded);
  EXPECT_NEAR(cc->transform()->position().y, cc->skinWidth(), 3e-3f);
  EXPECT_GT(cc->transform()->position().x, 0.0f);
}

}  // namespace
}  // namespace lantern_test
