/*
 * Drives a door script with use messages and checks its sounds, clips, label text, saved value and
 * effect on the inventory under each lock mode. MakeDoor builds and starts a door, Interact uses
 * it, and TakeSounds and ClipAfterFade report what it did. Both reports have side effects: the
 * first uses up the sounds it returns, the second advances the clock. Saved values and the
 * inventory outlive a single door, so a second MakeDoor in the same test can stand for a later
 * run.
 */
#include "InteractionFixture.h"

#include "engine/animation/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/prefs/PlayerPrefs.h"
#include "interaction/doors/ScriptedEventB.h"
#include "interaction/raycaster/InteractionVocabulary.h"
#include "progress/inventory/InventoryManager.h"
#include "progress/saved/LanguageSelector.h"
#include "progress/saved/SaveFlags.h"

#include <vector>

namespace scripted_event_b_test {

using engine::Application;
using engine::AudioClip;
using engine::GameObject;
using engine::PlayerPrefs;
using interaction::LockMode;
using interaction::ScriptedEventB;
using progress::InventoryManager;
using List = InventoryManager::List;

// One frame at 60 per second, the tolerance for measured delays.
constexpr float kFrame = 1.0f / 60;
constexpr const char* kSaveKey = "cellar.door";

// A cellar door on its hinge, with an open, a close and a locked sound, opened by a brass key.
class ScriptedEventBTest : public interaction_test::InteractionFixture {
 protected:
  void SetUp() override {
    InteractionFixture::SetUp();
    openSound = AudioClip::Create("open", 4410, 1, 44100);
    closeSound = AudioClip::Create("close", 4410, 1, 44100);
    lockedSound = AudioClip::Create("locked", 4410, 1, 44100);
    hinge = GameObject::Create("Hinge");
    animation = hinge->AddComponent<engine::Animation>();
    // Ten seconds outlast the waits in these tests, so a clip that has run out is not mistaken for
    // one that never started.
    for (const char* clip : {ScriptedEventB::kOpenClip, ScriptedEventB::kCloseClip})
      animation->AddClip(engine::AnimationClip::Create(clip, 10.0f), clip);
  }
  // Builds the door inactive so that its lock mode and save key are set before it starts and looks
  // for a saved unlock. Fields changed through the returned reference come after that start and
  // count from the next use on. A further call replaces door and source, but the earlier door
  // stays in the scene and shares the hinge.
  ScriptedEventB& MakeDoor(LockMode mode, const char* saveKey = kSaveKey) {
    GameObject* go = GameObject::Create("Door");
    go->SetActive(false);
    source = go->AddComponent<engine::AudioSource>();
    // The new source has an empty history, and an old count would skip its first sounds.
    sounds_seen = 0;
    door = go->AddComponent<ScriptedEventB>();
    door->animatedObject = hinge;
    door->openSound = openSound;
    door->closeSound = closeSound;
    door->lock.lockedSound = lockedSound;
    door->lock.lockMode = mode;
    door->lock.saveKey = saveKey;
    door->lock.requiredItem = "Brass key";
    door->lock.lockedTexts.english = "It is locked.";
    door->lock.wrongItemTexts.english = "That does not fit.";
    go->SetActive(true);
    Application::Step();
    return *door;
  }
  void Interact() const { door->gameObject()->SendMessage(interaction::InteractionVocabulary::kUse); }
  // The sounds played since the last call, by name.
  std::vector<std::string> TakeSounds() {
    std::vector<std::string> names;
    const auto& history = source->oneShotHistory();
    // Starts at the number of sounds already returned: with "open" and "close" in the history and
    // one seen, only "close" is returned.
    for (size_t i = sounds_seen; i < history.size(); ++i) names.push_back(history[i]->name());
    sounds_seen = history.size();
    return names;
  }
  // The clip the door shows once the cross-fade is over.
  std::string ClipAfterFade() const {
    // Both clips can be playing during the cross-fade, so time has to pass first. Callers that
    // measure delays must count these 0.4 seconds.
    Application::StepSeconds(0.4f);
    const bool open = animation->IsPlaying(ScriptedEventB::kOpenClip);
    const bool close = animation->IsPlaying(ScriptedEventB::kCloseClip);
    // Equal flags mean that both clips or neither are playing. Each gets a name of its own, so a
    // fade that never ended cannot pass for an open or a closed door.
    return open == close ? (open ? "both" : "none") : open ? "open" : "close";
  }
  // Sets the chosen key and its index separately and does not check that they agree, which lets a
  // test make the index stale.
  static void Choose(const std::string& key, int index) {
    InventoryManager::usedItemKey = key;
    InventoryManager::usedIndex = index;
  }
  // Saves after adding, because tests compare the saved list as well as the one in memory.
  static void Carry(const List& keys) {
    for (const std::string& key : keys) InventoryManager::Add(key, "icon", "");
    InventoryManager::Save();
  }

