/*
 * Steps springs by hand and compares velocity, state and the transform with worked-out values. A
 * spring here is a plain object that moves only when a test calls it. FixedUpdate pulls State
 * towards RestState through Velocity and writes State to the transform; ApplyForce changes
 * Velocity and State but leaves the transform to the next step. The first fixture checks this
 * arithmetic, with forces, ramps and limits, on one body at the origin. The second checks which
 * transform property each kind reads when the spring is built and writes when it steps.
 */
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "framework/TransformSpring.h"
#include "support/EngineTest.h"

#include <cmath>
#include <vector>

namespace transform_spring_test {

using engine::Application;
using engine::GameObject;
using engine::Time;
using engine::Transform;
using engine::Vector3;
using framework::TransformSpring;
using framework::TransformSpringKind;

// Compares axis by axis within an absolute tolerance, because values that pass through a parent's
// rotation pick up rounding errors. The text names the kind under test in the failure message.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// Euler angles read back may come out wrapped (359.99 for -0.01): compare the rotations.
void ExpectSameRotation(const engine::Quaternion& actual, const Vector3& eulerExpected, const char* what) {
  // Angle measures the turn between the two rotations in degrees, so 359.99 and -0.01 about one
  // axis count as equal. The limit of 0.01 degrees leaves room for converting to and from Euler
  // angles.
  EXPECT_LT(engine::Quaternion::Angle(actual, engine::Quaternion::Euler(eulerExpected)), 0.01f) << what;
}

// A transform at the origin and a position spring on it, at rest there.
class TransformSpringTest : public lantern_test::EngineTest {
 protected:
  // Creates the body on first use, so a test that builds several springs puts them all on the same
  // transform.
  Transform* Body() {
    if (body_ == nullptr) body_ = GameObject::Create("Body")->transform();
    return body_;
  }
  // Each spring starts at rest at the origin.
  TransformSpring Spring(TransformSpringKind kind = TransformSpringKind::Position, bool autoUpdate = true) {
    // This has to come before the constructor, which reads State and RestState from the transform.
    // Without it, a later spring in the same test would start wherever the previous one last wrote
    // the body.
    Body()->SetLocalPosition(Vector3::zero());
    return TransformSpring(Body(), kind, autoUpdate);
  }

