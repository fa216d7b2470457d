/*
 * Checks a cosine movement by recomputing it from the engine clock after each stepped frame and
 * comparing it with the object's position. The fixture places the object first and adds the
 * component afterwards, then the tests change public fields and step frames. Time::time() and the
 * transform must be read after the same step, or the expected wave belongs to another frame. Later
 * tests cover random phases, an axis that stops, movement along local axes and the return to the
 * start position.
 */
#include "player/PositionWobble.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "support/EngineTest.h"

#include <cmath>

namespace position_wobble_test {

using engine::Application;
using engine::GameObject;
using engine::Time;
using engine::Vector3;
using player::PositionWobble;

class PositionWobbleTest : public lantern_test::EngineTest {
 protected:
  // Placed before the wobble wakes, so that is the position it moves around.
  PositionWobble* Make(const Vector3& position, const char* name = "pickup") {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    return go->AddComponent<PositionWobble>();
  }
};

TEST_F(PositionWobbleTest, MovesUpAndDownWithinItsAmplitudeAboveTheLift) {
  PositionWobble* wobble = Make({1, 2, 3});
  wobble->height = 0.5f;
  // Both start outside the possible range, so the first sample replaces them.
  float lowest = 10, highest = -10;
  for (int frame = 0; frame < 120; ++frame) {
    Application::Step();
    const Vector3 p = wobble->transform()->position();
    // The start height 2 plus the lift 0.5 puts the centre at 2.5, and the wave adds up to 0.1
    // either way, hence 2.4 to 2.6 below. Amplitude and rate are left at their defaults.
    ASSERT_FLOAT_EQ(p.y, 2 + std::cos(Time::time() * 4) * 0.1f + 0.5f) << "at " << Time::time();
    ASSERT_EQ(p.x, 1);
    ASSERT_EQ(p.z, 3);
    lowest = std::fmin(lowest, p.y);
    highest = std::fmax(highest, p.y);
  }
  EXPECT_NEAR(highest, 2.6f, 1e-3f);
  EXPECT_NEAR(lowest, 2.4f, 1e-3f);
}

TEST_F(PositionWobbleTest, RandomCopiesStartAtDifferentPhases) {
  engine::Random::InitState(3);
  PositionWobble* a = Make({0, 0, 0}, "a");
  PositionWobble* b = Make({0, 0, 0}, "b");
  for (PositionWobble* w : {a, b}) {
    // The flag is set after the component was added, so it is switched off and on to run the
    // enabling code again with random set.
    w->random = true;
    w->SetEnabled(false);
    w->SetEnabled(true);
  }
  EXPECT_NE(a->phase, b->phase);
  for (PositionWobble* w : {a, b}) {
    EXPECT_GE(w->phase, 0);
    EXPECT_LE(w->phase, 1);
  }
  Application::Step();
  EXPECT_NE(a->transform()->position().y, b->transform()->position().y);
  // The phase is added to the time before the rate multiplies it, so a phase of 0.5 shifts the
  // wave by 2 radians.
  EXPECT_FLOAT_EQ(a->transform()->position().y, std::cos((Time::time() + a->phase) * 4) * 0.1f);
}

TEST_F(PositionWobbleTest, AnAxisWithoutRateKeepsItsLastWave) {
  PositionWobble* wobble = Make({0, 0, 0});
  wobble->amplitude = {0.5f, 0.1f, 0};
  wobble->rate = {2, 4, 0};
  Application::StepFrames(10);
  const float lastX = wobble->currentWave().x;
  wobble->rate.x = 0;
  Application::StepFrames(10);
  // Simply evaluating the cosine at rate 0 would give cos(0) * 0.5 = 0.5, so equality with lastX
  // shows that the old wave is held.
  EXPECT_EQ(wobble->transform()->position().x, lastX);
  EXPECT_EQ(wobble->transform()->position().z, 0);
}

TEST_F(PositionWobbleTest, LocalMovesAlongTheObjectsOwnAxes) {
  PositionWobble* wobble = Make({1, 0, 1});
  wobble->transform()->SetEulerAngles({0, 90, 0});
  wobble->amplitude = {0.5f, 0, 0};
  wobble->rate = {4, 0, 0};
  wobble->local = true;
  Application::Step();
  // Facing right, the object's own x axis is the world's -z.
  const Vector3 p = wobble->transform()->position();
  const float w = std::cos(Time::time() * 4) * 0.5f;
  EXPECT_NEAR(p.x, 1, 1e-5f);
  EXPECT_NEAR(p.y, 0, 1e-5f);
  // A wave of 0.5 would put the object at z = 0.5 while x stays 1.
  EXPECT_NEAR(p.z, 1 - w, 1e-5f);
}

TEST_F(PositionWobbleTest, EnablingAgainPutsItBackAtItsInitialPosition) {
  PositionWobble* wobble = Make({4, 5, 6});
  Application::StepFrames(5);
  wobble->SetEnabled(false);
  wobble->transform()->SetPosition({0, 0, 0});
  Application::StepFrames(5);
  EXPECT_EQ(wobble->transform()->position(), Vector3(0, 0, 0));  // disabled: left alone
  wobble->SetEnabled(true);
  // No frame runs between enabling and this check, so the reset happens during enabling itself.
  EXPECT_EQ(wobble->transform()->position(), Vector3(4, 5, 6));
}

}  // namespace position_wobble_test
