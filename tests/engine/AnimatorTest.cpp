/*
 * Drives an Animator from controllers written as JSON and checks which state it is in, how far
 * that state has run and which transforms it holds in place. FromJson parses and validates a
 * description, returning null and an error that names the faulty place. Make() gives the result to
 * a new Animator. Tests then set parameters or call Play, step frames so that transitions are
 * evaluated, and read the state back through GetCurrentAnimatorStateInfo. The last test covers
 * posed transforms, which are put back on each step while the Animator is enabled.
 */
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "support/EngineTest.h"

#include <string>

namespace animator_test {

using engine::Animator;
using engine::AnimatorController;
using engine::Application;

// Idle (2 s, loops) → Walk when Speed > 0.1; any state → Die on the trigger; Die (1 s) → Idle
// after it has played once.
constexpr const char* kController = R"({
  "parameters": [{"name": "Speed", "type": "Float"}, {"name": "Die", "type": "Trigger"},
                 {"name": "Armed", "type": "Bool", "default": true}, {"name": "Ammo", "type": "Int", "default": 3}],
  "defaultState": "Idle",
  "states": [{"name": "Walk", "length": 1.0, "speed": 2, "loop": true, "tag": "Move"},
             {"name": "Idle", "length": 2.0, "loop": true},
             {"name": "Die", "length": 1.0}],
  "transitions": [{"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Speed", "mode": "Greater", "threshold": 0.1}]},
                  {"from": "Any", "to": "Die", "conditions": [{"parameter": "Die", "mode": "If"}]},
                  {"from": "Die", "to": "Idle", "exitTime": 1.0}]
})";

class AnimatorTest : public lantern_test::EngineTest {
 protected:
  // The parse is checked with EXPECT and not ASSERT because a fatal assertion needs a function
  // that returns void.
  Animator* Make() {
    std::string error;
    AnimatorController* c = AnimatorController::FromJson(kController, "enemy", error);
    EXPECT_NE(c, nullptr) << error;
    auto* a = engine::GameObject::Create("enemy")->AddComponent<Animator>();
    a->SetRuntimeAnimatorController(c);
    return a;
  }
};

TEST_F(AnimatorTest, NormalizedTimeRunsAtSpeedOverLengthAndKeepsGrowing) {
  Animator* a = Make();
  struct Case {
    // Normalized time is frames / 60 * animator speed * time scale / 2. For 300 frames at normal
    // speed that is 5 / 2 = 2.5: the whole part counts finished loops and is not wrapped away.
    float animator_speed, time_scale;
    int frames;
    float normalized;  // Idle is 2 s long
  };
  const Case cases[] = {{1, 1, 60, 0.5f}, {2, 1, 60, 1.0f}, {1, 0.5f, 60, 0.25f}, {1, 1, 300, 2.5f}, {0, 1, 60, 0}};
  for (const Case& c : cases) {
    a->SetSpeed(c.animator_speed);
    engine::Time::SetTimeScale(c.time_scale);
    // Restarts the state at normalized time 0, since the cases share one Animator and would
    // otherwise add up.
    a->Play("Idle", 0, 0);
    Application::StepFrames(c.frames);
    auto info = a->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Idle"));
    EXPECT_NEAR(info.normalizedTime, c.normalized, 1e-4) << c.animator_speed << " " << c.time_scale << " " << c.frames;
    EXPECT_FLOAT_EQ(info.length, 2.0f);
  }
}

TEST_F(AnimatorTest, StateInfoNamesHashesAndLength) {
  Animator* a = Make();
  auto idle = a->GetCurrentAnimatorStateInfo(0);
  // Idle is listed second in the controller, so this shows that defaultState decides and not the
  // order of the states.
  EXPECT_EQ(idle.shortNameHash, Animator::StringToHash("Idle")) << "the default state";
  EXPECT_TRUE(idle.IsName("Base Layer.Idle"));
  EXPECT_FALSE(idle.IsName("Walk"));
  // Play accepts the name with its layer and changes the state at once; no frame is stepped before
  // it is read.
  a->Play("Base Layer.Walk");
  auto walk = a->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(walk.IsTag("Move"));
  EXPECT_FLOAT_EQ(walk.length, 0.5f) << "one second at speed 2";
  // Hashes are signed ints, so the unsigned constant is cast before comparing.
  EXPECT_EQ(Animator::StringToHash("Idle"), static_cast<int>(0x7C161A2Bu)) << "the CRC-32 of the name";
  a->GetCurrentAnimatorStateInfo(1);
  EXPECT_EQ(log.ErrorCount(), 1) << "no second layer";
}

TEST_F(AnimatorTest, TransitionsFollowParametersTriggersAndExitTime) {
  Animator* a = Make();
  // Below the threshold of 0.1, so the step leaves the Animator in Idle.
  a->SetFloat("Speed", 0.05f);
  Application::Step();
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  a->SetFloat("Speed", 0.5f);
  Application::Step();
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
  // This transition starts from "Any", so it fires out of Walk although no transition names Walk
  // as its source.
  a->SetTrigger("Die");
  Application::Step();
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Die"));
  // Lowered while Die plays, or the return to Idle would be followed by Walk and hide the state
  // this test wants to see.
  a->SetFloat("Speed", 0);
  // Die lasts 60 frames, so 59 fall short of exit time 1.0 and two more pass it. A trigger that
  // stayed set would start Die again.
  Application::StepFrames(59);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Die")) << "the trigger was used up; the exit time is not yet";
  Application::StepFrames(2);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  a->SetFloat("Speed", 0.5f);
  Application::Step();
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Walk"));

  // Armed and Ammo were never set, so these are the defaults from the description.
  EXPECT_TRUE(a->GetBool("Armed"));
  EXPECT_EQ(a->GetInteger("Ammo"), 3);
  // A setter of the wrong type and one for an unknown name each log a warning and change nothing:
  // Speed is still 0.5 below, not 1.
  a->SetInteger("Speed", 1);  // a float parameter
  a->SetBool("Missing", true);
  EXPECT_EQ(log.Count(engine::LogType::Warning), 2);
  EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 0.5f);
}

