/*
 * Lets a first-person player pick up, carry, drop and throw a crate, and checks the crate's body,
 * the camera and the weapon in hand along the way. A carry is started by asking the crate directly
 * and ended through the hub's interact activity, whose refused start is what lets go. Blending,
 * weapon switches and the pause after a drop take game time, so the tests step the simulation
 * between their checks, and the order of those steps matters.
 */
#include "gameplay/interaction/GrabInteractable.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "framework/FirstPersonEventHub.h"
#include "gameplay/GameplayScene.h"
#include "gameplay/interaction/InteractionManager.h"
#include "player/FirstPersonCamera.h"
#include "player/FirstPersonInput.h"
#include "support/EngineTest.h"

#include <string>
#include <vector>

namespace grab_interactable_test {

using engine::Application;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using gameplay::GrabInteractable;

// The weapon selector and the attack button as far as a carry asks them: the weapon in hand
// follows every switch that starts.
class WeaponAndButtons : public engine::Behaviour {
  LANTERN_OBJECT(WeaponAndButtons, engine::Behaviour)
  int weapon = 0;
  bool attack = false;
  std::vector<int> switches;
  void OnEnable() override { GetComponent<framework::EventHub>()->AttachListener(this); }
  int OnGet_CurrentWeaponIndex() { return weapon; }
  // Takes the weapon from the argument of the switch that is starting, so a question for the
  // current weapon gets the new index while the switch still runs.
  void OnStart_SetWeapon() {
    weapon = GetComponent<framework::PlayerEventHub>()->SetWeapon->Argument().As<int>();
    switches.push_back(weapon);
  }
  // False for every other button name, so a set attack flag presses nothing else.
  bool OnMessage_InputGetButtonDown(const std::string& name) { return attack && name.compare(kAttack) == 0; }
  static constexpr const char* kAttack = "Attack";
};
LANTERN_REGISTER(WeaponAndButtons) {
  LANTERN_CALLABLE(OnGet_CurrentWeaponIndex);
  LANTERN_CALLABLE(OnStart_SetWeapon);
  LANTERN_CALLABLE(OnMessage_InputGetButtonDown);
}

// A first-person player with the interaction manager, facing +z, and a crate of mass 1 floating
// 1.5 ahead of the eye.
class GrabInteractableTest : public lantern_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    rig = gameplay_test::PlayerRig::Begin("Player");
    rig.input->SetEnabled(false);  // the buttons are the test's
    manager = rig.object->AddComponent<gameplay::InteractionManager>();
    player = rig.object->AddComponent<WeaponAndButtons>();
    rig.Activate();
    hub = rig.hub;
    // The crate is placed from the eye's position, which is read only after these frames.
    Application::StepFrames(3);
    GameObject* object = gameplay_test::Box("Crate", rig.camera->transform()->position() + Vector3(0, 0, 1.5f),
                                            Vector3(0.4f, 0.4f, 0.4f));
    // Kept inactive until the body and the pitch limit are in place: a grabbable that wakes
    // without a body switches itself off.
    object->SetActive(false);
    body = object->AddComponent<engine::Rigidbody>();
    crate = object->AddComponent<GrabInteractable>();
    crate->CarryPitchLimit = 30;
    object->SetActive(true);
  }
  bool Use() {
    const bool started = crate->TryUse(hub);
    Application::Step();
    return started;
  }
  // The interact key, as the interaction manager answers it.
  void Press() {
    // The result is dropped on purpose. During a carry the start is refused, and that refusal is
    // what ends the carry; ending the activity afterwards leaves it free for the next press.
    hub->Interact->TryBegin();
    Application::Step();
    hub->Interact->TryEnd();
  }

  gameplay_test::PlayerRig rig;
  framework::FirstPersonEventHub* hub = nullptr;
  gameplay::InteractionManager* manager = nullptr;
  WeaponAndButtons* player = nullptr;
  engine::Rigidbody* body = nullptr;
  GrabInteractable* crate = nullptr;
};

