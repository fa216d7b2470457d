#include "gameplay/interaction/InteractionManager.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Texture2D.h"
#include "framework/FirstPersonEventHub.h"
#include "gameplay/GameplayScene.h"
#include "player/FirstPersonCamera.h"
#include "support/EngineTest.h"

#include <string>
#include <vector>

namespace interaction_manager_test {

using engine::Application;
using engine::GameObject;
using engine::Value;
using engine::Vector3;
using gameplay::InteractionManager;
using gameplay::InteractionMode;
using gameplay::InteractionTarget;

// The crosshair and the HUD as the first-person HUD would answer them.
class CrosshairAndHud : public engine::Behaviour {
  LANTERN_OBJECT(CrosshairAndHud, engine::Behaviour)
  engine::Ref<engine::Texture> crosshair;
  std::vector<std::string> hud;
  void OnEnable() override { GetComponent<framework::EventHub>()->AttachListener(this); }
  Value OnGet_Crosshair() { return Value(crosshair); }
  // A value that holds no texture leaves the crosshair null, since the cast fails.
  void OnSet_Crosshair(Value value) { crosshair = dynamic_cast<engine::Texture*>(value.AsObject()); }
  void OnMessage_HudText(Value text) { hud.push_back(text.ToString()); }
};
LANTERN_REGISTER(CrosshairAndHud) {
  LANTERN_CALLABLE(OnGet_Crosshair);
  LANTERN_CALLABLE(OnSet_Crosshair);
  LANTERN_CALLABLE(OnMessage_HudText);
}

// A usable object that starts a use at once and counts its uses and ends.
class UsableProbe : public InteractionTarget {
  LANTERN_OBJECT(UsableProbe, InteractionTarget)
  bool refuse = false;
  int uses = 0;
  int ends = 0;
  // A refusal, or a call without a player, returns before anything is counted or stored, so uses
  // counts accepted uses only.
  bool TryUse(framework::PlayerEventHub* player) override {
    if (refuse || player == nullptr) return false;
    ++uses;
    Player = player;
    // Announces itself on the hub as the object in use, which the tests then read back from the
    // manager.
    player->Interactable->Set(Value(engine::Ref<InteractionTarget>(this)));
    return true;
  }
  // Only counts and leaves the hub's interactable alone, so a null current interactable after an
  // end is not this probe's doing.
  void EndInteraction() override { ++ends; }
};
LANTERN_REGISTER(UsableProbe) {}

// The player on a floor, looking along +z; usable boxes are placed ahead of the eye.
class InteractionManagerTest : public lantern_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    defaultCrosshair = new engine::Texture2D(1, 1);
    // Only what the manager talks to: the hub, the HUD's crosshair and text, and a still eye (the
    // camera's own motion stays off, the ray only needs its place).
    player = GameObject::Create("Player");
    // Inactive until all parts are attached, so the manager wakes with the hub, the HUD and the
    // eye already there.
    player->SetActive(false);
    player->SetTag(InteractionTarget::kPlayerTag);
    body = player->AddComponent<engine::CapsuleCollider>();
    hub = player->AddComponent<framework::FirstPersonEventHub>();
    hud = player->AddComponent<CrosshairAndHud>();
    hud->crosshair = defaultCrosshair;
    manager = player->AddComponent<InteractionManager>();
    GameObject* eyeObject = GameObject::Create("Eye");
    eyeObject->transform()->SetParent(player->transform(), false);
    eyeObject->transform()->SetLocalPosition(Vector3(0, 1.5f, 0));
    eyeObject->AddComponent<engine::Camera>();
    eyeObject->AddComponent<player::FirstPersonCamera>()->SetEnabled(false);
    eye = eyeObject->transform();
    player->SetActive(true);
    Application::Step();
  }
  // A usable box whose near face lies that far ahead of the eye.
  UsableProbe* Ahead(float distance, float useDistance = 0, const char* name = "Usable") {
    // The box is one unit deep, so its centre lies half a unit behind the near face: a distance of
    // 2.5 puts it at 3.
    GameObject* box = gameplay_test::Box(name, eye->position() + eye->forward() * (distance + 0.5f), Vector3::one());
    auto* usable = box->AddComponent<UsableProbe>();
    usable->UseDistance = useDistance;
    return usable;
  }
  // Returns whether the activity started, which is false when the press ended a use instead.
  // Ending the activity after the frame lets the next press ask again.
  bool Press() {
    const bool started = hub->Interact->TryBegin();
    Application::Step();
    hub->Interact->TryEnd();
    return started;
  }

  GameObject* player = nullptr;
  engine::Collider* body = nullptr;
  framework::FirstPersonEventHub* hub = nullptr;
  engine::Transform* eye = nullptr;
  CrosshairAndHud* hud = nullptr;
  InteractionManager* manager = nullptr;
  engine::Ref<engine::Texture> defaultCrosshair;
};

