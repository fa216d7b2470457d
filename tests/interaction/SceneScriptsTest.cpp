/*
 * Checks simple scene scripts: a timed activator, toggles, screen fades, a delayed show and
 * reactions that begin with a sound. Scripts that react to use get the fixture's entry message,
 * while the activator and the fades just run with the clock. Expected times are tested from both
 * sides, and objects are put back by hand where a repeated effect has to be seen.
 */
#include "SceneScriptFixture.h"

#include "interaction/events/SimpleSceneScripts.h"

#include <functional>
#include <vector>

namespace scene_scripts_test {

using engine::Application;
using engine::GameObject;
using namespace interaction;

class SceneScriptsTest : public interaction_test::SceneScriptFixture {};

TEST_F(SceneScriptsTest, TimedActivatorShowsOnceTheSumExceedsTheDelayAndKeepsShowing) {
  Application::SetFrameDelta(0.25f);  // eight frames sum to exactly 2.0
  GameObject* target = Object("Target", false);
  GameObject* child = Object("Child", false);
  // The child is inactive in its own right, so activating the parent alone would leave the child's
  // flag off.
  child->transform()->SetParent(target->transform());
  auto* activator = Script<TimedActivator>();
  activator->target = target;
  // The loop follows the script's own sum instead of counting frames, so it does not matter in
  // which frame the sum starts. The target is checked before each step, up to a sum of 1.75.
  while (activator->elapsed < 2.0f) {
    EXPECT_FALSE(Shown(target));
    Application::Step();
  }
  EXPECT_EQ(activator->elapsed, 2.0f);
  EXPECT_FALSE(Shown(target)) << "a sum of exactly the delay is not past it";
  Application::Step();
  EXPECT_TRUE(Shown(target));
  EXPECT_TRUE(Shown(child)) << "shown with its children";
  // The activator does not stop after its first show, so hiding the target from outside lasts
  // until the next frame.
  target->SetActive(false);
  Application::Step();
  EXPECT_TRUE(Shown(target)) << "and again in every later frame";
}

TEST_F(SceneScriptsTest, FreshTogglesActOnTheirFlagsNegation) {
  GameObject* lamp = Object("Lamp");
  GameObject* bulb = Object("Bulb");
  bulb->transform()->SetParent(lamp->transform());
  auto* toggle = Script<RecursiveActiveToggle>();
  toggle->target = lamp;
  // A fresh toggle switches off first and on second, which fits targets that begin shown or
  // playing, as the lamp and the fan do. The bulb's own flag changes along with the lamp's.
  Enter(toggle);
  EXPECT_FALSE(Shown(lamp));
  EXPECT_FALSE(Shown(bulb));
  Enter(toggle);
  EXPECT_TRUE(Shown(lamp));
  EXPECT_TRUE(Shown(bulb));

  GameObject* fan = Prop("Fan");
  auto* animation = fan->GetComponent<engine::Animation>();
  animation->SetClip(Clip("Spin", 1.0f));
  animation->Play();
  auto* player = Script<AnimationPlayToggle>("Switch");
  player->target = fan;
  Enter(player);
  EXPECT_FALSE(animation->isPlaying()) << "the first entry stops";
  Enter(player);
  EXPECT_TRUE(animation->isPlaying());
}

TEST_F(SceneScriptsTest, AFadeInStartsFromTheCoverTheFadeOutReached) {
  // The argument acts as cover per second: 0.5 for one second gives a cover of 0.5. The fade-in
  // goes down from there, so about 0.05 is left after 0.9 seconds and nothing after 1.05. Starting
  // from full cover it would take two seconds.
  steps::FadeOut(0.5f);
  Application::StepSeconds(1.0f);
  EXPECT_NEAR(Alpha(), 0.5f, kNear);
  steps::FadeIn(0.5f);
  Application::StepSeconds(0.9f);
  EXPECT_GT(Alpha(), 0.0f);
  Application::StepSeconds(0.15f);
  EXPECT_EQ(Alpha(), 0.0f);
}

TEST_F(SceneScriptsTest, TwoWaitThenShowUsesOneSecondApartShowTwice) {
  GameObject* target = Object("Target", false);
  auto* script = Script<WaitThenShow>();
  script->target = target;
  Enter(script);
  RunTo(1.0f);
  // Send leaves the clock alone, unlike Enter, so the times below still count from the first use.
  // The waits run side by side: the first ends at 3 seconds and the second at 1 + 3 = 4.
  Send(script, InteractionVocabulary::kUse);
  RunTo(2.95f);
  EXPECT_FALSE(Shown(target));
  RunTo(3.05f);
  EXPECT_TRUE(Shown(target));
  // Hidden between the two due times, because a second show of a visible target could not be
  // noticed.
  target->SetActive(false);
  RunTo(3.95f);
  EXPECT_FALSE(Shown(target));
  RunTo(4.05f);
  EXPECT_TRUE(Shown(target)) << "the second use shows it again";
}

// Each reaction is set up with every field but its sound source; `observed` are the objects its
// steps would switch, in their state before the entry.
struct SoundFirstReaction {
  const char* name;
  // Called inside the test's loop, so the objects of a later case do not exist yet while an
  // earlier one runs. It fills the list through the reference and returns the script to enter.
  std::function<engine::Component*(std::vector<GameObject*>& observed)> make;
};

TEST_F(SceneScriptsTest, AReactionThatStartsWithItsSoundDoesNothingWithoutASource) {
  auto sound = [this] { return Sound("Click"); };
  const SoundFirstReaction reactions[] = {
      {"SoundObjectSwitch",
       [&](std::vector<GameObject*>& observed) -> engine::Component* {
         auto* s = Script<SoundObjectSwitch>();
         s->hideFirst = Object("HideFirst");
         s->hideSecond = Object("HideSecond");
         s->showFirst = Object("ShowFirst", false);
         s->showSecond = Object("ShowSecond", false);
         s->showThird = Object("ShowThird", false);
         s->sound = sound();
         observed = {s->hideFirst, s->hideSecond, s->showFirst, s->showSecond, s->showThird};
         return s;
       }},
      {"SoundObjectSwap",
       [&](std::vector<GameObject*>& observed) -> engine::Component* {
         auto* s = Script<SoundObjectSwap>();
         s->shown = Object("Shown", false);
         s->hidden = Object("Hidden");
         s->sound = sound();
         observed = {s->shown, s->hidden};
         return s;
       }},
      {"SoundObjectReveal",
       [&](std::vector<GameObject*>& observed) -> engine::Component* {
         auto* s = Script<SoundObjectReveal>();
         s->shown = Object("Shown", false);
         s->sound = sound();
         observed = {s->shown};
         return s;
       }},
      {"SoundObjectHide",
       [&](std::vector<GameObject*>& observed) -> engine::Component* {
         auto* s = Script<SoundObjectHide>();
         s->hidden = Object("Hidden");
         s->sound = sound();
         observed = {s->hidden};
         return s;
       }},
      {"SoundAnimationPlayer",
       [&](std::vector<GameObject*>& observed) -> engine::Component* {
         auto* s = Script<SoundAnimationPlayer>();
         GameObject* target = Object("Target");
         // The target has its Animation, so a missing one cannot be the cause of the expected
         // error.
         target->AddComponent<engine::Animation>();
         s->target = target;
         s->animationClip = Clip("Wave", 1.0f);
         s->sound = sound();
         // This reaction switches no objects. The cast at the end of the loop checks instead that
         // its animation did not start.
         observed = {};
         return s;
       }},
  };
  for (const SoundFirstReaction& reaction : reactions) {
    SCOPED_TRACE(reaction.name);
    std::vector<GameObject*> observed;
    engine::Component* script = reaction.make(observed);
    std::vector<bool> before;
    // The lists mix active and inactive objects, so each is compared with its own earlier state.
    for (GameObject* go : observed) before.push_back(go->activeSelf());
    // The log keeps the errors of earlier cases, so the count is taken anew: in the third case it
    // goes from 2 to 3.
    const int errors = log.ErrorCount();
    Enter(script);
    EXPECT_EQ(log.ErrorCount(), errors + 1) << "one error line ends the entry";
    for (size_t i = 0; i < observed.size(); ++i) EXPECT_EQ(observed[i]->activeSelf(), before[i]) << observed[i]->name();
    if (auto* player = dynamic_cast<SoundAnimationPlayer*>(script)) {
      EXPECT_FALSE(player->target->GetComponent<engine::Animation>()->isPlaying());
    }
  }
}

}  // namespace scene_scripts_test
