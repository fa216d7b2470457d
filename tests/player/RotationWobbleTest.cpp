/*
 * Checks a cosine swing in degrees around the pose an object had when the component was added.
 * Each test sets the wave's fields, steps frames and compares the resulting rotation with one
 * computed from Time::time() in that same frame. Angles are compared by their shortest difference,
 * while the smoothing test compares quaternion components because it follows the blend itself.
 * Other tests cover held waves, local axes and the reset on enabling.
 */
#include "player/RotationWobble.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "support/EngineTest.h"

#include <cmath>

namespace rotation_wobble_test {

using engine::Application;
using engine::GameObject;
using engine::Mathf;
using engine::Quaternion;
using engine::Time;
using engine::Vector3;
using player::RotationWobble;

// In degrees. It leaves room for rounding between quaternions and Euler angles, yet is a hundredth
// of the default swing of 0.1.
constexpr float kAngleTolerance = 1e-3f;

class RotationWobbleTest : public lantern_test::EngineTest {
 protected:
  // The object is turned before the wobble wakes, so that pose is the one it swings around.
  RotationWobble* Make(const Vector3& euler) {
    GameObject* go = GameObject::Create("lamp");
    go->transform()->SetEulerAngles(euler);
    return go->AddComponent<RotationWobble>();
  }
  // DeltaAngle wraps around the circle, so 359.9 against -0.1 counts as 0 and not as 360. Without
  // this, readings just below zero would fail.
  static float Off(float angle, float expected) { return Mathf::Abs(Mathf::DeltaAngle(angle, expected)); }
};

TEST_F(RotationWobbleTest, DefaultSwingsYawByATenthOfADegreeWithAQuarterTwoPiPeriod) {
  RotationWobble* wobble = Make({10, 30, 0});
  engine::Transform* t = wobble->transform();
  float lowest = 1, highest = -1;
  for (int frame = 0; frame < 120; ++frame) {
    Application::Step();
    const Vector3 e = t->eulerAngles();
    // Signed offset from the starting yaw: a yaw of 29.9 gives -0.1, which lets the loop track
    // both ends of the swing.
    const float swing = Mathf::DeltaAngle(30, e.y);
    ASSERT_LE(Off(e.y, 30 + std::cos(Time::time() * 4) * 0.1f), kAngleTolerance) << "at " << Time::time();
    ASSERT_LE(Off(e.x, 10), kAngleTolerance);
    ASSERT_LE(Off(e.z, 0), kAngleTolerance);
    lowest = Mathf::Min(lowest, swing);
    highest = Mathf::Max(highest, swing);
  }
  // Two seconds hold more than one period (2π / 4 ≈ 1.57 s), so both ends are reached.
  EXPECT_NEAR(highest, 0.1f, 2e-3f);
  EXPECT_NEAR(lowest, -0.1f, 2e-3f);
}

TEST_F(RotationWobbleTest, AnAxisWithoutRateOrAmplitudeKeepsItsLastWave) {
  RotationWobble* wobble = Make({0, 0, 0});
  wobble->amplitude = {5, 0.1f, 0};
  wobble->rate = {3, 4, 2};  // z has a rate but no amplitude: it never had a wave
  Application::StepFrames(10);
  const Vector3 before = wobble->currentWave();
  EXPECT_NE(before.x, 0);
  EXPECT_EQ(before.z, 0);

  // Each case stops x through one factor only and leaves y running, so a wobble that froze
  // altogether would fail. The second case continues from the first, and x must still hold the
  // value from before both. Plain evaluation would give 5 at rate 0 and 0 at amplitude 0.
  struct Case {
    const char* what;
    Vector3 amplitude, rate;
  } cases[] = {{"rate 0", {5, 0.1f, 0}, {0, 4, 2}}, {"amplitude 0", {0, 0.1f, 0}, {3, 4, 2}}};
  for (const Case& c : cases) {
    wobble->amplitude = c.amplitude;
    wobble->rate = c.rate;
    Application::StepFrames(7);
    EXPECT_EQ(wobble->currentWave().x, before.x) << c.what;
    EXPECT_NE(wobble->currentWave().y, before.y) << c.what;
    EXPECT_EQ(wobble->currentWave().z, 0) << c.what;
    // The held wave must still be applied to the pose, not just kept in the field.
    EXPECT_LE(Off(wobble->transform()->eulerAngles().x, before.x), kAngleTolerance) << c.what;
  }
}

TEST_F(RotationWobbleTest, SmoothEasesTowardsTheTargetByTheFrameTime) {
  RotationWobble* wobble = Make({0, 0, 0});
  wobble->amplitude = {0, 30, 0};
  wobble->smooth = true;
  engine::Transform* t = wobble->transform();
  for (int frame = 0; frame < 30; ++frame) {
    // Taken before the step because the blend starts from the current rotation, not from the
    // initial pose.
    const Quaternion before = t->rotation();
    Application::Step();
    const Quaternion target = Quaternion::Euler(0, std::cos(Time::time() * 4) * 30, 0);
    // The frame time is the blend fraction. At 1/60, a gap of 30 degrees closes by about half a
    // degree in one frame.
    const Quaternion expected = Quaternion::Lerp(before, target, Time::deltaTime());
    const Quaternion got = t->rotation();
    ASSERT_NEAR(got.x, expected.x, 1e-6f);
    ASSERT_NEAR(got.y, expected.y, 1e-6f);
    ASSERT_NEAR(got.z, expected.z, 1e-6f);
    ASSERT_NEAR(got.w, expected.w, 1e-6f);
  }
  // A 30 degree swing eased by 1/60 a frame stays well short of its target.
  EXPECT_GT(Off(t->eulerAngles().y, std::cos(Time::time() * 4) * 30), 5);
}

TEST_F(RotationWobbleTest, LocalAddsTheWaveAlongTheObjectsOwnAxes) {
  RotationWobble* wobble = Make({0, 90, 0});
  wobble->amplitude = {5, 0, 0};
  wobble->rate = {4, 0, 0};
  wobble->local = true;
  Application::Step();
  // Facing right, the object's own x axis is the world's -z: the swing lands on the roll.
  const float w = std::cos(Time::time() * 4) * 5;
  const Vector3 e = wobble->transform()->eulerAngles();
  EXPECT_LE(Off(e.x, 0), kAngleTolerance);
  EXPECT_LE(Off(e.y, 90), kAngleTolerance);
  // A wave of 5 on the object's x axis shows up as a roll of -5, with the yaw still at 90.
  EXPECT_LE(Off(e.z, -w), kAngleTolerance);
}

TEST_F(RotationWobbleTest, EnablingAgainReturnsToTheInitialPoseAndDrawsANewRandomOffset) {
  engine::Random::InitState(7);
  RotationWobble* wobble = Make({0, 45, 0});
  wobble->amplitude = {0, 20, 0};
  wobble->random = true;
  Application::StepFrames(20);
  wobble->SetEnabled(false);
  const float firstOffset = wobble->offset;
  // Turned away while disabled, so finding 45 again after enabling shows that the stored pose was
  // restored.
  wobble->transform()->SetEulerAngles({0, 170, 0});

  wobble->SetEnabled(true);
  EXPECT_LE(Off(wobble->transform()->eulerAngles().y, 45), kAngleTolerance);
  EXPECT_LE(Off(wobble->initialEulerAngles().y, 45), kAngleTolerance);
  EXPECT_NE(wobble->offset, firstOffset);
  EXPECT_GE(wobble->offset, 0);
  EXPECT_LE(wobble->offset, 1);

  Application::Step();
  // The offset is added to the angle in degrees and does not shift the time. With an offset of
  // 0.5, the yaw swings between 25.5 and 65.5.
  EXPECT_LE(Off(wobble->transform()->eulerAngles().y, 45 + std::cos(Time::time() * 4) * 20 + wobble->offset),
            kAngleTolerance);
}

}  // namespace rotation_wobble_test
