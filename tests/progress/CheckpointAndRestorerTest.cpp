/*
 * Exercises checkpoint saving and restoring, saved-state objects and the hint image through
 * stepped engine frames, with PlayerPrefs as the store that saving and restoring share. Tests seed
 * or produce keys, load a scene or activate an object, step, and then read transforms, active
 * flags and keys back. Fields are set before the first step a component sees, because its start
 * check reads them then. Entering a trigger is done by moving a physics body or character
 * controller, so the callbacks come from the simulation and not from direct calls.
 */
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "progress/checkpoints/CheckpointSaver.h"
#include "progress/checkpoints/HintImageTrigger.h"
#include "progress/saved/SavedKeys.h"
#include "progress/saved/SavedStateRestorer.h"
#include "support/EngineTest.h"

#include <filesystem>
#include <string>

namespace checkpoint_restorer_test {

using engine::Application;
using engine::GameObject;
using engine::PlayerPrefs;
using engine::SceneManager;
using progress::CheckpointSaver;
using progress::HintImageTrigger;
using progress::SavedKeys;
using progress::SavedStateRestorer;

std::filesystem::path DataDir() { return lantern_test::TestsDir() / "progress/data"; }

// Counts the restorer's message.
class RestoredMessageProbe : public engine::Behaviour {
  LANTERN_OBJECT(RestoredMessageProbe, engine::Behaviour)
  int opened = 0;
  void Open() { ++opened; }
};
// The restorer names its message as a string, so Open has to be listed as callable for the sender
// case below to reach it.
LANTERN_REGISTER(RestoredMessageProbe) { LANTERN_CALLABLE(Open); }

class CheckpointAndRestorerTest : public lantern_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The order gives the build indices: cp_a is 0 and cp_b is 1, the numbers the tests pass when
    // loading.
    SceneManager::SetBuildList({DataDir() / "scenes/cp_a.json", DataDir() / "scenes/cp_b.json"});
  }
  // Looks the player up on each call, because a scene load replaces the objects and an earlier
  // pointer would dangle. Find's result is not checked, so the active scene must hold a Player.
  static engine::Vector3 PlayerAt() { return GameObject::Find("Player")->transform()->localPosition(); }
  // Returns the restorer on an inactive object, so its start check cannot run before the caller
  // has filled in the expected value, mode and targets. The caller must activate the object
  // afterwards.
  static SavedStateRestorer* Restorer(const char* key, int kind) {
    auto* go = GameObject::Create("Restorer");
    go->SetActive(false);
    auto* r = go->AddComponent<SavedStateRestorer>();
    r->stateKey = key;
    r->kind = kind;
    return r;
  }
};

TEST_F(CheckpointAndRestorerTest, CheckpointRestoresRaisedInItsOwnSceneOnly) {
  ASSERT_TRUE(SceneManager::LoadSceneImmediate(0));
  Application::Step();
  auto* saver = GameObject::Find("Checkpoint")->GetComponent<CheckpointSaver>();
  GameObject::Find("Player")->transform()->SetLocalPosition({3, 1.0f, -2});
  saver->SaveScene();
  // The saver stores the height with a lift of 0.11: y = 1.0 is written as 1.11, while x = 3 and z
  // = -2 are written unchanged. That is why only y is compared with a float tolerance after the
  // restore.
  saver->SavePosition();
  EXPECT_EQ(PlayerPrefs::GetString(SavedKeys::kCheckpointSceneKey), "cp_a");

  SceneManager::LoadScene(1);
  // LoadScene takes effect while frames are stepped, unlike LoadSceneImmediate, so the new scene's
  // player can be read only after stepping.
  Application::StepFrames(2);
  EXPECT_EQ(PlayerAt(), engine::Vector3(4, 1, 2)) << "a checkpoint of another scene is not restored";

  SceneManager::LoadScene(0);
  Application::StepFrames(2);
  EXPECT_FLOAT_EQ(PlayerAt().y, 1.11f);
  EXPECT_EQ(PlayerAt().x, 3.0f);
  EXPECT_EQ(PlayerAt().z, -2.0f);
  // The saver is looked up again because the one used earlier went away with its scene. The player
  // now stands at the restored 1.11, so this save writes 1.11 + 0.11 = 1.22.
  GameObject::Find("Checkpoint")->GetComponent<CheckpointSaver>()->SavePosition();
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(SavedKeys::kCheckpointYKey), 1.22f) << "saving again adds the lift again";
}

