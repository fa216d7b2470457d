/*
 * Runs a shutter through its three sequence modes and checks what switches, what is sent and what
 * is saved, and in which order. MakeShutter builds the shutter and sets the shared pointers, so it
 * has to come before Play, which sends the use message. SecondsUntil or StepSeconds then moves the
 * clock past the 2 s clip. Results are read from the lamp and ladder, from the recorded messages
 * and from the flag stored under kSaveKey.
 */
#include "InteractionFixture.h"

#include "engine/animation/Animation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "interaction/doors/AnimatedDoorSequence.h"
#include "interaction/raycaster/InteractionVocabulary.h"
#include "progress/saved/SaveFlags.h"

namespace animated_door_sequence_test {

using engine::Application;
using engine::GameObject;
using interaction::AnimatedDoorSequence;
using interaction::DoorSequenceMode;
using interaction::ObjectAction;
using interaction_test::MessageRecorder;
using progress::SaveFlags;

constexpr float kFrame = 1.0f / 60;
constexpr const char* kSaveKey = "shutter.ran";

// A shutter that rises in 2 s and then switches a lamp and a ladder or tells the hall.
class AnimatedDoorSequenceTest : public interaction_test::InteractionFixture {
 protected:
  void SetUp() override {
    InteractionFixture::SetUp();
    lamp = GameObject::Create("Lamp");
    ladder = GameObject::Create("Ladder");
    hall = GameObject::Create("Hall");
    hall->AddComponent<MessageRecorder>();
  }
  AnimatedDoorSequence& MakeShutter(DoorSequenceMode mode, ObjectAction action = ObjectAction::ActivateObjects) {
    GameObject* go = GameObject::Create("Shutter");
    // The object stays inactive while its parts are added, so the script wakes up with every field
    // filled in.
    go->SetActive(false);
    collider = go->AddComponent<engine::BoxCollider>();
    auto* animation = go->AddComponent<engine::Animation>();
    animation->AddClip(engine::AnimationClip::Create("Rise", 2.0f), "Rise");
    shutter = go->AddComponent<AnimatedDoorSequence>();
    shutter->mode = mode;
    shutter->objectAction = action;
    shutter->doorAnimation = animation;
    shutter->clipName = "Rise";
    shutter->objects = {lamp, ladder};
    shutter->notifyMessage = "Opened";
    shutter->notifyTarget = hall;
    shutter->saveKey = kSaveKey;
    go->SetActive(true);
    // After this step the script has read the clip length and, if the flag was already saved,
    // restored the outcome. Fields changed on the returned reference are therefore set after the
    // start but before Play.
    Application::Step();
    return *shutter;
  }
  void Play() const { shutter->gameObject()->SendMessage(interaction::InteractionVocabulary::kUse); }
  // The list is static, so a message recorded by any recorder counts, not just one sent to the
  // hall.
  static bool Notified() { return !MessageRecorder::received.empty(); }

  GameObject* lamp = nullptr;
  GameObject* ladder = nullptr;
  GameObject* hall = nullptr;
  engine::BoxCollider* collider = nullptr;
  AnimatedDoorSequence* shutter = nullptr;
};

TEST_F(AnimatedDoorSequenceTest, TheObjectsSwitchAndTheFlagIsStoredOnceTheClipHasPlayed) {
  // Both start off because the default action activates them; if they were already on, the wait
  // below would end at once.
  lamp->SetActive(false);
  ladder->SetActive(false);
  MakeShutter(DoorSequenceMode::SetObjects);
  EXPECT_FLOAT_EQ(shutter->clipLength, 2.0f);
  Play();
  EXPECT_TRUE(shutter->doorAnimation->IsPlaying("Rise"));
  // The result is empty when the condition never comes true, so it is asserted before it is
  // dereferenced.
  const auto shown = SecondsUntil([&] { return lamp->activeSelf() && ladder->activeSelf(); });
  ASSERT_TRUE(shown);
  EXPECT_NEAR(*shown, 2.0f, kFrame);
  EXPECT_TRUE(SaveFlags::GetBool(kSaveKey));
  // A target and a message are set, yet this mode sends nothing unless notifyAfterObjects is on.
  EXPECT_FALSE(Notified());
}

TEST_F(AnimatedDoorSequenceTest, TheMessageFollowsTheSwitchAfterTheDelayAndThenTheFlag) {
  MakeShutter(DoorSequenceMode::SetObjects, ObjectAction::DeactivateObjects);
  shutter->notifyAfterObjects = true;
  shutter->notifyDelay = 1.0f;
  Play();
  const auto hidden = SecondsUntil([&] { return !lamp->activeSelf(); });
  ASSERT_TRUE(hidden);
  // The objects are off at 2 s, but with a message still to come the flag waits until that has
  // been sent.
  EXPECT_FALSE(SaveFlags::GetBool(kSaveKey));
  // Counted from the moment the lamp went off, so the expected value is the 1 s delay alone and
  // not 2 + 1 = 3 s.
  const auto notified = SecondsUntil(Notified);
  ASSERT_TRUE(notified);
  EXPECT_NEAR(*notified, 1.0f, kFrame);
  EXPECT_EQ(TakeReceived(), std::vector<std::string>{"Hall.Opened"});
  EXPECT_TRUE(SaveFlags::GetBool(kSaveKey));
}

TEST_F(AnimatedDoorSequenceTest, ANotifyWaitsTheClipAndTheDelay) {
  MakeShutter(DoorSequenceMode::SendNotify).notifyDelay = 1.5f;
  Play();
  const auto notified = SecondsUntil(Notified);
  ASSERT_TRUE(notified);
  // The delay starts when the clip ends: 2 + 1.5 = 3.5 s.
  EXPECT_NEAR(*notified, 3.5f, kFrame);
  EXPECT_TRUE(SaveFlags::GetBool(kSaveKey));
  EXPECT_TRUE(lamp->activeSelf());
}

TEST_F(AnimatedDoorSequenceTest, AToggleFollowsTheFirstObjectAndSavesNothing) {
  // Lamp off and ladder on: the lamp is first in the list and decides for both. The first run
  // turns both on, leaving the ladder as it was, and the second finds the lamp on and turns both
  // off. Flipping each object separately would leave them different.
  lamp->SetActive(false);
  MakeShutter(DoorSequenceMode::ToggleObjects);
  Play();
  Application::StepSeconds(2.1f);
  EXPECT_TRUE(lamp->activeSelf());
  EXPECT_TRUE(ladder->activeSelf());
  Play();
  Application::StepSeconds(2.1f);
  EXPECT_FALSE(lamp->activeSelf());
  EXPECT_FALSE(ladder->activeSelf());
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(kSaveKey));

