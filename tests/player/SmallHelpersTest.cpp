/*
 * Exercises several small player components, each on freshly created objects with just the parts
 * it needs. Input is simulated through key presses and axis overrides, while collisions, trigger
 * entries and damage are started by a direct Move, a handler call or a message. Effects that
 * appear in a component's frame update need an Application::Step before they are checked, whereas
 * push velocities and the raw health value are read straight after the call.
 */
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Light.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/standard/CharacterMotor.h"
#include "player/AnimatorStateTrigger.h"
#include "player/AxisMouseLook.h"
#include "player/ControllerRigidbodyPush.h"
#include "player/DamageableHealth.h"
#include "player/KeyToggledBehaviour.h"
#include "support/EngineTest.h"

namespace small_helpers_test {

using engine::Application;
using engine::GameObject;
using engine::Input;
using engine::KeyCode;
using engine::Vector3;

using SmallHelpersTest = lantern_test::EngineTest;

// The press and the release each get a frame of their own, so two taps in a row are seen as two
// separate presses.
void TapF() {
  Input::source().PressKey(KeyCode::F);
  Application::Step();
  Input::source().ReleaseKey(KeyCode::F);
  Application::Step();
}

TEST_F(SmallHelpersTest, FTogglesTheKeyLightOffAndOnAndWithoutALightDoesNothing) {
  auto* go = GameObject::Create("lamp");
  auto* light = go->AddComponent<engine::Light>();
  go->AddComponent<player::KeyToggledBehaviour>();
  Application::Step();
  TapF();
  EXPECT_FALSE(light->enabled());
  TapF();
  EXPECT_TRUE(light->enabled());

  GameObject::Create("dark")->AddComponent<player::KeyToggledBehaviour>();
  // The lamp hears this tap as well, so its light goes off for the second time. The object without
  // a light must pass the same frame without logging anything.
  TapF();
  EXPECT_FALSE(light->enabled());
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(SmallHelpersTest, AxisMouseLookTurnsEveryAxisByTheVerticalMouse) {
  struct Case {
    int axis;
    Vector3 euler;
  };
  // A vertical mouse value of 2 turns the chosen axis by -10 degrees, read back as 350. Axis 3
  // matches no rotation axis and leaves the pose at zero. The horizontal value 7 is there to show
  // that it has no influence.
  for (Case c : {Case{0, {350, 0, 0}}, Case{1, {0, 350, 0}}, Case{2, {0, 0, 350}}, Case{3, {0, 0, 0}}}) {
    auto* look = GameObject::Create("look")->AddComponent<player::AxisMouseLook>();
    look->RotationAxis = c.axis;
    Input::source().SetAxisOverride(player::AxisMouseLook::kMouseAxis, 2);
    Input::source().SetAxisOverride("Mouse X", 7);
    Application::Step();
    const Vector3 e = look->transform()->localEulerAngles();
    EXPECT_NEAR(e.x, c.euler.x, 1e-3f) << c.axis;
    EXPECT_NEAR(e.y, c.euler.y, 1e-3f) << c.axis;
    EXPECT_NEAR(e.z, c.euler.z, 1e-3f) << c.axis;
    // The object and both overrides are removed, then a frame is stepped, so that nothing carries
    // over into the next case.
    engine::Object::Destroy(look->gameObject());
    Input::source().ClearAxisOverride(player::AxisMouseLook::kMouseAxis);
    Input::source().ClearAxisOverride("Mouse X");
    Application::Step();
  }
}

TEST_F(SmallHelpersTest, ControllerPushesCratesSidewaysButNotWhenSteppingDown) {
  auto* walker = GameObject::Create("walker");
  auto* controller = walker->AddComponent<engine::CharacterController>();
  walker->AddComponent<player::ControllerRigidbodyPush>();
  auto* crate = GameObject::Create("crate");
  crate->transform()->SetPosition({1.2f, 0, 0});
  crate->AddComponent<engine::BoxCollider>();
  auto* body = crate->AddComponent<engine::Rigidbody>();
  body->SetUseGravity(false);
  Application::Step();
  controller->Move({0.5f, 0, 0});
  // Gravity is off and no frame has run since Move, so this velocity comes from the push alone.
  EXPECT_NEAR(body->velocity().x, 2, 1e-4f);
  EXPECT_NEAR(body->velocity().y, 0, 1e-4f);

  body->SetVelocity(Vector3::zero());
  // The crate has not moved yet, because no frame was stepped after the push. At x = 1.2 the
  // walker is therefore directly above it.
  walker->transform()->SetPosition({1.2f, 1.3f, 0});
  controller->Move({0, -0.5f, 0});
  EXPECT_EQ(body->velocity(), Vector3::zero()) << "moving down onto the crate";

  body->SetIsKinematic(true);
  walker->transform()->SetPosition({0, 0, 0});
  // Repeats the move that pushed the crate at first, so the kinematic flag is what makes the
  // difference.
  controller->Move({0.5f, 0, 0});
  EXPECT_EQ(body->velocity(), Vector3::zero()) << "kinematic bodies are not pushed";
}

TEST_F(SmallHelpersTest, AnimatorTriggerFiresOnceForThePlayerTagOnly) {
  auto* trigger = GameObject::Create("trigger");
  trigger->AddComponent<player::AnimatorStateTrigger>();
  auto* stranger = GameObject::Create("crate")->AddComponent<engine::BoxCollider>();
  auto* player_collider = GameObject::Create("player")->AddComponent<engine::BoxCollider>();
  player_collider->gameObject()->SetTag(player::AnimatorStateTrigger::kTriggerTag);
  Application::Step();
  // The handler is called directly, so the colliders need not overlap. The step after it gives a
  // delayed destruction time to happen before IsAlive is checked.
  trigger->GetComponent<player::AnimatorStateTrigger>()->OnTriggerEnter(stranger);
  Application::Step();
  ASSERT_TRUE(trigger->IsAlive());
  // The reference tests false once the object is destroyed, so it can still be checked after the
  // last step.
  engine::Ref<GameObject> kept = trigger;  // the raw pointer dies with the object
  trigger->GetComponent<player::AnimatorStateTrigger>()->OnTriggerEnter(player_collider);
  Application::Step();
  EXPECT_FALSE(kept) << "destroyed even without a target";
}

TEST_F(SmallHelpersTest, SpentHealthClampsAtZeroMovesToLayerNineAndStopsTheMotor) {
  auto* go = GameObject::Create("guard");
  auto* motor = go->AddComponent<engine::CharacterMotor>();
  auto* health = go->AddComponent<player::DamageableHealth>();
  Application::Step();
  go->SendMessage(player::DamageableHealth::kDamageMessage, engine::Value(60.0f));
  Application::Step();
  EXPECT_FLOAT_EQ(health->Health, 40);
  EXPECT_EQ(go->layer(), 0);
  EXPECT_TRUE(motor->canControl);
  go->SendMessage(player::DamageableHealth::kDamageMessage, engine::Value(60.0f));
  // Damage is subtracted at once and may go below zero: 100 - 60 - 60 = -20. The clamp to 0, the
  // layer change and the motor stop are checked after the next frame.
  EXPECT_FLOAT_EQ(health->Health, -20);
  Application::Step();
  EXPECT_FLOAT_EQ(health->Health, 0);
  EXPECT_EQ(go->layer(), player::DamageableHealth::kDeadLayer);
  EXPECT_FALSE(motor->canControl);

  // Control is handed back by force to show that a spent health takes it away again in the
  // following frame.
  motor->canControl = true;
  Application::Step();
  EXPECT_FALSE(motor->canControl) << "repeats every frame";
}

TEST_F(SmallHelpersTest, CharacterMotorsControlFlagIsItsFirstField) {
  const auto fields = engine::Type::Find("CharacterMotor")->Fields();
  // Calling front() on an empty list is undefined, so the test has to stop here if no fields are
  // registered.
  ASSERT_FALSE(fields.empty());
  EXPECT_EQ(fields.front()->name, "canControl");
}

}  // namespace small_helpers_test