// Continuing puts the player back inside the checkpoint's own trigger.
TEST_F(CheckpointAndRestorerTest, APlayerRestoredInsideTheTriggerDoesNotSaveAgainUntilItWalksIn) {
  PlayerPrefs::SetString(SavedKeys::kCheckpointSceneKey, "cp_a");
  PlayerPrefs::SetFloat(SavedKeys::kCheckpointXKey, 0);
  // Seeded as a finished save would leave it, with the lift already included.
  PlayerPrefs::SetFloat(SavedKeys::kCheckpointYKey, 1.11f);
  PlayerPrefs::SetFloat(SavedKeys::kCheckpointZKey, 0);
  ASSERT_TRUE(SceneManager::LoadSceneImmediate(0));
  auto* floor = GameObject::Create("Floor");
  floor->transform()->SetPosition({0, -0.5f, 0});
  // Centre -0.5 and height 1 put the floor's top face at y = 0.
  floor->AddComponent<engine::BoxCollider>()->SetSize({20, 1, 20});
  GameObject* player = GameObject::Find("Player");
  auto* controller = player->AddComponent<engine::CharacterController>();
  auto* checkpoint = GameObject::Find("Checkpoint");
  auto* trigger = checkpoint->AddComponent<engine::BoxCollider>();
  // A depth of 1 reaches half a unit to either side of the checkpoint along z, so a walk to z = 3
  // leaves the trigger.
  trigger->SetSize({4, 4, 1});
  trigger->SetIsTrigger(true);
  // Gives the restore and the trigger entry it causes time to happen. A save would write the
  // current height plus the lift, so an unchanged 1.11 shows that none took place.
  Application::StepFrames(30);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(SavedKeys::kCheckpointYKey), 1.11f) << "the restore's own entry saves nothing";

  // Out of the trigger and back in: an ordinary save.
  for (float z : {3.0f, 0.0f}) {
    for (int i = 0; i < 10; ++i) {
      // Covers half of the remaining distance each frame. Going out, z runs 1.5, 2.25, 2.625 and
      // ends about 0.003 short of 3; coming back it runs about 1.5, 0.75, 0.375, so the entry is
      // met in small steps and not in one jump.
      controller->Move({0, 0, (z - player->transform()->position().z) / 2});
      Application::Step();
    }
  }
  const float savedZ = PlayerPrefs::GetFloat(SavedKeys::kCheckpointZKey);
  // The bound rules out both the seeded 0 and a save made only once the player was near the
  // middle, at 0.375 or less.
  EXPECT_GT(savedZ, 0.4f) << "saved where it entered the trigger again";
  EXPECT_LT(savedZ, 1.5f);
}

TEST_F(CheckpointAndRestorerTest, CheckpointNeedsAllThreePositionKeys) {
  PlayerPrefs::SetString(SavedKeys::kCheckpointSceneKey, "cp_a");
  PlayerPrefs::SetFloat(SavedKeys::kCheckpointXKey, 9);
  PlayerPrefs::SetFloat(SavedKeys::kCheckpointYKey, 9);
  // The scene name matches and z is the one key left unset, so it alone can block the restore.
  // Applying the partial position would show as x = 9 instead of the scene's own 4.
  ASSERT_TRUE(SceneManager::LoadSceneImmediate(0));
  Application::Step();
  EXPECT_EQ(PlayerAt(), engine::Vector3(4, 1, 2));
}

