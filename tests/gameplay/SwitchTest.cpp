/*
 * Switches are used by a player's hub or by a trigger contact, and the effects are read from
 * probes on their targets. A use passes from TryUse or OnTriggerEnter to a named message on the
 * target, and an accepted one also plays a one-shot click. The fixture makes the player first; a
 * toggle then needs a platform from Lift, which also sets the probe that the checks read. Refused
 * uses must leave sound and target untouched.
 */
#include "gameplay/interaction/MessageSwitch.h"
#include "gameplay/interaction/ToggleSwitch.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "framework/PlayerEventHub.h"
#include "gameplay/GameplayScene.h"
#include "gameplay/interaction/WaypointPlatform.h"
#include "support/EngineTest.h"

#include <string>
#include <vector>

namespace switch_test {

using engine::Application;
using engine::GameObject;
using engine::Value;
using engine::Vector3;
using gameplay::InteractionMode;
using gameplay::InteractionTarget;
using gameplay::MessageSwitch;
using gameplay::ToggleSwitch;
using gameplay::WaypointPlatform;

// Records the messages a switch's target receives, by name.
class TargetProbe : public engine::Behaviour {
  LANTERN_OBJECT(TargetProbe, engine::Behaviour)
  std::vector<int> waypoints;
  int opens = 0;
  int GoToWaypoint(int index) {
    waypoints.push_back(index);
    return index;
  }
  void Open() { ++opens; }
};
// Messages find their receivers by name, so a method left out here would not be recorded by the
// probe.
LANTERN_REGISTER(TargetProbe) {
  LANTERN_CALLABLE(GoToWaypoint);
  LANTERN_CALLABLE(Open);
}

// A carried object: the player's current interactable.
class Carried : public InteractionTarget {
  LANTERN_OBJECT(Carried, InteractionTarget)
};
LANTERN_REGISTER(Carried) {}

class SwitchTest : public lantern_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    player = GameObject::Create("Player");
    player->SetTag(InteractionTarget::kPlayerTag);
    hub = player->AddComponent<framework::PlayerEventHub>();
  }
  // Serves both kinds of switch, since each has a Mode and Sounds.
  template <typename S>
  S* Switch(InteractionMode mode = InteractionMode::Use) {
    GameObject* object = gameplay_test::Box("Switch", Vector3(0, 1, 5), Vector3::one());
    // The mode has to be known when the switch wakes, because trigger mode makes the collider a
    // trigger.
    object->SetActive(false);
    auto* s = object->AddComponent<S>();
    s->Mode = mode;
    s->Sounds = {gameplay_test::Clip("click", 0.1f)};
    object->SetActive(true);
    return s;
  }
  // A platform on request: the switch reads its requested waypoint.
  WaypointPlatform* Lift() {
    GameObject* object = GameObject::Create("Lift");
    object->SetActive(false);
    object->AddComponent<engine::Rigidbody>();
    object->AddComponent<engine::AudioSource>();
    auto* lift = object->AddComponent<WaypointPlatform>();
    lift->PathMode = WaypointPlatform::kOnRequest;
    // The probe sits beside the platform on the same object, so it hears the waypoint message the
    // switch sends there. It stays null until Lift has run.
    probe = object->AddComponent<TargetProbe>();
    object->SetActive(true);
    return lift;
  }
  // Needs the switch's audio source to exist, so it cannot be asked once a test has removed it.
  static size_t Clicks(const InteractionTarget* s) {
    return s->GetComponent<engine::AudioSource>()->oneShotHistory().size();
  }

  GameObject* player = nullptr;
  framework::PlayerEventHub* hub = nullptr;
  TargetProbe* probe = nullptr;
};

TEST_F(SwitchTest, AToggleAsksForTheSecondWaypointFromTheFirstAndForTheFirstFromAnyOther) {
  ToggleSwitch* toggle = Switch<ToggleSwitch>();
  EXPECT_FALSE(toggle->TryUse(hub)) << "no platform";
  EXPECT_EQ(Clicks(toggle), 0u);
  WaypointPlatform* lift = Lift();
  toggle->Target = lift;
  // Requests of 0, 1, 2 and 0 must be answered with 1, 0, 0 and 1: only the first waypoint leads
  // to the second. No time passes between the uses, so the default delay lets all four through.
  for (int requested : {0, 1, 2, 0}) {
    lift->RequestedWaypoint = requested;
    EXPECT_TRUE(toggle->TryUse(hub));
  }
  EXPECT_EQ(probe->waypoints, (std::vector<int>{1, 0, 0, 1}));
  EXPECT_EQ(Clicks(toggle), 4u);
  // The refused use before the platform existed did not flip it, so four flips bring it back to
  // off.
  EXPECT_FALSE(toggle->On) << "flipped four times";
  EXPECT_EQ(toggle->Player.get(), hub);
}