// Bare has a collider but no body, Ghost a body but no collider; the crate from the setup has both
// and stays enabled.
TEST_F(GrabInteractableTest, WithoutABodyOrAColliderItSwitchesItselfOff) {
  GameObject* bare = gameplay_test::Box("Bare", Vector3(5, 1, 5), Vector3::one());
  EXPECT_FALSE(bare->AddComponent<GrabInteractable>()->enabled());
  GameObject* ghost = GameObject::Create("Ghost");
  ghost->AddComponent<engine::Rigidbody>();
  EXPECT_FALSE(ghost->AddComponent<GrabInteractable>()->enabled());
  EXPECT_TRUE(crate->enabled());
}

TEST_F(GrabInteractableTest, AGrabHangsItUnderTheViewWithoutGravityOrPlayerCollisions) {
  EXPECT_FALSE(crate->TryUse(nullptr));
  ASSERT_TRUE(Use());
  EXPECT_TRUE(crate->Carrying);
  EXPECT_EQ(crate->transform()->parent(), rig.camera->transform());
  EXPECT_FALSE(body->useGravity());
  EXPECT_FLOAT_EQ(body->drag(), 30);
  EXPECT_TRUE(engine::Physics::GetIgnoreCollision(rig.controller, crate->GetComponent<engine::Collider>()));
  EXPECT_EQ(manager->CurrentInteractable(), crate);
  EXPECT_TRUE(crate->Blending) << "no weapon to put away";
  Application::StepSeconds(1.5f);
  const engine::Transform* eye = rig.camera->transform();
  // Measured in the eye's space: the crate keeps the 1.5 it was picked up at and hangs half a unit
  // below the line of sight.
  EXPECT_NEAR(eye->InverseTransformPoint(crate->transform()->position()).z, 1.5f, 0.1f);
  EXPECT_NEAR(eye->InverseTransformPoint(crate->transform()->position()).y, -0.5f, 0.1f);

  Press();  // the key during the carry ends it, and the refused start drops it
  EXPECT_FALSE(crate->Carrying);
  EXPECT_EQ(crate->transform()->parent(), nullptr);
  EXPECT_TRUE(body->useGravity());
  EXPECT_FALSE(engine::Physics::GetIgnoreCollision(rig.controller, crate->GetComponent<engine::Collider>()));
  EXPECT_EQ(manager->CurrentInteractable(), nullptr);
  // The next interaction is barred for half a second after the drop. The tolerance covers the
  // frame stepped inside the press; tests that grab twice wait 0.6 s for the same reason.
  EXPECT_NEAR(manager->NextAllowedInteractTime(), engine::Time::time() + 0.5f, 0.05f);
}

TEST_F(GrabInteractableTest, AWeaponInHandIsPutAwayBeforeTheBlendAndDrawnAgainAfterTheDrop) {
  player->weapon = 2;
  ASSERT_TRUE(Use());
  // Putting the weapon away is a switch to index 0, requested as soon as the carry starts.
  EXPECT_EQ(player->switches, std::vector<int>{0});
  EXPECT_FALSE(crate->Blending) << "waiting for the weapon to go";
  EXPECT_FALSE(hub->SetWeapon->TryBeginWithArgument(3)) << "busy";
  Application::StepSeconds(1.1f);  // the switch stops by itself
  EXPECT_TRUE(crate->Blending);
  // The same request as before, refused for another reason: after 1.1 s the switch is over, and
  // now the carry itself blocks weapon 3.
  EXPECT_FALSE(hub->SetWeapon->TryBeginWithArgument(3)) << "only putting weapons away while carrying";
  Application::StepSeconds(0.5f);
  Press();
  // The drop asks for weapon 2 again, the one held at the grab. The refused requests for 3 never
  // started, so they left no entry.
  EXPECT_EQ(player->switches, (std::vector<int>{0, 2}));
}