TEST_F(CheckpointAndRestorerTest, EachKindHidesOnAMatchAtSceneStart) {
  PlayerPrefs::SetFloat("lever", 2.5f);
  PlayerPrefs::SetInt("code", 7);
  PlayerPrefs::SetString("door", "open");
  PlayerPrefs::SetInt("flag2", 2);
  struct Case {
    const char* key;
    int kind;
    float f;
    int i;
    const char* text;
    bool flag;
    bool hidden;
  };
  // The kind selects the comparison: 0 a float, 1 an int, 2 text including its case, 3 a flag.
  // Under kind 3 a stored 2 reads as false, just like a missing key, so flag2 hides when false is
  // expected and stays when true is. Kind 4 matches nothing, although code holds the expected 7.
  for (Case c : {Case{"lever", 0, 2.5f, 0, "", false, true}, Case{"lever", 0, 2.4f, 0, "", false, false},
                 Case{"code", 1, 0, 7, "", false, true}, Case{"code", 1, 0, 8, "", false, false},
                 Case{"door", 2, 0, 0, "open", false, true}, Case{"door", 2, 0, 0, "Open", false, false},
                 Case{"missing", 3, 0, 0, "", false, true}, Case{"flag2", 3, 0, 0, "", false, true},
                 Case{"flag2", 3, 0, 0, "", true, false}, Case{"code", 4, 0, 7, "", false, false}}) {
    auto* r = Restorer(c.key, c.kind);
    r->expectedFloat = c.f;
    r->expectedInt = c.i;
    r->expectedText = c.text;
    r->expectedFlag = c.flag;
    // Activation must follow the field assignments, since the step below runs the start check on
    // them.
    r->gameObject()->SetActive(true);
    Application::Step();
    EXPECT_EQ(!r->gameObject()->activeSelf(), c.hidden) << c.key << " kind " << c.kind;
  }
}

TEST_F(CheckpointAndRestorerTest, RestorerHidesItsTargetsOrSendsItsMessageAtStart) {
  PlayerPrefs::SetInt("solved", 1);
  auto* hider = Restorer("solved", 3);
  hider->expectedFlag = true;
  // With hideSelf off, a match hides the listed targets and leaves the restorer's own object
  // active.
  hider->hideSelf = false;
  hider->targets = {GameObject::Create("Bars"), GameObject::Create("Chain")};
  auto* sender = Restorer("solved", 1);
  sender->expectedInt = 1;
  sender->action = SavedStateRestorer::kSendMessage;
  sender->messageTarget = GameObject::Create("Door");
  auto* probe = sender->messageTarget->AddComponent<RestoredMessageProbe>();
  sender->messageName = "Open";
  auto* idle = Restorer("solved", 1);
  idle->expectedInt = 1;
  // Its saved value matches too, so staying active can only come from the mode.
  idle->mode = 1;
  for (auto* r : {hider, sender, idle}) r->gameObject()->SetActive(true);
  Application::Step();
  EXPECT_TRUE(hider->gameObject()->activeSelf());
  EXPECT_FALSE(hider->targets[0]->activeSelf());
  EXPECT_FALSE(hider->targets[1]->activeSelf());
  EXPECT_EQ(probe->opened, 1);
  EXPECT_TRUE(idle->gameObject()->activeSelf()) << "mode 1 skips the start check";

  sender->messageName = "Nothing";
  // Runs the check directly. The saved value still matches, so the message is sent again, this
  // time under a name Door has no method for.
  sender->CheckSavedState();
  EXPECT_EQ(log.ErrorCount(), 1) << "a missing receiver is an error line";
}

TEST_F(CheckpointAndRestorerTest, RestorerActsOnTheEnteringPlayerInAnyMode) {
  auto* r = Restorer("never", 1);
  r->mode = 1;
  r->gameObject()->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
  r->gameObject()->SetActive(true);
  auto* stranger = GameObject::Create("Stranger");
  // Starts outside the trigger and is moved in by the physics step, so that an entry is reported.
  // The body is kinematic to keep gravity from moving it.
  stranger->transform()->SetPosition({0, 4, 0});
  stranger->AddComponent<engine::SphereCollider>();
  auto* body = stranger->AddComponent<engine::Rigidbody>();
  body->SetIsKinematic(true);
  body->MovePosition({0, 0, 0});
  Application::StepFrames(2);
  EXPECT_TRUE(r->gameObject()->activeSelf()) << "only the player tag matches";

  auto* player = GameObject::Create("Player");
  player->SetTag("Player");
  player->transform()->SetPosition({0, 4, 0});
  player->AddComponent<engine::SphereCollider>();
  auto* pbody = player->AddComponent<engine::Rigidbody>();
  pbody->SetIsKinematic(true);
  // The stranger is still inside the trigger, so the hide that follows comes from this second
  // entry.
  pbody->MovePosition({0, 0.2f, 0});
  Application::StepFrames(2);
  EXPECT_FALSE(r->gameObject()->activeSelf());
}

