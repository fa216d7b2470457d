/*
 * Checks a valve whose yaw answers the player's view, and the lock that decides whether it may
 * turn. A test builds the valve with MakeValve, engages it at a starting view, then looks
 * elsewhere and reads the yaw one frame later, because the turn itself happens in the frame step.
 * The lock reads shared static state, the PlayerPrefs and the InventoryManager, so the chosen item
 * and the flag have to be set before the valve is engaged.
 */
#include "InteractionFixture.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "interaction/doors/ScriptedEventC.h"
#include "progress/inventory/InventoryManager.h"
#include "progress/saved/GameTags.h"

namespace scripted_event_c_test {

using engine::Application;
using engine::GameObject;
using engine::PlayerPrefs;
using engine::Vector3;
using interaction::LockMode;
using interaction::ScriptedEventC;
using progress::InventoryManager;
using List = InventoryManager::List;

constexpr float kAngleTolerance = 1e-3f;

// A valve at yaw 45 between the default limits 0 and 90, turned by the player's view.
class ScriptedEventCTest : public interaction_test::InteractionFixture {
 protected:
  void SetUp() override {
    InteractionFixture::SetUp();
    viewer = GameObject::Create("Player");
    viewer->SetTag(progress::GameTags::kPlayer);
    lockedSound = engine::AudioClip::Create("locked", 4410, 1, 44100);
  }
  // The object stays inactive while its fields are filled, so the valve's first frame already sees
  // the mode, the save key and the texts. The step before returning runs that frame. The members
  // source and valve then point to the newest valve, so a second call leaves the earlier one in
  // the scene but out of the helpers' reach.
  ScriptedEventC& MakeValve(LockMode mode) {
    GameObject* go = GameObject::Create("Valve");
    go->SetActive(false);
    go->transform()->SetEulerAngles(Vector3(0, 45, 0));
    source = go->AddComponent<engine::AudioSource>();
    valve = go->AddComponent<ScriptedEventC>();
    valve->lock.lockMode = mode;
    valve->lock.lockedSound = lockedSound;
    valve->lock.saveKey = "valve.free";
    valve->lock.requiredItem = "Handle";
    valve->lock.requiredFlagKey = "pump.on";
    valve->lock.lockedTexts.english = "It does not move.";
    valve->lock.wrongItemTexts.english = "That does not fit.";
    go->SetActive(true);
    Application::Step();
    return *valve;
  }
  void Look(float yaw) const { viewer->transform()->SetEulerAngles(Vector3(0, yaw, 0)); }
  // The order matters: the view is set first because CaptureReference takes it as the zero of the
  // turn, and the lock is evaluated before the capture because that decides whether the valve is
  // engaged at all.
  void Engage(float yaw) const {
    Look(yaw);
    valve->EvaluateLock();
    valve->CaptureReference();
  }
  // The valve's yaw after the player looks at `yaw` for a frame.
  float YawAfterLooking(float yaw) const {
    Look(yaw);
    Application::Step();
    return valve->transform()->eulerAngles().y;
  }