TEST_F(AnimatorTest, BadControllerDescriptionsNameThePlace) {
  struct Case {
    const char* text;
    // A fragment the error must contain, so that whoever wrote the description can find the entry.
    const char* where;
  };
  // Entries are named by their index in the JSON. States may stand at the top level or inside
  // "layers", and then the place gains a prefix such as layers[0]. The Float case fails because
  // "If" needs a parameter that is on or off, not a number.
  const Case cases[] = {
      {"[", "JSON object"},
      {R"({"states": []})", "at least one state"},
      {R"({"states": [{"name": "A", "length": -1}]})", "states[0]"},
      {R"({"states": [{"name": "A"}, {"name": "A"}]})", "a second state"},
      {R"({"states": [{"name": "A"}], "defaultState": "B"})", "no state named B"},
      {R"({"parameters": [{"name": "P", "type": "Vector"}], "states": [{"name": "A"}]})", "parameters[0]"},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]})", "condition or an exit time"},
      {R"({"parameters": [{"name": "P", "type": "Float"}], "states": [{"name": "A"}],
          "transitions": [{"from": "Any", "to": "A", "conditions": [{"parameter": "P", "mode": "If"}]}]})",
       "transitions[0].conditions[0]"},
      {R"({"layers": [{"name": "L", "states": [{"name": "A"}], "transitions": [{"from": "A", "to": "Z", "exitTime": 1}]}]})",
       "layers[0].transitions[0]"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(AnimatorController::FromJson(c.text, "bad", error), nullptr) << c.text;
    EXPECT_NE(error.find(c.where), std::string::npos) << error;
  }
}

}  // namespace animator_test

namespace animator_pose_test {

using engine::Animator;
using engine::AnimatorController;
using engine::Application;
using engine::Quaternion;
using engine::Vector3;

class AnimatorPoseTest : public lantern_test::EngineTest {};

TEST_F(AnimatorPoseTest, ThePosedTransformsReturnToTheirTakenPoseEachFrameWhileTheAnimatorIsOn) {
  std::string error;
  AnimatorController* c = AnimatorController::FromJson(
      R"({"posedTransforms": ["Hips", "Hips/Head", "Missing"], "states": [{"name": "Idle"}], "defaultState": "Idle"})",
      "body", error);
  ASSERT_NE(c, nullptr) << error;
  auto* body = engine::GameObject::Create("Body");
  // Object names matter here: posed paths are looked up from the Animator's object, so "Hips/Head"
  // needs this exact nesting.
  auto* hips = engine::GameObject::Create("Hips");
  hips->transform()->SetParent(body->transform(), false);
  hips->transform()->SetLocalPosition(Vector3(0, 1, 0));
  auto* head = engine::GameObject::Create("Head");
  head->transform()->SetParent(hips->transform(), false);
  auto* loose = engine::GameObject::Create("Loose");
  loose->transform()->SetParent(body->transform(), false);
  auto* animator = body->AddComponent<Animator>();
  animator->SetRuntimeAnimatorController(c);
  // By the end of this step the poses are taken: Hips at (0, 1, 0) and Head unrotated. The path
  // that matches nothing is logged and does not keep the other two from being posed.
  Application::Step();
  EXPECT_TRUE(log.Contains("no transform at 'Missing'"));

  // Stands in for other code moving the objects between frames. Loose is a control: it sits under
  // the same body but is not listed.
  for (auto* moved : {hips, head, loose}) {
    moved->transform()->SetLocalRotation(Quaternion::Euler(0, 40, 0));
    moved->transform()->SetLocalPosition(Vector3(2, 2, 2));
  }
  Application::Step();
  EXPECT_TRUE(hips->transform()->localPosition() == Vector3(0, 1, 0));
  EXPECT_TRUE(head->transform()->localRotation() == Quaternion::identity());
  EXPECT_TRUE(loose->transform()->localPosition() == Vector3(2, 2, 2)) << "not a posed transform";

  // Switched off, it leaves them to whoever moves them (a ragdoll).
  animator->SetEnabled(false);
  // The same turn that was undone while the Animator was on must now survive a step.
  head->transform()->SetLocalRotation(Quaternion::Euler(0, 40, 0));
  Application::Step();
  EXPECT_FALSE(head->transform()->localRotation() == Quaternion::identity());

  std::string bad;
  // The entry is a number where a path is expected, so the whole controller is refused.
  EXPECT_EQ(AnimatorController::FromJson(R"({"posedTransforms": [3], "states": [{"name": "Idle"}]})", "x", bad), nullptr);
  EXPECT_NE(bad.find("posedTransforms[0]"), std::string::npos) << bad;
}

}  // namespace animator_pose_test
