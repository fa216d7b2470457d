/*
 * Checks when a timed removal strikes and what cancels it. Each test sets the delay on an inactive
 * object, activates it and steps simulated time in 0.01 s frames, watching an engine::Ref that
 * tests false once the object is gone.
 */
#include "gameplay/damage/TimedRemover.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "support/EngineTest.h"

namespace timed_remover_test {

using engine::Application;
using engine::GameObject;
using gameplay::TimedRemover;

class TimedRemoverTest : public lantern_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Application::SetFrameDelta(0.01f);
  }
  static GameObject* Removed(float delay) {
    GameObject* object = GameObject::Create("Debris");
    object->SetActive(false);
    object->AddComponent<TimedRemover>()->RemoveDelay = delay;
    object->SetActive(true);
    return object;
  }
};

TEST_F(TimedRemoverTest, TheObjectGoesItsDelayAfterActivationAndNeverSoonerThanATenth) {
  struct Case {
    float delay;
    float gone;
  };
  for (const Case c : {Case{0, 0.1f}, Case{-3, 0.1f}, Case{0.5f, 0.5f}}) {
    SCOPED_TRACE(c.delay);
    engine::Ref<GameObject> object = Removed(c.delay);
    // Looks 0.03 s either side of the deadline: a delay of 0.5 is probed at 0.47 and 0.53, while 0
    // and -3 are both probed at 0.07 and 0.13.
    Application::StepSeconds(c.gone - 0.03f);
    EXPECT_TRUE(object) << "too soon";
    Application::StepSeconds(0.06f);
    EXPECT_FALSE(object) << "too late";
  }
}

TEST_F(TimedRemoverTest, DeactivatingTheObjectCallsTheRemovalOffAndActivatingStartsItAgain) {
  engine::Ref<GameObject> object = Removed(0.2f);
  Application::StepSeconds(0.1f);
  object->SetActive(false);
  Application::StepSeconds(1);
  ASSERT_TRUE(object);
  object->SetActive(true);
  // With 0.1 s used up before the pause, a resumed countdown would end here; surviving 0.15 s
  // shows that the full 0.2 s runs again.
  Application::StepSeconds(0.15f);
  EXPECT_TRUE(object);
  Application::StepSeconds(0.1f);
  EXPECT_FALSE(object);
}

}  // namespace timed_remover_test
