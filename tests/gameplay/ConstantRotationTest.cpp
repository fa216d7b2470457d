/*
 * Spins a new object at several time scales, steps 60 frames for each second of the case, and
 * compares the yaw it ends at with the expected one.
 */
#include "gameplay/world/ConstantRotation.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "support/EngineTest.h"

namespace constant_rotation_test {

using engine::Application;
using engine::Time;

class ConstantRotationTest : public lantern_test::EngineTest {};

TEST_F(ConstantRotationTest, TurnsOnceEveryFourSecondsByDefaultScaledByTimeScale) {
  struct Case {
    float timeScale;
    float seconds;
    float expectedYaw;
  };
  // The default turn is 90 degrees a second: four seconds make 360, which reads as 0, and half the
  // time scale gives 45.
  const Case cases[] = {{1, 1, 90}, {1, 4, 0}, {0, 1, 0}, {0.5f, 1, 45}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.timeScale);
    Time::SetTimeScale(c.timeScale);
    auto* fan = engine::GameObject::Create("Fan")->AddComponent<gameplay::ConstantRotation>();
    Application::StepFrames(static_cast<int>(c.seconds * 60));
    const engine::Vector3 angles = fan->transform()->eulerAngles();
    // The difference is taken around the circle, so 359.99 still counts as 0.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(angles.y, c.expectedYaw), 0, 0.1f);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(angles.x, 0), 0, 0.1f);
    engine::GameObject::DestroyImmediate(fan->gameObject());
  }
}

}  // namespace constant_rotation_test
