/*
 * Samples SmoothNoise while stepping the application clock, and checks its centring, its
 * frame-to-frame movement and the lifetime of the noise object its calls share. Samples repeat
 * while the clock stands still, so the tests must step frames to see movement.
 */
#include "engine/core/Application.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "framework/SmoothNoise.h"
#include "support/EngineTest.h"

#include <cmath>

namespace smooth_noise_test {

using engine::Application;
using engine::Time;
using engine::Vector3;
using framework::SmoothNoise;

class SmoothNoiseTest : public lantern_test::EngineTest {};

TEST_F(SmoothNoiseTest, CenteredVectorAtSpeedZeroIsZero) {
  for (int frame = 0; frame < 3; ++frame) {
    Vector3 v = SmoothNoise::CenteredVector3(0);
    EXPECT_EQ(v.x, 0.0f);
    EXPECT_EQ(v.y, 0.0f);
    EXPECT_EQ(v.z, 0.0f);
    // Moving the clock between samples shows that the zero comes from the speed and not from the
    // moment of sampling.
    Application::StepFrames(20);
  }
}

TEST_F(SmoothNoiseTest, CenteredVectorWandersAroundZeroFasterForALargerSpeed) {
  // Carries the largest step of the slower speed into the next round. It starts at 0, so speed 1
  // only has to move at all.
  float previousStep = 0;
  for (float speed : {1.0f, 5.0f, 50.0f}) {
    Vector3 last = SmoothNoise::CenteredVector3(speed);
    Vector3 sum;
    float largest = 0, largestStep = 0;
    const int frames = 1200;
    for (int i = 0; i < frames; ++i) {
      Application::Step();
      Vector3 v = SmoothNoise::CenteredVector3(speed);
      ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
      largestStep = std::fmax(largestStep, (v - last).magnitude());
      sum += v;
      largest = std::fmax(largest, v.magnitude());
      last = v;
    }
    EXPECT_GT(largest, 0.0f) << speed;
    // A vector that wanders around zero mostly cancels out over the 1200 frames, so its mean must
    // stay below a quarter of its largest excursion.
    EXPECT_LT((sum / frames).magnitude(), 0.25f * largest) << speed;
    EXPECT_GT(largestStep, previousStep) << speed;
    if (speed == 1.0f) {
      EXPECT_LT(largestStep, 0.25f * largest);  // frame to frame, a small move
    }
    previousStep = largestStep;
  }
}

TEST_F(SmoothNoiseTest, TheSharedNoiseIsMadeOnceAndAgainAfterAReset) {
  framework::MultifractalNoise* first = &SmoothNoise::SharedNoise();
  EXPECT_EQ(&SmoothNoise::SharedNoise(), first);
  // Read before the reset, because SharedNoise makes a new object afterwards and the old pointer
  // should not be relied on.
  const auto tables = first->noise().permutation();
  const Vector3 a = SmoothNoise::RandomVector3(3);
  EXPECT_EQ(SmoothNoise::RandomVector3(3), a);  // same time, same noise
  EXPECT_EQ(SmoothNoise::RandomFloat(3), SmoothNoise::RandomFloat(3));
  EXPECT_TRUE(std::isfinite(SmoothNoise::RandomFloat(3)));
  engine::Statics::ResetAll();
  // A new clock seed: new tables.
  EXPECT_NE(SmoothNoise::SharedNoise().noise().permutation(), tables);
}

}  // namespace smooth_noise_test