// The speed on release is the view direction times the factor: looking straight along +z, a throw
// leaves at 6 and a drop at 1.
TEST_F(GrabInteractableTest, AttackThrowsWithSixTimesTheViewAndTheKeyDropsWithTheViewItself) {
  struct Case {
    const char* what;
    bool attack;
    float forward;
  };
  const Case cases[] = {{"thrown", true, 6}, {"dropped", false, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(Use());
    Application::StepSeconds(1);
    const Vector3 view = hub->LookDirection->Get();
    // The attack press asks for the interact activity, as the key does; the refusal lets go.
    player->attack = c.attack;
    if (c.attack)
      Application::Step();
    else
      Press();
    player->attack = false;
    ASSERT_FALSE(crate->Carrying);
    Application::StepFrames(2);
    // Along the view; gravity only adds its fall.
    EXPECT_NEAR(body->velocity().x, view.x * c.forward, 0.05f);
    EXPECT_NEAR(body->velocity().z, view.z * c.forward, 0.05f);
    // Puts the crate back in front of the eye for the next case. Gravity stays off during the
    // wait, or the crate would fall out of place before the pause after the release has run out.
    body->SetVelocity(Vector3::zero());
    body->SetUseGravity(false);
    crate->transform()->SetPosition(rig.camera->transform()->position() + Vector3(0, 0, 1.5f));
    Application::StepSeconds(0.6f);
    body->SetUseGravity(true);
  }
}

// The contacts are fed in by hand, so neither the wall nor the table has to touch the crate. The
// wall's near face is at z = 10 - 0.1 = 9.9 and its contact at 9.85, just in front of it; the
// table's top is at y = -2 + 0.5 = -1.5, exactly where its contact lies.
TEST_F(GrabInteractableTest, HeldAgainstAWallItIsLetGoAfterTwentyStepsButRestingOnATableItIsNot) {
  GameObject* wall = gameplay_test::Box("Wall", Vector3(0, 1, 10), Vector3(4, 4, 0.2f));
  GameObject* table = gameplay_test::Box("Table", Vector3(0, -2, 10), Vector3(4, 1, 4));
  ASSERT_TRUE(Use());
  // Beside the wall's face, so nothing lies under the contact; on the table's top.
  const Vector3 onWall(0, 1, 10 - 0.15f), onTable(0, -1.5f, 10);
  // Twenty contacts are tolerated and the twenty-first lets go.
  for (int step = 0; step < 20; ++step) crate->ContactStep(wall->GetComponent<engine::Collider>(), onWall);
  EXPECT_TRUE(crate->Carrying);
  crate->ContactStep(wall->GetComponent<engine::Collider>(), onWall);
  EXPECT_FALSE(crate->Carrying);

  Application::StepSeconds(0.6f);
  ASSERT_TRUE(Use());
  // Twice the wall's allowance, to show that a supported crate is not merely given longer.
  for (int step = 0; step < 40; ++step) crate->ContactStep(table->GetComponent<engine::Collider>(), onTable);
  EXPECT_TRUE(crate->Carrying);
}

// The limit of 30 from the setup replaces the second value of the pitch range, and the drop brings
// back -90. The press steps one frame itself, so the first look after the drop comes slightly
// later than 0.05 s, still short of the tenth.
TEST_F(GrabInteractableTest, TheCarryPitchLimitHoldsAfterTheBlendAndIsRestoredATenthAfterTheDrop) {
  ASSERT_TRUE(Use());
  Application::StepSeconds(1.5f);
  EXPECT_FALSE(crate->Blending);
  EXPECT_EQ(rig.camera->PitchRange, Vector2(90, 30));
  Press();
  Application::StepSeconds(0.05f);
  EXPECT_EQ(rig.camera->PitchRange.y, 30) << "not yet";
  Application::StepSeconds(0.1f);
  EXPECT_EQ(rig.camera->PitchRange, Vector2(90, -90));
}

}  // namespace grab_interactable_test