  // Two runs within one clip length: the second undoes the first.
  Play();
  Application::StepSeconds(0.5f);
  Play();
  // This is 2.6 s after the first use. The first run has turned both on at about 2 s, and the
  // second has found the lamp on and turned both off at about 2.5 s.
  Application::StepSeconds(2.1f);
  EXPECT_FALSE(lamp->activeSelf());
  EXPECT_FALSE(ladder->activeSelf());
}

TEST_F(AnimatedDoorSequenceTest, ALaterRunRestoresTheOutcomeAndTurnsTheColliderOff) {
  struct Case {
    const char* what;
    DoorSequenceMode mode;
    bool lampActive;
    bool colliderOn;
  };
  const Case cases[] = {
      {"switched off", DoorSequenceMode::SetObjects, false, false},
      {"notified", DoorSequenceMode::SendNotify, true, false},
      {"toggled", DoorSequenceMode::ToggleObjects, true, true},
  };
  // The flag is stored before any shutter exists, as if the sequence had run earlier. The two
  // saving modes then turn the collider off at the start, while a toggle ignores the flag and
  // stays usable.
  SaveFlags::SetBool(kSaveKey, true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    lamp->SetActive(true);
    MakeShutter(c.mode, ObjectAction::DeactivateObjects);
    EXPECT_EQ(lamp->activeSelf(), c.lampActive);
    EXPECT_EQ(collider->enabled(), c.colliderOn);
    EXPECT_FALSE(Notified()) << "the message is not sent again";
    shutter->gameObject()->SetActive(false);
  }
}

TEST_F(AnimatedDoorSequenceTest, AnUnknownModeDoesNothing) {
  MakeShutter(static_cast<DoorSequenceMode>(3));
  Play();
  // Twice the clip length, so a late effect would show as well.
  Application::StepSeconds(4.0f);
  EXPECT_FALSE(shutter->doorAnimation->IsPlaying("Rise"));
  EXPECT_FALSE(Notified());
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(kSaveKey));
}

TEST_F(AnimatedDoorSequenceTest, ATargetWithoutTheMethodIsAnErrorAndTheFlagIsStillSaved) {
  // The hall has no method of this name. The failed send logs one error, and the sequence still
  // goes on to store the flag.
  MakeShutter(DoorSequenceMode::SendNotify).notifyMessage = "Unheard";
  Play();
  Application::StepSeconds(2.1f);
  EXPECT_EQ(log.ErrorCount(), 1);
  EXPECT_TRUE(SaveFlags::GetBool(kSaveKey));
}

TEST_F(AnimatedDoorSequenceTest, AMissingObjectStopsTheSequenceBeforeTheFlag) {
  // The null comes third, after the lamp and the ladder. The sequence breaks off there with one
  // error and does not reach the save.
  MakeShutter(DoorSequenceMode::SetObjects).objects.push_back(nullptr);
  Play();
  Application::StepSeconds(2.1f);
  EXPECT_EQ(log.ErrorCount(), 1);
  // Asks for the key itself, so even a stored false would fail the test.
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(kSaveKey));
}

}  // namespace animated_door_sequence_test