TEST_F(InteractionManagerTest, OffersByReachInEachViewAndNeverBeyondTheRay) {
  struct Case {
    const char* what;
    float distance, useDistance;
    bool firstPerson, offered;
  };
  // A use distance of 0 falls back on the reach of the view, which is longer in third person; a
  // positive one replaces it; a negative one accepts whatever the ray hits, and the ray ends
  // somewhere between 20 and 30.
  const Case cases[] = {
      {"2.5 off, first person", 2.5f, 0, true, false},
      {"2.5 off, third person", 2.5f, 0, false, true},
      {"1.5 off, first person", 1.5f, 0, true, true},
      {"own distance 5 at 4", 4, 5, true, true},
      {"own distance 5 at 6", 6, 5, true, false},
      {"any distance at 20", 20, -1, true, true},
      {"any distance at 30", 30, -1, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The view is answered from the current case by reference, so the cases must outlive the steps
    // that ask for it.
    hub->FirstPersonView->Get = engine::Delegate<bool()>::Lambda([&c] { return c.firstPerson; });
    UsableProbe* usable = Ahead(c.distance, c.useDistance);
    Application::Step();
    EXPECT_EQ(manager->InteractableInView(), c.offered);
    EXPECT_EQ(manager->LastInteractable.get() == usable, c.offered);
    // Removed at once and followed by a step, so the next case's box is alone in front of the eye.
    GameObject::DestroyImmediate(usable->gameObject());
    Application::Step();
  }
}

TEST_F(InteractionManagerTest, TheKeyDuringAUseOnlyEndsItAndNothingStartsDuringASwitch) {
  engine::Ref<engine::Texture> own = new engine::Texture2D(1, 1);
  UsableProbe* usable = Ahead(1);
  usable->Crosshair = own;
  Application::Step();
  EXPECT_EQ(hud->crosshair.get(), own.get());

  EXPECT_TRUE(Press());
  EXPECT_EQ(usable->uses, 1);
  EXPECT_EQ(manager->CurrentInteractable(), usable);
  EXPECT_EQ(hud->crosshair.get(), own.get()) << "the object's crosshair stays up while in use";

  // Refused as a start, yet not without effect: the end count rises while the use count stays at
  // 1.
  EXPECT_FALSE(Press()) << "the second press ends the use";
  EXPECT_EQ(usable->ends, 1);
  EXPECT_EQ(usable->uses, 1);
  EXPECT_EQ(manager->CurrentInteractable(), nullptr);
  EXPECT_EQ(hud->crosshair.get(), own.get()) << "still in view, so offered again";

  // Marks a switch as running without starting one. Nothing is in use at this point, so the press
  // has nothing to end and is simply refused.
  hub->SetWeapon->SetRunning(true);
  EXPECT_FALSE(Press());
  EXPECT_EQ(usable->uses, 1);
  hub->SetWeapon->SetRunning(false);
  EXPECT_TRUE(Press());
  EXPECT_EQ(usable->uses, 2);

  // Death is driven by hand: the flag is set first, so the callbacks already find the activity
  // running.
  hub->Dead->SetRunning(true);
  hub->Dead->StartCallbacks();
  EXPECT_EQ(usable->ends, 2) << "death ends the use";
  EXPECT_EQ(manager->CurrentInteractable(), nullptr);
}

TEST_F(InteractionManagerTest, ARefusedUseOrANonUseModeLeavesTheManagerAsItWas) {
  UsableProbe* usable = Ahead(1);
  usable->refuse = true;
  Application::Step();
  EXPECT_FALSE(Press());
  EXPECT_EQ(manager->LastInteractable.get(), usable);
  usable->refuse = false;
  // The probe would accept now, so a use count of 0 shows that the press never got as far as
  // asking it.
  usable->Mode = InteractionMode::Collision;
  EXPECT_FALSE(Press());
  EXPECT_EQ(usable->uses, 0);
}

TEST_F(InteractionManagerTest, ThePromptIsSentOnlyAfterItsDelayInView) {
  UsableProbe* usable = Ahead(1);
  usable->Crosshair = new engine::Texture2D(1, 1);
  usable->PromptText = "Open";
  usable->PromptDelay = 0.5f;
  // Too few frames for the half second.
  Application::StepFrames(20);
  EXPECT_TRUE(hud->hud.empty());
  usable->gameObject()->SetActive(false);  // out of view: the crosshair comes back, the timer goes
  // Had the timer gone on while the box was hidden, 20 + 30 frames would have been enough, as the
  // 40 fresh ones further down are.
  Application::StepFrames(30);
  EXPECT_TRUE(hud->hud.empty());
  EXPECT_EQ(hud->crosshair.get(), defaultCrosshair.get());
  usable->gameObject()->SetActive(true);
  Application::StepFrames(40);
  EXPECT_EQ(hud->hud, std::vector<std::string>{"Open"});

  // Its near face is at 0.5, in front of the first box at 1, so the ray meets it first. It has no
  // prompt text, and the message count must stay at 1 however long it is looked at.
  UsableProbe* silent = Ahead(0.5f, 0, "Silent");
  Application::StepFrames(60);
  EXPECT_EQ(manager->LastInteractable.get(), silent);
  EXPECT_EQ(hud->hud.size(), 1u);
}

// The trigger callback is called directly, so no box has to overlap the player.
TEST_F(InteractionManagerTest, TriggerModeTakesOnlyTaggedObjectsWithAHub) {
  auto trigger = [](const std::vector<std::string>& tags) {
    GameObject* box = gameplay_test::Box("Plate", Vector3(20, 0.5f, 0), Vector3::one());
    // The mode and the tags are set while the box is inactive, because waking is when the collider
    // becomes a trigger and an empty tag list gets the player's tag.
    box->SetActive(false);
    auto* usable = box->AddComponent<UsableProbe>();
    usable->Mode = InteractionMode::Trigger;
    usable->AllowedTags = tags;
    box->SetActive(true);
    return usable;
  };
  UsableProbe* plain = trigger({});
  EXPECT_EQ(plain->AllowedTags, std::vector<std::string>{InteractionTarget::kPlayerTag});
  EXPECT_TRUE(plain->GetComponent<engine::Collider>()->isTrigger());

  // Two ways to fail: the crate lacks the tag, while the dummy has the tag but no hub to use the
  // object with. Neither may leave a player behind on the plate.
  GameObject* untagged = gameplay_test::Box("Crate", Vector3(-20, 0.5f, 0), Vector3::one());
  plain->OnTriggerEnter(untagged->GetComponent<engine::Collider>());
  GameObject* hubless = gameplay_test::Box("Dummy", Vector3(-20, 0.5f, 5), Vector3::one());
  hubless->SetTag(InteractionTarget::kPlayerTag);
  plain->OnTriggerEnter(hubless->GetComponent<engine::Collider>());
  EXPECT_EQ(plain->uses, 0);
  EXPECT_FALSE(plain->Player);

  plain->OnTriggerEnter(body);
  EXPECT_EQ(plain->uses, 1);
  EXPECT_EQ(plain->Player.get(), hub);

  // The default tag only fills an empty list. A list with Crate in it is kept as given, so even
  // the player is turned away.
  UsableProbe* crates = trigger({"Crate"});
  crates->OnTriggerEnter(body);
  EXPECT_EQ(crates->uses, 0);
}

TEST_F(InteractionManagerTest, ANewColliderNeverInheritsTheCacheEntryOfADestroyedOne) {
  UsableProbe* usable = Ahead(1);
  Application::Step();
  EXPECT_EQ(manager->LastInteractable.get(), usable);
  GameObject::DestroyImmediate(usable->gameObject());
  Application::Step();
  // A plain box where the usable one lay may reuse its memory; it must not be offered.
  for (int i = 0; i < 8; ++i) {
    // The centre at 1.5 is the same spot as that of the usable box, whose near face was at 1.
    // Repeating this gives the allocator several chances to hand out the old address.
    GameObject* box = gameplay_test::Box("Wall", eye->position() + eye->forward() * 1.5f, Vector3::one());
    Application::Step();
    EXPECT_FALSE(manager->InteractableInView());
    GameObject::DestroyImmediate(box);
  }
}

// The controller's own move causes the use; no key is pressed. It heads 2 units along +z while the
// box's near face is at 1.5 - 0.5 = 1, so it runs into the box.
TEST_F(InteractionManagerTest, ABumpUsesOnlyCollisionModeObjectsOnLooseBodies) {
  auto* controller = player->AddComponent<engine::CharacterController>();
  struct Case {
    const char* what;
    InteractionMode mode;
    bool kinematic;
    int uses;
  };
  const Case cases[] = {
      {"collision mode, loose body", InteractionMode::Collision, false, 1},
      {"collision mode, kinematic body", InteractionMode::Collision, true, 0},
      {"use mode, loose body", InteractionMode::Use, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Back to the start, since the previous case's move left the player elsewhere.
    player->transform()->SetPosition(Vector3::zero());
    GameObject* box = gameplay_test::Box("Barrel", Vector3(0, 0, 1.5f), Vector3::one());
    auto* usable = box->AddComponent<UsableProbe>();
    usable->Mode = c.mode;
    gameplay_test::Floating(box)->SetIsKinematic(c.kinematic);
    controller->Move(Vector3(0, 0, 2));
    EXPECT_EQ(usable->uses, c.uses);
    GameObject::DestroyImmediate(box);
  }
}

}  // namespace interaction_manager_test
