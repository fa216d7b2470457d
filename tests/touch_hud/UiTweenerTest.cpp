// The UI tweener: handle rules (a repeated request keeps the running tween, another goal
// restarts it from where it stands), durations of 0, persistent handles, alpha requests, jobs
// without a caller's handle and request errors.

#include "engine/core/Application.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "support/EngineTest.h"
#include "touch_hud/UiTweener.h"

#include <gtest/gtest.h>

namespace ui_tweener_test {

using engine::Application;
using engine::Color;
using engine::GameObject;
using engine::Vector3;
using touch_hud::UiTweener;
using touch_hud::UiTweenHandle;

// The expected alphas and elapsed times below are counted in steps of this length, a sixtieth of a
// second.
constexpr float kFrame = 1.0f / 60;

class UiTweenerTest : public lantern_test::EngineTest {
 protected:
  // The default alpha is 0, so in a one-second tween to alpha 1 the alpha read back equals the
  // seconds that have been applied.
  GameObject* Tinted(const char* name, Color color = Color(0.2f, 0.4f, 0.6f, 0)) {
    auto* object = GameObject::Create(name);
    object->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(new engine::Material());
    MaterialOf(object)->SetColor(color);
    return object;
  }
  static engine::Material* MaterialOf(GameObject* object) {
    return object->GetComponent<engine::Renderer>()->material();
  }
  static Color ColorOf(GameObject* object) { return MaterialOf(object)->color(); }
  int completions = 0;
  void Complete() { ++completions; }
  // The callback captures the fixture itself, so it must not be called after the test has ended.
  touch_hud::UiTweenCallback Counter() {
    return touch_hud::UiTweenCallback::Lambda([this] { Complete(); });
  }
};

TEST_F(UiTweenerTest, ARepeatedRequestKeepsTheTweenAndAnotherGoalRestartsItFromWhereItStands) {
  GameObject* object = Tinted("Panel");
  auto handle = UiTweenHandle::Create();
  UiTweener::ColorTo(object, handle, 1.0f, 1.0f);
  // The runner applies the colour for the time elapsed so far and then adds the frame. The first
  // step therefore shows time 0, and 31 steps show 30/60 = 0.5 while the job's elapsed time is
  // already 31/60.
  Application::StepFrames(31);
  const float halfway = ColorOf(object).a;
  EXPECT_NEAR(halfway, 30 * kFrame, 1e-4f);

  // As a caller that asks every frame: the tween goes on.
  UiTweener::ColorTo(object, handle, 1.0f, 1.0f);
  EXPECT_NEAR(handle->job.lock()->elapsed, 31 * kFrame, 1e-4f);
  Application::Step();
  EXPECT_NEAR(ColorOf(object).a, 31 * kFrame, 1e-4f);

  // Another goal: from the alpha reached, over the whole time again.
  const float reached = ColorOf(object).a;
  // The new goal reuses the same handle but counts as a restart: elapsed returns to 0 and the
  // start colour is the alpha just reached, 31/60. After 31 more steps half the second is applied,
  // which leaves half of that alpha.
  UiTweener::ColorTo(object, handle, 0.0f, 1.0f);
  auto job = handle->job.lock();
  EXPECT_EQ(job->elapsed, 0);
  EXPECT_EQ(job->fromColor.a, reached);
  Application::StepFrames(31);
  EXPECT_NEAR(ColorOf(object).a, reached * 0.5f, 1e-4f);
  // The restart took the place of the old job. A second job left beside it would pull the same
  // material towards alpha 1.
  EXPECT_EQ(UiTweener::Instance()->runningJobs.size(), 1u);
}

TEST_F(UiTweenerTest, AnAlphaRequestKeepsRedGreenAndBlue) {
  GameObject* object = Tinted("Panel");
  // Half a second is 30 frames, so 40 steps run past the end. The exact comparison then shows that
  // red, green and blue were neither changed nor rounded on the way.
  UiTweener::ColorTo(object, 1.0f, 0.5f);
  Application::StepFrames(40);
  EXPECT_EQ(ColorOf(object), Color(0.2f, 0.4f, 0.6f, 1));
}

TEST_F(UiTweenerTest, DurationZeroAppliesTheEndAtTheNextUpdateOrAtOnceForScaleAndRotation) {
  GameObject* object = Tinted("Panel");
  UiTweener::ColorTo(object, Color(1, 0, 0, 1), 0);
  EXPECT_EQ(ColorOf(object).a, 0) << "colour waits for the runner";
  Application::Step();
  EXPECT_EQ(ColorOf(object), Color(1, 0, 0, 1));

  // No step lies between these calls and their checks: scale and rotation with duration 0 are
  // written inside the request, unlike the colour above.
  UiTweener::ScaleTo(object, UiTweenHandle::Create(), Vector3(2, 2, 2), 0);
  EXPECT_EQ(object->transform()->localScale(), Vector3(2, 2, 2));
  const auto turned = engine::Quaternion::Euler(0, 0, 90);
  UiTweener::RotateTo(object, UiTweenHandle::Create(), turned, 0);
  EXPECT_EQ(object->transform()->localRotation(), turned);
}

TEST_F(UiTweenerTest, APersistentTweenCompletesOnceStaysRegisteredAndReplaysWhenSetRunning) {
  GameObject* object = Tinted("Panel");
  auto handle = UiTweenHandle::Create();
  UiTweener::ColorTo(object, handle, Counter(), 1.0f, 0.25f);
  // A quarter second is 15 frames. The frames left over would expose a finished job that went on
  // calling its callback.
  Application::StepFrames(40);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(handle->Running());
  EXPECT_TRUE(handle->persistent);
  EXPECT_EQ(UiTweener::FindJob(object), handle->job.lock().get());
  EXPECT_EQ(UiTweener::HandleOf(object), handle);

  // The alpha is put back to 0 by hand, so a job that resumed at its end instead of its start
  // would show 1 after the next step.
  MaterialOf(object)->SetColor(Color(0.2f, 0.4f, 0.6f, 0));
  handle->SetRunning(true);
  Application::Step();
  EXPECT_NEAR(ColorOf(object).a, 0, 1e-6f) << "replayed from its start";
  Application::StepFrames(40);
  EXPECT_EQ(ColorOf(object).a, 1);
  EXPECT_EQ(completions, 2);
}

TEST_F(UiTweenerTest, ATweenWithoutAHandleLeavesWhenItEndsWhileTheOthersAdvanceThatFrame) {
  GameObject* quick = Tinted("Quick");
  GameObject* slow = Tinted("Slow");
  // The steps apply times 0, 1/60 and 2/60, so this tween ends in the third frame. It was
  // requested before the slow one; if removing it made the runner skip a job, the slow tween would
  // still stand at 1/60.
  UiTweener::ColorTo(quick, 1.0f, 2 * kFrame);
  UiTweener::ColorTo(slow, 1.0f, 1.0f);
  Application::StepFrames(3);
  EXPECT_EQ(UiTweener::Instance()->runningJobs.size(), 1u);
  EXPECT_EQ(UiTweener::FindJob(quick), nullptr);
  EXPECT_NEAR(ColorOf(slow).a, 2 * kFrame, 1e-5f) << "advanced in the frame the other left";
}

TEST_F(UiTweenerTest, ATweenOfADestroyedObjectLeavesTheRunner) {
  GameObject* object = Tinted("Panel");
  UiTweener::ColorTo(object, UiTweenHandle::Create(), 1.0f, 1.0f);
  Application::Step();
  // The job outlives its target until the next step, where the runner has to notice the loss and
  // drop the job without logging an error.
  engine::Object::DestroyImmediate(object);
  Application::Step();
  EXPECT_TRUE(UiTweener::Instance()->runningJobs.empty());
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(UiTweenerTest, BadRequestsAreRefused) {
  GameObject* bare = GameObject::Create("Bare");
  UiTweener::ColorTo(bare, 1.0f, 1.0f);
  // The table forms are handed a transform here instead of the game object, and are refused for
  // that target although their tables are complete.
  UiTweener::ColorTo(bare->transform(), UiTweener::Pairs(UiTweener::kColorKey, 1.0f, UiTweener::kTimeKey, 1.0f));
  UiTweener::ScaleTo(bare->transform(), UiTweener::Pairs(UiTweener::kScaleKey, Vector3(1, 1, 1), UiTweener::kTimeKey, 1.0f));
  ASSERT_EQ(log.ErrorCount(), 3);
  EXPECT_EQ(log.lines()[0].text, UiTweener::kNoRendererError);
  EXPECT_EQ(log.lines()[1].text, UiTweener::kColorTargetError);
  EXPECT_EQ(log.lines()[2].text, UiTweener::kTransformTargetError);
  EXPECT_TRUE(UiTweener::Instance()->runningJobs.empty());

  // A key without a value is logged and gives a null table. The malformed tables below throw
  // instead: a repeated key, a key that is no text, and a colour given as text.
  EXPECT_TRUE(UiTweener::Pairs(UiTweener::kTimeKey).IsNull());
  EXPECT_EQ(log.lines().back().text, UiTweener::kOddPairsError);
  EXPECT_THROW(UiTweener::Pairs(UiTweener::kTimeKey, 1.0f, UiTweener::kTimeKey, 2.0f), engine::ArgumentException);
  EXPECT_THROW(UiTweener::Pairs(3, 1.0f), engine::InvalidCastException);
  EXPECT_THROW(UiTweener::ColorTo(Tinted("Panel"), UiTweener::Pairs(UiTweener::kColorKey, "red", UiTweener::kTimeKey, 1.0f)),
               engine::InvalidCastException);
}

}  // namespace ui_tweener_test