  GameObject* viewer = nullptr;
  engine::AudioClip* lockedSound = nullptr;
  engine::AudioSource* source = nullptr;
  ScriptedEventC* valve = nullptr;
};

TEST_F(ScriptedEventCTest, TheYawFollowsThePlayersTurnReversedDoubledAndClamped) {
  MakeValve(LockMode::Free);
  Engage(100);
  // 45 + (110 - 100) * -1 * 2; 105 clamped; -15 clamped.
  const std::pair<float, float> turns[] = {{110, 25}, {70, 90}, {130, 0}};
  // The views follow each other without a new Engage, so each is measured from the reference 100
  // and the base 45, not from the yaw before it. The third shows this: 45 - 60 = -15 clamps to 0,
  // whereas counting on from the clamped 90 would give 30.
  for (const auto& [player, prop] : turns) {
    SCOPED_TRACE(player);
    EXPECT_NEAR(YawAfterLooking(player), prop, kAngleTolerance);
  }
}

TEST_F(ScriptedEventCTest, CrossingNorthIsASmallTurn) {
  MakeValve(LockMode::Free);
  Engage(350);
  // The change from 350 to 10 is taken the short way round, so the yaw is 45 - 20 * 2 = 5. An
  // unwrapped -340 would give 725 and clamp to 90.
  EXPECT_NEAR(YawAfterLooking(10), 5, kAngleTolerance) << "+20 degrees, not -340";
}

TEST_F(ScriptedEventCTest, ReleasingCommitsTheTurnAndTheSameChangeAppliesAgain) {
  MakeValve(LockMode::Free);
  Engage(100);
  EXPECT_NEAR(YawAfterLooking(110), 25, kAngleTolerance);
  // Releasing makes the reached yaw the new base but keeps the captured view of 100. Looking at
  // 110 is therefore still a change of 10, now applied to 25: 25 - 20 = 5.
  valve->ReleaseTurn();
  EXPECT_NEAR(valve->baseAngle, 25, kAngleTolerance);
  EXPECT_NEAR(YawAfterLooking(110), 5, kAngleTolerance);
}

TEST_F(ScriptedEventCTest, ALockedValveStaysDisengagedAndAnswersOnRelease) {
  struct Case {
    const char* what;
    LockMode mode;
    const char* chosen;
    int flag;
    const char* answer;
  };
  // The first row stores the flag as 1 to show that a plainly locked valve ignores it. The
  // wrong-item text needs another item to be chosen; with nothing chosen the same mode falls back
  // to the locked text.
  const Case cases[] = {
      {"locked", LockMode::Locked, "", 1, "It does not move."},
      {"needs the item, another chosen", LockMode::NeedsItem, "Lamp", 0, "That does not fit."},
      {"needs the item, nothing chosen", LockMode::NeedsItem, "", 0, "It does not move."},
      {"needs the flag, stored 0", LockMode::NeedsFlag, "", 0, "It does not move."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerPrefs::SetInt("pump.on", c.flag);
    InventoryManager::usedItemKey = c.chosen;
    MakeValve(c.mode);
    Engage(100);
    EXPECT_FALSE(valve->engaged);
    EXPECT_NEAR(YawAfterLooking(120), 45, kAngleTolerance);
    valve->ReleaseTurn();
    // The answer is on the label as soon as ReleaseTurn returns, with no frame in between, and it
    // comes with exactly one sound.
    EXPECT_EQ(Label(), c.answer);
    EXPECT_EQ(source->oneShotHistory().size(), 1u);
    EXPECT_NEAR(YawAfterLooking(60), 45, kAngleTolerance);
    // Long enough for the answer to run out, so the next case starts with an empty label.
    Application::StepSeconds(1.4f);
    EXPECT_EQ(Label(), "");
    // The next pass builds a new valve under the same name, so this one is switched off and takes
    // no part in its frames.
    valve->gameObject()->SetActive(false);
  }
}

TEST_F(ScriptedEventCTest, TheRequiredItemUnlocksInTheFirstEngagedFrame) {
  InventoryManager::Add("Handle", "icon", "");
  InventoryManager::Add("Lamp", "icon", "");
  InventoryManager::usedItemKey = "Handle";
  // Handle was added first, so its place in the list is 0. The key and the index describe the same
  // choice and are cleared together once the item is used up.
  InventoryManager::usedIndex = 0;
  MakeValve(LockMode::NeedsItem).lock.removeItem = true;
  Engage(100);
  // Evaluating the lock only lets the valve engage. Saving the key, removing the item and changing
  // the mode wait for the frame.
  EXPECT_TRUE(valve->engaged);
  EXPECT_FALSE(PlayerPrefs::HasKey("valve.free")) << "not before the frame";

  // One frame does both jobs: it unlocks and already turns the valve by the 10 degrees, so the
  // player loses no movement to the unlocking.
  EXPECT_NEAR(YawAfterLooking(110), 25, kAngleTolerance);
  EXPECT_EQ(PlayerPrefs::GetInt("valve.free"), 1);
  EXPECT_EQ(InventoryManager::itemKeys, List{"Lamp"});
  EXPECT_EQ(SavedItemKeys(), List{"Lamp"});
  EXPECT_EQ(InventoryManager::usedItemKey, "");
  EXPECT_EQ(InventoryManager::usedIndex, -1);
  EXPECT_EQ(valve->lock.lockMode, LockMode::Free);

  // The new valve asks for the item again, but it shares the save key, and the stored 1 turns its
  // mode to Free during the first frame.
  MakeValve(LockMode::NeedsItem);
  EXPECT_EQ(valve->lock.lockMode, LockMode::Free) << "a later run starts free";
}

TEST_F(ScriptedEventCTest, WithoutAPlayerTheStartFailsAndTheValveNeverTurns) {
  // The tag has to go before the valve is built, since its start looks the player up by tag. The
  // object itself stays in the scene, so a search by name would still find it.
  viewer->SetTag(GameObject::kUntagged);
  MakeValve(LockMode::Free);
  EXPECT_EQ(log.ErrorCount(), 1);
  valve->EvaluateLock();
  Application::Step();
  EXPECT_NEAR(valve->transform()->eulerAngles().y, 45, kAngleTolerance);
}

}  // namespace scripted_event_c_test