class HintImageTest : public lantern_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // One frame now equals one physics step, so every Move in the loops below is followed by one
    // trigger update.
    Application::SetFrameDelta(engine::Time::fixedDeltaTime());
    // The trigger is handed no reference to this image and finds it by the object's name.
    hint = GameObject::Create(HintImageTrigger::kHintObjectName)->AddComponent<engine::Image>();
    auto* go = GameObject::Create("HintZone");
    go->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
    trigger = go->AddComponent<HintImageTrigger>();
    for (engine::Sprite*& s : sprites) s = engine::Sprite::Create(new engine::Texture2D(2, 2), {0, 0, 2, 2}, {0.5f, 0.5f});
    trigger->firstSprite = sprites[0];
    trigger->secondSprite = sprites[1];
    trigger->positionX = 10;
    trigger->positionY = -20;
    trigger->scaleX = 2;
    trigger->tint = engine::Color(1, 0, 0, 1);
    trigger->swapDelay = 1.0f;
  }
  // A player's controller left of the trigger, to walk through it along x.
  engine::CharacterController* Walker() {
    auto* player = GameObject::Create("Player");
    player->SetTag("Player");
    player->transform()->SetPosition({-3, -0.9f, 0});
    return player->AddComponent<engine::CharacterController>();
  }

  engine::Image* hint = nullptr;
  HintImageTrigger* trigger = nullptr;
  engine::Sprite* sprites[2] = {};
};

TEST_F(HintImageTest, ShowsTheHintWhileEnteredAndSwapsAfterTheDelay) {
  trigger->saveShown = true;
  trigger->shownFlagKey = "HintCellarShown";
  auto* cc = Walker();
  // Forty steps of 0.1 reach from x = -3 to 1 at most. The limit turns a missed trigger into a
  // failed assertion instead of an endless loop.
  for (int i = 0; i < 40 && hint->sprite() == nullptr; ++i) {
    cc->Move({0.1f, 0, 0});
    Application::Step();
  }
  ASSERT_EQ(hint->sprite(), sprites[0]);
  EXPECT_EQ(hint->color(), engine::Color(1, 0, 0, 1));
  // Only x and y are set in SetUp; z = 0.3 and the scale of 1 in y and z are the trigger's own
  // values.
  EXPECT_EQ(hint->transform()->localPosition(), engine::Vector3(10, -20, 0.3f));
  EXPECT_EQ(hint->transform()->localScale(), engine::Vector3(2, 1, 1));
  EXPECT_EQ(PlayerPrefs::GetInt("HintCellarShown"), 1);
  Application::StepSeconds(1.1f);
  EXPECT_EQ(hint->sprite(), sprites[1]);

  // This zone has no collider and leaves saveShown unset: the stored flag under its key is enough
  // to hide it at start.
  auto* later = GameObject::Create("LaterZone")->AddComponent<HintImageTrigger>();
  later->shownFlagKey = "HintCellarShown";
  Application::Step();
  EXPECT_FALSE(later->gameObject()->activeSelf()) << "shown once per saved game";
}

TEST_F(HintImageTest, OnlyThePlayerTriggersAndTheOwnColliderCanBeSwitchedOff) {
  trigger->disableOwnCollider = true;
  auto* cc = Walker();
  cc->gameObject()->SetTag("Untagged");
  for (int i = 0; i < 60; ++i) {  // through and out again
    cc->Move({0.1f, 0, 0});
    Application::Step();
  }
  EXPECT_EQ(hint->sprite(), nullptr);
  EXPECT_TRUE(trigger->GetComponent<engine::Collider>()->enabled());
  // Sixty steps of 0.1 have taken the controller from x = -3 to 3, beyond the trigger. Retagging
  // it out there makes the walk back a fresh entry, this time as the player.
  cc->gameObject()->SetTag("Player");
  for (int i = 0; i < 30; ++i) {
    cc->Move({-0.1f, 0, 0});
    Application::Step();
  }
  EXPECT_EQ(hint->sprite(), sprites[0]);
  EXPECT_FALSE(trigger->GetComponent<engine::Collider>()->enabled());
}

}  // namespace checkpoint_restorer_test