  AudioClip* openSound = nullptr;
  AudioClip* closeSound = nullptr;
  AudioClip* lockedSound = nullptr;
  GameObject* hinge = nullptr;
  engine::Animation* animation = nullptr;
  // Belongs to the door made last, as does the count of sounds seen.
  engine::AudioSource* source = nullptr;
  ScriptedEventB* door = nullptr;
  size_t sounds_seen = 0;
};

TEST_F(ScriptedEventBTest, AFreeDoorAlternatesOpeningAndClosing) {
  MakeDoor(LockMode::Free);
  // Reading the clip after each use also lets the fade finish before the next one. Three uses, an
  // odd number, leave the door open.
  for (const char* expected : {"open", "close", "open"}) {
    SCOPED_TRACE(expected);
    Interact();
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{expected});
    EXPECT_EQ(ClipAfterFade(), expected);
  }
  EXPECT_TRUE(door->isOpen);
}

TEST_F(ScriptedEventBTest, AnAutoClosingDoorClosesAfterItsDelayAndIgnoresEverySecondUse) {
  MakeDoor(LockMode::Free).autoClose = true;
  Interact();
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{"open"});
  // The "open" sound was taken above, or this wait would end at once. The condition also takes the
  // closing sound as it is heard, so later checks for silence start from an empty list.
  const auto closed = SecondsUntil([&] { return !TakeSounds().empty(); });
  ASSERT_TRUE(closed);
  EXPECT_NEAR(*closed, 3.0f, kFrame);
  EXPECT_EQ(ClipAfterFade(), "close");

  Interact();
  // Four seconds are longer than the closing delay, so a second automatic close would be heard
  // here.
  Application::StepSeconds(4.0f);
  EXPECT_TRUE(TakeSounds().empty()) << "the second use only flips the toggle back";
  EXPECT_EQ(ClipAfterFade(), "close");
  Interact();
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{"open"});
  EXPECT_EQ(ClipAfterFade(), "open");
}

TEST_F(ScriptedEventBTest, ALockedDoorEmptiesTheLinePlaysAndShowsItsTextForTheMessageTime) {
  MakeDoor(LockMode::Locked);
  // The second round shows that the message time starts afresh with each use.
  for (int use = 0; use < 2; ++use) {
    // Text already in the line shows that the locked text replaces it and is not added to it.
    promptLabel->SetText("Open");
    Interact();
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"locked"});
    EXPECT_EQ(Label(), "It is locked.");
    const auto cleared = SecondsUntil([&] { return Label().empty(); });
    ASSERT_TRUE(cleared);
    EXPECT_NEAR(*cleared, 1.3f, kFrame);
  }
  EXPECT_EQ(ClipAfterFade(), "none");

  // A language without a text leaves the line emptied.
  progress::LanguageSelector::languageIndex = 9;
  // The line was cleared by the last message, so without new text an empty label would prove
  // nothing.
  promptLabel->SetText("Open");
  Interact();
  EXPECT_EQ(Label(), "");
}

TEST_F(ScriptedEventBTest, ADoorThatNeedsAnItemAnswersWhatIsChosen) {
  struct Case {
    const char* chosen;
    const char* sound;
    const char* text;
    const char* clip;
  };
  // A wrong item gets the same sound as the other case but a text of its own, and neither use
  // changes the lock mode.
  const Case cases[] = {
      {"", "locked", "It is locked.", "none"},
      {"Lamp", "locked", "That does not fit.", "none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen);
    MakeDoor(LockMode::NeedsItem);
    Choose(c.chosen, 0);
    Interact();
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{c.sound}) << "one answer only";
    EXPECT_EQ(Label(), c.text);
    EXPECT_EQ(ClipAfterFade(), c.clip);
    EXPECT_EQ(door->lock.lockMode, LockMode::NeedsItem);
    // Together with the 0.4 seconds of the fade this outlasts the 1.3-second message, so the next
    // case does not find its text. The old door is then switched off, which leaves the next one as
    // the only active door.
    Application::StepSeconds(1.5f);
    door->gameObject()->SetActive(false);
  }
}