 private:
  // Not owned through this pointer. The test framework builds a new fixture for each test, so the
  // pointer starts out null every time.
  Transform* body_ = nullptr;
};

// A step computes velocity = (velocity + (rest - state) * stiffness) * damping and then adds the
// velocity to the state. The default stiffness 0.5 and damping 0.75 turn a distance of 1 into (0 +
// 1 * 0.5) * 0.75 = 0.375.
TEST_F(TransformSpringTest, StepsPullTowardsRestWithTheDocumentedValues) {
  TransformSpring spring = Spring();
  spring.RestState = {1, 0, 0};
  spring.FixedUpdate();
  // Exact comparison is sound here: 0.375, 0.515625 and 0.890625 are 3/8, 33/64 and 57/64, which a
  // float holds without rounding.
  EXPECT_EQ(spring.Velocity.x, 0.375f);
  EXPECT_EQ(spring.State.x, 0.375f);
  EXPECT_EQ(Body()->localPosition().x, 0.375f);
  // The remaining distance is 0.625, so the velocity becomes (0.375 + 0.625 * 0.5) * 0.75 =
  // 0.515625. The state moves by the new velocity, not the old one: 0.375 + 0.515625 = 0.890625.
  spring.FixedUpdate();
  EXPECT_EQ(spring.Velocity.x, 0.515625f);
  EXPECT_EQ(spring.State.x, 0.890625f);
  EXPECT_EQ(Body()->localPosition().x, 0.890625f);
  // Untouched axes stay at rest.
  EXPECT_EQ(spring.State.y, 0.0f);
  EXPECT_EQ(spring.Velocity.z, 0.0f);
}

TEST_F(TransformSpringTest, StiffnessAndDampingWorkPerAxis) {
  TransformSpring spring = Spring();
  spring.RestState = {1, 1, 1};
  spring.Stiffness = {0.5f, 1.0f, 0.25f};
  spring.Damping = {0.75f, 0.5f, 1.0f};
  // From a standstill at distance 1, each axis ends at stiffness * damping: 0.5 * 0.75, 1 * 0.5
  // and 0.25 * 1. The three products differ, so an axis that used another's setting would show up.
  spring.FixedUpdate();
  EXPECT_EQ(spring.Velocity, Vector3(0.375f, 0.5f, 0.25f));
  EXPECT_EQ(spring.State, Vector3(0.375f, 0.5f, 0.25f));
}

TEST_F(TransformSpringTest, ASlowEnoughVelocitySnapsOntoRest) {
  // The first step's velocity is 0.375 long: at or below the minimum it snaps, above it moves.
  struct Case {
    float minVelocity;
    bool snaps;
  };
  // The pair 0.375 and 0.3749 pins the comparison as inclusive: a velocity exactly at the minimum
  // still snaps.
  for (Case c : {Case{0.375f, true}, Case{0.5f, true}, Case{0.3749f, false}}) {
    TransformSpring spring = Spring();
    spring.RestState = {1, 0, 0};
    spring.MinVelocity = c.minVelocity;
    spring.FixedUpdate();
    if (c.snaps) {
      // A snap sets State to RestState, clears Velocity and still writes the transform in the same
      // step, so the body does not lag behind the state.
      EXPECT_EQ(spring.State.x, 1.0f) << c.minVelocity;
      EXPECT_EQ(spring.Velocity.sqrMagnitude(), 0.0f) << c.minVelocity;
      EXPECT_EQ(Body()->localPosition().x, 1.0f) << c.minVelocity;
    } else {
      EXPECT_EQ(spring.State.x, 0.375f) << c.minVelocity;
    }
  }
}

TEST_F(TransformSpringTest, AtRestAStepLeavesStateAndVelocityAlone) {
  TransformSpring spring = Spring();
  // The state already equals the rest, so the step takes no pull, no damping and no move. A
  // velocity set by hand therefore survives it: x stays at 2 instead of carrying the state away.
  spring.Velocity = {2, 0, 0};
  spring.FixedUpdate();
  EXPECT_EQ(spring.Velocity.x, 2.0f);
  EXPECT_EQ(spring.State.x, 0.0f);
}

TEST_F(TransformSpringTest, ASpringLeftAloneSettlesOnRestExactly) {
  TransformSpring spring = Spring();
  spring.RestState = {3, -2, 0.5f};
  // The smaller the minimum, the more steps the spring takes before it snaps, so this makes it
  // come almost to rest by itself first.
  spring.MinVelocity = 0.00001f;
  int steps = 0;
  // Exact comparison can end this loop because the final snap copies RestState and zeroes
  // Velocity. The pull alone would only bring the state closer, with no promise of landing on the
  // value.
  while (spring.State != spring.RestState || spring.Velocity.sqrMagnitude() != 0) {
    spring.FixedUpdate();
    // Turns a spring that never settles into a failed test instead of an endless loop.
    ASSERT_LT(++steps, 1000);
  }
  EXPECT_EQ(spring.State.x, 3.0f);
  EXPECT_EQ(spring.State.y, -2.0f);
  EXPECT_EQ(Body()->localPosition().z, 0.5f);
}

TEST_F(TransformSpringTest, AddForceKeepsTheDisplacementInSlowMotion) {
  struct Case {
    float timeScale;
    float velocity;
    float state;
  };
  // Below scale 1 the force is divided by the scale; the move multiplies by it again.
  for (Case c : {Case{1.0f, 1.0f, 1.0f}, Case{0.5f, 2.0f, 1.0f}, Case{0.25f, 4.0f, 1.0f}, Case{2.0f, 1.0f, 2.0f}}) {
    Time::SetTimeScale(c.timeScale);
    TransformSpring spring = Spring();
    spring.AddForce({1, 0, 0});
    EXPECT_FLOAT_EQ(spring.Velocity.x, c.velocity) << c.timeScale;
    EXPECT_FLOAT_EQ(spring.State.x, c.state) << c.timeScale;
  }
}

TEST_F(TransformSpringTest, AForceAtTimeScaleZeroIsDropped) {
  // Scale zero is the edge of the division by the scale: dividing by it would put infinity into
  // the velocity, and infinity times zero would make the state NaN.
  Time::SetTimeScale(0);
  TransformSpring spring = Spring();
  spring.AddForce({1, 0, 0});
  spring.AddSpreadForce({1, 0, 0}, 4);
  spring.FixedUpdate();
  EXPECT_EQ(spring.Velocity, Vector3::zero());
  EXPECT_TRUE(std::isfinite(spring.State.x));
  Time::SetTimeScale(1);
  // Back at normal speed, these steps would bring in shares of the spread force had they been
  // stored while time stood still. The spring is at rest, so nothing else can change its velocity.
  for (int i = 0; i < 5; ++i) spring.FixedUpdate();
  EXPECT_EQ(spring.Velocity, Vector3::zero());
}

// Stiffness 0 and damping 1 keep every share of a spread force in the velocity, so the velocity
// after each step counts the shares applied so far.
TEST_F(TransformSpringTest, SpreadForcesArriveInEqualSharesOverTheirSteps) {
  struct Case {
    float frames;
    int shares;   // applied in all, the first at once
    float share;  // each
  };
  // The frame count is rounded to get the number of shares, which is held between 1 and 120, while
  // the share is divided by the unrounded count. So 2.5 frames give 2 shares of 1 / 2.5 = 0.4, 0.8
  // in all, and 3.5 frames give 4 shares of 1 / 3.5, about 1.14 in all. Counts below 1 or above
  // 120 are limited before the division, so their shares add up to the full force.
  const Case cases[] = {
      {4, 4, 0.25f},     {1, 1, 1.0f},          {0.5f, 1, 1.0f},  {-3, 1, 1.0f},
      {2.5f, 2, 0.4f},   {3.5f, 4, 1 / 3.5f},   {1.5f, 2, 1 / 1.5f},  // halves round to even
      {200, 120, 1 / 120.0f}, {120, 120, 1 / 120.0f},
  };
  for (const Case& c : cases) {
    TransformSpring spring = Spring();
    spring.Stiffness = Vector3::zero();
    spring.Damping = Vector3::one();
    spring.AddSpreadForce({1, 0, 0}, c.frames);
    // Entry 0 is the velocity before any step, which already holds the share applied at once.
    std::vector<float> velocities{spring.Velocity.x};
    // Runs past the largest count of 120 shares, so a share arriving too late would be seen as
    // well.
    for (int step = 0; step < 130; ++step) {
      spring.FixedUpdate();
      velocities.push_back(spring.Velocity.x);
    }
    for (int step = 0; step < static_cast<int>(velocities.size()); ++step) {
      // After n steps n + 1 shares have arrived, until they run out. With 4 frames the velocity
      // reads 0.25, 0.5, 0.75, 1 and then stays at 1.
      int applied = step + 1 < c.shares ? step + 1 : c.shares;
      ASSERT_NEAR(velocities[step], applied * c.share, 1e-5f) << "frames " << c.frames << " step " << step;
    }
  }
}

TEST_F(TransformSpringTest, PendingSpreadForcesAddUpFrameByFrame) {
  TransformSpring spring = Spring();
  spring.Stiffness = Vector3::zero();
  spring.Damping = Vector3::one();
  spring.AddSpreadForce({3, 0, 0}, 3);  // 1 now, 1, 1
  spring.AddSpreadForce({0, 4, 0}, 2);  // 2 now, 2
  // Both first shares are in already. What is still pending is (1, 2, 0) for the next step and (1,
  // 0, 0) for the one after, since the second force joins the slots of the first instead of
  // queuing behind it.
  EXPECT_EQ(spring.Velocity, Vector3(1, 2, 0));
  spring.FixedUpdate();
  EXPECT_EQ(spring.Velocity, Vector3(2, 4, 0));
  spring.FixedUpdate();
  EXPECT_EQ(spring.Velocity, Vector3(3, 4, 0));
  // Nothing is pending any more, so one further step must leave the sum unchanged.
  spring.FixedUpdate();
  EXPECT_EQ(spring.Velocity, Vector3(3, 4, 0));
}

TEST_F(TransformSpringTest, StopClearsPendingForcesOnlyWhenAsked) {
  for (bool clear : {false, true}) {
    TransformSpring spring = Spring();
    spring.Stiffness = Vector3::zero();
    spring.Damping = Vector3::one();
    // One share of 1 goes into the velocity now and the other waits for the next step.
    spring.AddSpreadForce({2, 0, 0}, 2);
    spring.Stop(clear);
    EXPECT_EQ(spring.Velocity, Vector3::zero()) << clear;
    spring.FixedUpdate();
    // Stop zeroes the velocity either way. Without clearing, the waiting share still arrives and
    // sets the spring moving again at 1.
    EXPECT_EQ(spring.Velocity.x, clear ? 0.0f : 1.0f) << clear;
  }
}

TEST_F(TransformSpringTest, ResetPutsTheStateBackOnRest) {
  TransformSpring spring = Spring();
  spring.RestState = {1, 2, 3};
  // Moves the state off its start and gives it a velocity, so Reset has both to undo. The state
  // must end on RestState, not on the origin where the spring was built.
  spring.ApplyForce({5, 0, 0});
  spring.Reset();
  EXPECT_EQ(spring.Velocity, Vector3::zero());
  EXPECT_EQ(spring.State, Vector3(1, 2, 3));
}

TEST_F(TransformSpringTest, RampVelocityInGrowsForcesBackToFullStrength) {
  Application::SetFrameDelta(0.25f);
  TransformSpring spring = Spring();
  spring.Stiffness = Vector3::zero();  // a moved spring keeps its velocity, and Stop stills it
  spring.Damping = Vector3::one();
  // The ramp starts at scale zero, so a force applied right away has no effect and the spring
  // stays at rest.
  spring.RampVelocityIn(1);
  spring.ApplyForce({1, 0, 0});
  EXPECT_EQ(spring.Velocity, Vector3::zero());

  // Two frames of 0.25 seconds bring the clock to 0.5, halfway through the ramp. The scale is
  // refreshed in FixedUpdate, so advancing time alone would not change what ApplyForce does.
  Application::StepFrames(2);
  ASSERT_EQ(Time::time(), 0.5f);
  spring.FixedUpdate();  // at rest: the step only takes the ramp's scale for this time
  spring.ApplyForce({1, 0, 0});
  EXPECT_FLOAT_EQ(spring.Velocity.x, 0.5f);

  Application::StepFrames(2);
  // Clears the 0.5 left from the previous force. Otherwise the last check would read 1.5 instead
  // of the full strength of 1.
  spring.Stop(true);
  spring.FixedUpdate();
  spring.ApplyForce({1, 0, 0});
  EXPECT_FLOAT_EQ(spring.Velocity.x, 1.0f);
}

TEST_F(TransformSpringTest, VelocityAndStateStayWithinTheirLimits) {
  TransformSpring spring = Spring();
  // The force is 5e6 long and the limit is 10000, so it is scaled by 0.002 to (6000, 8000, 0).
  spring.ApplyForce({3e6f, 4e6f, 0});
  // Shortened to the limit, keeping its direction.
  EXPECT_FLOAT_EQ(spring.Velocity.x, 6000.0f);
  EXPECT_FLOAT_EQ(spring.Velocity.y, 8000.0f);
  spring.ApplyForce({3e6f, 4e6f, -1e9f});
  // The small factor allows for rounding when the vector is rescaled to the limit.
  EXPECT_LE(spring.Velocity.magnitude(), 10000.0f * 1.0001f);
  for (int i = 0; i < 5; ++i) spring.ApplyForce({1e9f, -1e9f, 1e9f});
  EXPECT_LE(spring.State.x, 10000.0f);
  EXPECT_GE(spring.State.y, -10000.0f);
  EXPECT_LE(spring.State.z, 10000.0f);

  TransformSpring bounded = Spring();
  // Unlike the velocity, the state is limited on each axis by itself, so it ends on the corner (1,
  // 2, 3) and does not keep the direction of the push.
  bounded.MaxState = {1, 2, 3};
  bounded.MinState = {-1, -2, -3};
  bounded.ApplyForce({100, 100, 100});
  EXPECT_EQ(bounded.State, Vector3(1, 2, 3));
  // Drops the velocity of the upward push, so the downward pushes start from a standstill.
  bounded.Stop(true);
  bounded.ApplyForce({-100, -100, -100});
  bounded.ApplyForce({-100, -100, -100});
  EXPECT_EQ(bounded.State, Vector3(-1, -2, -3));
}

// A child of a moved and turned parent, so that local, global and own-axes values all differ.
class TransformSpringKindTest : public lantern_test::EngineTest {
 protected:
  // Overriding SetUp hides the base version, so it must be called explicitly. The parent's quarter
  // turn takes the child's local (1, 2, 3) to (3, 2, -1), which puts the child at (13, 2, -1) in
  // the world.
  void SetUp() override {
    EngineTest::SetUp();
    Transform* parent = GameObject::Create("Parent")->transform();
    parent->SetPosition({10, 0, 0});
    parent->SetEulerAngles({0, 90, 0});
    child = GameObject::Create("Child")->transform();
    child->SetParent(parent, false);
    child->SetLocalPosition({1, 2, 3});
    child->SetLocalEulerAngles({10, 20, 0});
    child->SetLocalScale({1, 2, 3});
  }
  Transform* child = nullptr;
};

TEST_F(TransformSpringKindTest, EachKindReadsItsPropertyAndWritesItsStateBack) {
  const Vector3 delta{4, 5, 6};
  const Vector3 angles{5, 10, 15};
  // The checks are plain function pointers, so the lambdas below cannot capture anything. Whatever
  // they compare with, including the direction worked out before the step, has to arrive as an
  // argument.
  struct Case {
    TransformSpringKind kind;
    Vector3 value;  // what the spring steps with: a position, angles or a scale
    Vector3 (*read)(const Transform*);
    void (*expect)(const Transform* after, const Vector3& readBefore, const Vector3& value, Vector3 selfBefore);
  };
  auto localPosition = [](const Transform* t) { return t->localPosition(); };
  auto position = [](const Transform* t) { return t->position(); };
  auto localEuler = [](const Transform* t) { return t->localEulerAngles(); };
  auto euler = [](const Transform* t) { return t->eulerAngles(); };
  auto localScale = [](const Transform* t) { return t->localScale(); };
  // Plain kinds replace the property with the state, and additive kinds add the state to the
  // current value. The local position (1, 2, 3) becomes (4, 5, 6) for Position but (5, 7, 9) for
  // PositionAdditiveLocal, while the global kind takes the world position from (13, 2, -1) to (17,
  // 7, 5).
  const Case cases[] = {
      {TransformSpringKind::Position, delta, localPosition,
       [](const Transform* t, const Vector3&, const Vector3& v, Vector3) { ExpectNear(t->localPosition(), v, 1e-4f, "Position"); }},
      {TransformSpringKind::PositionAdditiveLocal, delta, localPosition,
       [](const Transform* t, const Vector3& before, const Vector3& v, Vector3) {
         ExpectNear(t->localPosition(), before + v, 1e-4f, "PositionAdditiveLocal");
       }},
      {TransformSpringKind::PositionAdditiveGlobal, delta, position,
       [](const Transform* t, const Vector3& before, const Vector3& v, Vector3) {
         ExpectNear(t->position(), before + v, 1e-4f, "PositionAdditiveGlobal");
       }},
      {TransformSpringKind::PositionAdditiveSelf, delta, position,
       [](const Transform* t, const Vector3& before, const Vector3&, Vector3 self) {
         ExpectNear(t->position(), before + self, 1e-4f, "PositionAdditiveSelf");
       }},
      {TransformSpringKind::Rotation, angles, localEuler,
       [](const Transform* t, const Vector3&, const Vector3& v, Vector3) {
         ExpectSameRotation(t->localRotation(), v, "Rotation");
       }},
      {TransformSpringKind::RotationAdditiveLocal, angles, localEuler,
       [](const Transform* t, const Vector3& before, const Vector3& v, Vector3) {
         ExpectSameRotation(t->localRotation(), before + v, "RotationAdditiveLocal");
       }},
      {TransformSpringKind::RotationAdditiveGlobal, angles, euler,
       [](const Transform* t, const Vector3& before, const Vector3& v, Vector3) {
         ExpectSameRotation(t->rotation(), before + v, "RotationAdditiveGlobal");
       }},
      {TransformSpringKind::Scale, delta, localScale,
       [](const Transform* t, const Vector3&, const Vector3& v, Vector3) { ExpectNear(t->localScale(), v, 1e-5f, "Scale"); }},
      {TransformSpringKind::ScaleAdditiveLocal, delta, localScale,
       [](const Transform* t, const Vector3& before, const Vector3& v, Vector3) {
         ExpectNear(t->localScale(), before + v, 1e-5f, "ScaleAdditiveLocal");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    // Each case writes to the shared child, so all three properties are put back before the next
    // one reads them.
    child->SetLocalPosition({1, 2, 3});
    child->SetLocalEulerAngles({10, 20, 0});
    child->SetLocalScale({1, 2, 3});
    Vector3 before = c.read(child);
    TransformSpring spring(child, c.kind);
    EXPECT_EQ(spring.State, before);
    EXPECT_EQ(spring.RestState, before);
    // At rest on the value, so the step writes it unchanged.
    spring.State = spring.RestState = c.value;
    // Taken before the step, while the child still has the rotation the spring will use to turn
    // the value onto the child's own axes.
    Vector3 self = child->TransformDirection(c.value);
    spring.FixedUpdate();
    c.expect(child, before, c.value, self);
  }
}

TEST_F(TransformSpringKindTest, AnUnknownKindReadsAndWritesNothing) {
  TransformSpring spring(child, static_cast<TransformSpringKind>(9));
  EXPECT_EQ(spring.State, Vector3::zero());
  // Differs from the child's position and scale, so a write to either would be noticed.
  spring.State = spring.RestState = {7, 7, 7};
  spring.FixedUpdate();
  EXPECT_EQ(child->localPosition(), Vector3(1, 2, 3));
  EXPECT_EQ(child->localScale(), Vector3(1, 2, 3));
  // Without a property to read, a missing transform is never touched.
  TransformSpring detached(nullptr, static_cast<TransformSpringKind>(-1));
  detached.FixedUpdate();
}

TEST_F(TransformSpringKindTest, AutoUpdateOffStillWritesUntilTheTransformIsSetAgain) {
  TransformSpring spring(child, TransformSpringKind::Position, false);
  EXPECT_FALSE(spring.AutoUpdate);
  // With the flag off from construction, the first step still writes to the child.
  spring.State = spring.RestState = {4, 4, 4};
  spring.FixedUpdate();
  EXPECT_EQ(child->localPosition(), Vector3(4, 4, 4));

  spring.SetTransform(child);  // refreshes: now the flag counts
  EXPECT_EQ(spring.State, Vector3(4, 4, 4));
  // The step now leaves the child at (4, 4, 4), although the state has moved on to 9.
  spring.State = spring.RestState = {9, 9, 9};
  spring.FixedUpdate();
  EXPECT_EQ(child->localPosition(), Vector3(4, 4, 4));
  EXPECT_EQ(spring.Transform(), child);
}

TEST_F(TransformSpringKindTest, SettingTheTransformPutsTheSpringAtRestOnIt) {
  Transform* other = GameObject::Create("Other")->transform();
  other->SetLocalPosition({-5, 0, 1});
  TransformSpring spring(child, TransformSpringKind::Position);
  // Moves the state away from the child's position but does not write it, which is why the child
  // is still at (1, 2, 3) at the end.
  spring.ApplyForce({1, 1, 1});
  spring.SetTransform(other);
  EXPECT_EQ(spring.State, Vector3(-5, 0, 1));
  EXPECT_EQ(spring.RestState, Vector3(-5, 0, 1));
  spring.State = spring.RestState = {2, 2, 2};
  spring.Velocity = Vector3::zero();
  spring.FixedUpdate();
  EXPECT_EQ(other->localPosition(), Vector3(2, 2, 2));
  EXPECT_EQ(child->localPosition(), Vector3(1, 2, 3));
}

}  // namespace transform_spring_test
