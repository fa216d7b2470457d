/*
 * Steps a lamp through a little over two pulses and checks that its light swings between
 * intensities 2 and 5, peaking at π and 2π seconds.
 */
#include "gameplay/world/LightPulse.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "support/EngineTest.h"

#include <algorithm>
#include <cmath>

namespace light_pulse_test {

class LightPulseTest : public lantern_test::EngineTest {};

TEST_F(LightPulseTest, SwingsBetweenTwoAndFiveAndIsBackAtFiveEveryPiSeconds) {
  auto* lamp = engine::GameObject::Create("Lamp");
  auto* light = lamp->AddComponent<engine::Light>();
  lamp->AddComponent<gameplay::LightPulse>();
  // Both start outside the range of 2 to 5, so the first frame replaces them.
  float low = 10, high = 0;
  // The intensity in the frames nearest π and 2π seconds.
  float nearestPeakError[3] = {1, 1, 1};
  // Index k belongs to the peak at k·π; the loops start at 1.
  float peakIntensity[3] = {0, 0, 0};
  // Running 0.1 s past 2π gives the second peak frames on both sides.
  while (engine::Time::time() < 2 * engine::Mathf::PI + 0.1f) {
    engine::Application::Step();
    const float now = engine::Time::time();
    low = std::min(low, light->intensity());
    high = std::max(high, light->intensity());
    for (int k = 1; k < 3; ++k) {
      const float off = std::fabs(now - k * engine::Mathf::PI);
      if (off < nearestPeakError[k]) nearestPeakError[k] = off, peakIntensity[k] = light->intensity();
    }
  }
  EXPECT_GE(low, 2);
  EXPECT_LT(low, 2.05f);
  EXPECT_LE(high, 5);
  for (int k = 1; k < 3; ++k) EXPECT_GT(peakIntensity[k], 4.99f) << k;
}

}  // namespace light_pulse_test