TEST_F(SwitchTest, WithinItsRepeatDelayAToggleRefusesSilently) {
  ToggleSwitch* toggle = Switch<ToggleSwitch>();
  toggle->Target = Lift();
  toggle->RepeatDelay = 2;
  EXPECT_TRUE(toggle->TryUse(hub));
  // At 1 s the delay of 2 is still running; the later step brings the time to 2.1 s, just past it.
  Application::StepSeconds(1);
  EXPECT_FALSE(toggle->TryUse(hub));
  EXPECT_EQ(Clicks(toggle), 1u);
  EXPECT_EQ(probe->waypoints.size(), 1u);
  // Still on from the first use: a refusal changes neither the state nor the clicks nor the
  // target.
  EXPECT_TRUE(toggle->On);
  Application::StepSeconds(1.1f);
  EXPECT_TRUE(toggle->TryUse(hub));
}

TEST_F(SwitchTest, AToggleWithoutASourceWarnsAtEachUseAndStillWorks) {
  ToggleSwitch* toggle = Switch<ToggleSwitch>();
  toggle->Target = Lift();
  // Removed at once rather than at the end of the frame, because the uses below follow without a
  // step.
  GameObject::DestroyImmediate(toggle->GetComponent<engine::AudioSource>());
  EXPECT_TRUE(toggle->TryUse(hub));
  EXPECT_TRUE(toggle->TryUse(hub));
  EXPECT_EQ(log.Count(engine::LogType::Warning), 2);
  EXPECT_TRUE(log.Contains(ToggleSwitch::kNoAudioWarning));
  EXPECT_EQ(probe->waypoints.size(), 2u);
}

TEST_F(SwitchTest, AMessageSwitchSendsItsMessageEvenAnEmptyOneAndNeedsATarget) {
  MessageSwitch* button = Switch<MessageSwitch>();
  EXPECT_FALSE(button->TryUse(hub));
  GameObject* door = GameObject::Create("Door");
  auto* doorProbe = door->AddComponent<TargetProbe>();
  button->Target = door;
  button->Message = "Open";
  EXPECT_TRUE(button->TryUse(hub));
  EXPECT_EQ(doorProbe->opens, 1);
  button->Message = "";
  EXPECT_TRUE(button->TryUse(hub)) << "an empty name reaches no receiver and is dropped quietly";
  button->Message = "Unheard";
  // A name that no component answers still counts as a use, so the result tells only that there
  // was a target.
  EXPECT_TRUE(button->TryUse(hub));
  // Three accepted uses make three clicks; the first, without a target, made none.
  EXPECT_EQ(Clicks(button), 3u);
  EXPECT_EQ(log.ErrorCount() + log.Count(engine::LogType::Warning), 0);
}

TEST_F(SwitchTest, ATriggerSwitchIsPressedByATaggedPartOfAPlayerButNotByWhatItCarries) {
  ToggleSwitch* toggle = Switch<ToggleSwitch>(InteractionMode::Trigger);
  toggle->Target = Lift();
  EXPECT_TRUE(toggle->GetComponent<engine::Collider>()->isTrigger());

  // The player's own tagged part, under its root.
  GameObject* part = gameplay_test::Box("Feet", Vector3(0, -3, 0), Vector3::one());
  part->SetTag(InteractionTarget::kPlayerTag);
  part->transform()->SetParent(player->transform(), true);
  GameObject* crate = gameplay_test::Box("Crate", Vector3(0, -6, 0), Vector3::one());
  // The crate has the same tag and the same root as the feet. Being the player's current
  // interactable is what sets it apart.
  crate->SetTag(InteractionTarget::kPlayerTag);
  crate->transform()->SetParent(player->transform(), true);
  auto* carried = crate->AddComponent<Carried>();
  // Answers the hub's question about the current interactable with the crate, as if the player
  // were holding it.
  hub->Interactable->Get = engine::Delegate<Value()>::Lambda([carried] { return Value(engine::Ref<InteractionTarget>(carried)); });
  GameObject* stranger = gameplay_test::Box("Stranger", Vector3(0, -9, 0), Vector3::one());

  // The two that must be refused go first, so an empty record afterwards covers both.
  toggle->OnTriggerEnter(crate->GetComponent<engine::Collider>());
  toggle->OnTriggerEnter(stranger->GetComponent<engine::Collider>());
  EXPECT_TRUE(probe->waypoints.empty());
  toggle->OnTriggerEnter(part->GetComponent<engine::Collider>());
  EXPECT_EQ(probe->waypoints, std::vector<int>{1});
  EXPECT_EQ(toggle->Player.get(), hub);
}

}  // namespace switch_test