TEST_F(ScriptedEventBTest, TheRequiredItemOpensUnlocksForGoodAndIsTaken) {
  Carry({"Lamp", "Brass key"});
  MakeDoor(LockMode::NeedsItem).lock.removeItem = true;
  // The key lies at index 1, so here the chosen key and index agree. After the use it is gone from
  // the list in memory and from the saved one, and the choice is reset.
  Choose("Brass key", 1);
  Interact();
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{"open"});
  EXPECT_EQ(ClipAfterFade(), "open");
  EXPECT_EQ(PlayerPrefs::GetInt(kSaveKey), 1);
  EXPECT_EQ(InventoryManager::itemKeys, List{"Lamp"});
  EXPECT_EQ(SavedItemKeys(), List{"Lamp"});
  EXPECT_EQ(InventoryManager::usedItemKey, "");
  EXPECT_EQ(InventoryManager::usedIndex, -1);
  EXPECT_EQ(door->lock.lockMode, LockMode::Free);
  EXPECT_TRUE(door->isOpen);
  Interact();
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{"close"}) << "now free, the next use closes";

  // A later run starts free and unlocked.
  MakeDoor(LockMode::NeedsItem);
  // The saved 1 outweighs the mode that MakeDoor set before the start, so no item is asked for
  // again.
  EXPECT_TRUE(door->lock.unlocked);
  EXPECT_EQ(door->lock.lockMode, LockMode::Free);
}

TEST_F(ScriptedEventBTest, OnlyAStoredOneFreesOrOpens) {
  // 2 is nonzero but not 1, so a plain test for nonzero would free the door.
  PlayerPrefs::SetInt(kSaveKey, 2);
  MakeDoor(LockMode::NeedsItem);
  EXPECT_FALSE(door->lock.unlocked);
  EXPECT_EQ(door->lock.lockMode, LockMode::NeedsItem);
  Interact();
  EXPECT_EQ(ClipAfterFade(), "none");

  for (int stored : {2, 1}) {
    SCOPED_TRACE(stored);
    PlayerPrefs::SetInt("cellar.power", stored);
    // Set after the door has started, so the flag is looked up at the time of use. An open flag
    // lets this use through but leaves the lock mode as it is, unlike the required item, which
    // frees the door.
    MakeDoor(LockMode::NeedsFlag).lock.requiredFlagKey = "cellar.power";
    Interact();
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{stored == 1 ? "open" : "locked"});
    EXPECT_EQ(door->lock.lockMode, LockMode::NeedsFlag);
    door->gameObject()->SetActive(false);
  }
}

// An empty requiredItem counts as chosen while nothing is: the door complains and opens. Its
// empty saveKey is never written, so a door that shares it stays locked in a later run, and the
// stale index of the inventory's first start takes nothing.
TEST_F(ScriptedEventBTest, AnEmptyKeyIsNeverStoredAndAStaleIndexTakesNothingElse) {
  Carry({"Lamp"});
  ScriptedEventB& first = MakeDoor(LockMode::NeedsItem, "");
  // Set through the reference because MakeDoor puts the brass key here.
  first.lock.requiredItem = "";
  first.lock.removeItem = true;
  Choose("", 0);
  Interact();
  EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"locked", "open"}));
  EXPECT_TRUE(first.lock.unlocked);
  EXPECT_FALSE(PlayerPrefs::HasKey(""));
  EXPECT_EQ(InventoryManager::itemKeys, List{"Lamp"});

  PlayerPrefs::SetInt("", 1);  // as an earlier build left it
  MakeDoor(LockMode::Locked, "");
  EXPECT_EQ(door->lock.lockMode, LockMode::Locked);
  Interact();
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{"locked"});
}

TEST_F(ScriptedEventBTest, AStaleIndexRemovesTheChosenItemWhereverItIs) {
  Carry({"Lamp", "Brass key"});
  MakeDoor(LockMode::NeedsItem).lock.removeItem = true;
  // Index 0 is the lamp, while the key names the item at index 1. Removal goes by the key, so the
  // lamp stays.
  Choose("Brass key", 0);
  Interact();
  EXPECT_EQ(InventoryManager::itemKeys, List{"Lamp"});
}

TEST_F(ScriptedEventBTest, AMissingAnimationEndsTheUseWithAnErrorAfterTheSound) {
  MakeDoor(LockMode::Free);
  // The new object has no Animation. The sound is played before the animation is needed, so it is
  // still heard, and the use then ends with a single error.
  door->animatedObject = GameObject::Create("Bare");
  Interact();
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{"open"});
  EXPECT_EQ(log.ErrorCount(), 1);
}

}  // namespace scripted_event_b_test
