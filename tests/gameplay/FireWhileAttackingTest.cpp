/*
 * Begins and ends the hub's Attack activity and counts how many fire attempts reach a listener on
 * the player. The component under test sits on a child object, so it has to find the hub further
 * up the hierarchy.
 */
#include "gameplay/damage/FireWhileAttacking.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/PlayerEventHub.h"
#include "support/EngineTest.h"

namespace fire_while_attacking_test {

using engine::Application;
using engine::GameObject;

// The weapon's side of the fire attempt: counts the asks and refuses every other one.
class Trigger : public engine::Behaviour {
  LANTERN_OBJECT(Trigger, engine::Behaviour)
  int asked = 0;
  void OnEnable() override { GetComponent<framework::EventHub>()->AttachListener(this); }
  // The count goes up before the test: ask 1 is refused, ask 2 accepted, ask 3 refused.
  bool OnAttempt_Fire() { return ++asked % 2 == 0; }
};
LANTERN_REGISTER(Trigger) { LANTERN_CALLABLE(OnAttempt_Fire); }

class FireWhileAttackingTest : public lantern_test::EngineTest {};

TEST_F(FireWhileAttackingTest, FireIsAskedOncePerFrameOfTheAttackWhateverTheAnswer) {
  GameObject* player = GameObject::Create("Player");
  // Added before the trigger, whose OnEnable fetches the hub from the same object and uses it
  // unchecked.
  auto* hub = player->AddComponent<framework::PlayerEventHub>();
  auto* trigger = player->AddComponent<Trigger>();
  GameObject* hand = GameObject::Create("Hand");
  hand->transform()->SetParent(player->transform());
  hand->AddComponent<gameplay::FireWhileAttacking>();

  Application::StepFrames(3);
  EXPECT_EQ(trigger->asked, 0);
  hub->Attack->Begin();
  Application::StepFrames(5);
  // Asks 1, 3 and 5 were refused, yet five frames still gave five asks: neither answer stops or
  // doubles the asking.
  EXPECT_EQ(trigger->asked, 5);
  hub->Attack->End();
  Application::StepFrames(3);
  EXPECT_EQ(trigger->asked, 5);
}

TEST_F(FireWhileAttackingTest, WithoutAHubNothingHappens) {
  GameObject::Create("Alone")->AddComponent<gameplay::FireWhileAttacking>();
  Application::StepFrames(3);
  EXPECT_EQ(log.ErrorCount(), 0);
}

}  // namespace fire_while_attacking_test
