/*
 * Tests a lock of four wheels from opening its view to giving the player back: choosing a wheel by
 * key, turning it with a tween, reading a digit through a physics contact, and solving the code.
 * SetUp builds the lock with plain wheels, and the tests that read digits add faces and a sensor
 * to the first one. The solving test writes the digits directly and lets the next step compare
 * them with the code. Enter opens the view and comes first in each test.
 */
#include "InteractionFixture.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/MeshRenderer.h"
#include "interaction/puzzles/CombinationWheelLock.h"
#include "interaction/puzzles/WheelDigitSensor.h"
#include "progress/saved/KeyBindingsController.h"
#include "tween/HashtableTween.h"

#include <cmath>

namespace wheel_lock_test {

using engine::Application;
using engine::GameObject;
using engine::KeyCode;
using engine::Vector3;
using interaction::CombinationWheelLock;
using interaction::CompletionAction;
using progress::KeyBindingsController;

// A lock of four wheels at x = 0, 2, 4, 6; its view is opened by Enter.
class CombinationWheelLockTest : public interaction_test::InteractionFixture {
 protected:
  void SetUp() override {
    InteractionFixture::SetUp();
    // One frame is now one physics step, so the sensor tests can count physics steps in frames.
    Application::SetFrameDelta(engine::Time::fixedDeltaTime());
    MakeViewObjects();
    companionA = GameObject::Create("Flashlight arm");
    companionB = GameObject::Create("Hand");
    GameObject* go = GameObject::Create("Lock");
    go->AddComponent<engine::BoxCollider>();
    lock = go->AddComponent<CombinationWheelLock>();
    lock->viewObject = view;
    lock->playerObject = player;
    lock->hiddenWithPlayerA = companionA;
    lock->hiddenWithPlayerB = companionB;
    lock->code = "2111";
    lock->normalMaterial = new engine::Material();
    // Must be a different object from the normal material, because Highlighted tells the wheels
    // apart by comparing material pointers.
    lock->highlightMaterial = new engine::Material();
    for (int w = 0; w < CombinationWheelLock::kWheelCount; ++w) {
      GameObject* wheel = GameObject::Create("Wheel " + std::to_string(w + 1));
      wheel->transform()->SetPosition({2.0f * static_cast<float>(w), 0, 0});
      lock->wheels[static_cast<size_t>(w)] = wheel;
      lock->wheelRenderers[static_cast<size_t>(w)] = wheel->AddComponent<engine::MeshRenderer>();
    }
    Application::Step();
  }

  // Wheel 1's five faces a unit from its axis, face p at -(p - 1) × 72 degrees about z, and its
  // sensor at 0 degrees: the face that stands at +x is read.
  void AddFacesAndSensor() {
    GameObject* wheel = lock->wheels[0].get();
    for (int p = 0; p < CombinationWheelLock::kFacesPerWheel; ++p) {
      GameObject* face = GameObject::Create(CombinationWheelLock::kFaceNames[0][p]);
      face->transform()->SetParent(wheel->transform(), false);
      // p counts from 0 here, so the faces stand at 0, -72, -144, -216 and -288 degrees and a
      // positive turn brings the next higher face to +x.
      const float angle = -72.0f * static_cast<float>(p) * engine::Mathf::Deg2Rad;
      face->transform()->SetLocalPosition({std::cos(angle), std::sin(angle), 0});
      face->AddComponent<engine::SphereCollider>()->SetRadius(0.1f);
    }
    GameObject* sensor = GameObject::Create("Reader 1");
    sensor->transform()->SetPosition({1, 0, 0});
    // A trigger reports the overlap without pushing the faces, and the kinematic body keeps the
    // sensor in place.
    sensor->AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
    // Sensor and face touch within 0.25 + 0.1 = 0.35 of each other. Neighbouring faces are about
    // 1.18 apart, so only one face is in reach at a time.
    sensor->GetComponent<engine::SphereCollider>()->SetRadius(0.25f);
    sensor->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    sensor->AddComponent<interaction::WheelDigitSensor>()->lockReference = lock;
  }
  int Highlighted() const {
    for (int w = 0; w < CombinationWheelLock::kWheelCount; ++w)
      if (lock->wheelRenderers[static_cast<size_t>(w)]->sharedMaterial() == lock->highlightMaterial.get()) return w;
    // No wheel carries the highlight, as is expected once the view is closed.
    return -1;
  }
  static void TapTogether(KeyCode a, KeyCode b) {
    // Both keys go down before the step, so the lock sees them in the same frame. The second step
    // lets it see them released, which makes the next tap a new press.
    Press(a);
    Press(b);
    Application::Step();
    Release(a);
    Release(b);
    Application::Step();
  }

  CombinationWheelLock* lock = nullptr;
  GameObject* companionA = nullptr;
  GameObject* companionB = nullptr;
};

TEST_F(CombinationWheelLockTest, SelectionWrapsAndATurnGoesToTheWheelSelectedBefore) {
  lock->keyboardControl = true;
  lock->Enter();
  EXPECT_FALSE(companionA->activeSelf());
  EXPECT_FALSE(companionB->activeSelf());
  // Left from wheel 0 wraps round to wheel 3, and right from wheel 3 wraps back to 0.
  Tap(KeyCode::LeftArrow);
  EXPECT_EQ(lock->selectedWheel, 3);
  EXPECT_EQ(Highlighted(), 3);
  Tap(KeyCode::RightArrow);
  EXPECT_EQ(lock->selectedWheel, 0);

  TapTogether(KeyCode::UpArrow, KeyCode::RightArrow);
  EXPECT_EQ(lock->selectedWheel, 1);
  EXPECT_EQ(Highlighted(), 1);
  // The tween component shows which wheel is turning: wheel 0, selected when the keys went down,
  // although the selection has already moved to 1.
  EXPECT_NE(lock->wheels[0]->GetComponent<tween::HashtableTween>(), nullptr);
  EXPECT_EQ(lock->wheels[1]->GetComponent<tween::HashtableTween>(), nullptr);
  // Outlasts the turn, so the angle is read at rest.
  Application::StepSeconds(1.1f);
  EXPECT_NEAR(lock->wheels[0]->transform()->eulerAngles().z, 73, 0.01f);

  Tap(KeyCode::DownArrow);
  Application::StepSeconds(1.1f);
  // A turn down is -73 degrees, which the Euler angle reports as 360 - 73 = 287.
  EXPECT_NEAR(lock->wheels[1]->transform()->eulerAngles().z, 360 - 73, 0.01f);
}

TEST_F(CombinationWheelLockTest, ATweenedWheelBringsTheNextFaceIntoItsSensor) {
  AddFacesAndSensor();
  // No face carries a 9, so the lock cannot be solved and close its view during the test.
  lock->code = "9999";
  lock->keyboardControl = true;
  lock->Enter();
  // A wrong digit on purpose: only a real reading can change it to 1.
  lock->digits[0] = 4;
  Application::StepFrames(2);  // the sensor meets the face in one physics step and reads it in the next
  EXPECT_EQ(lock->digits[0], 1) << "face 1 stands in the reading position";
  Tap(KeyCode::UpArrow);
  Application::StepSeconds(1.1f);
  EXPECT_EQ(lock->digits[0], 2);
  // A turn is 73 degrees, one more than the face spacing. After two turns face 3 stands at -144 +
  // 146 = 2 degrees, about 0.035 from the sensor's centre and well within reach.
  Tap(KeyCode::UpArrow);
  Application::StepSeconds(1.1f);
  EXPECT_EQ(lock->digits[0], 3);
}

TEST_F(CombinationWheelLockTest, AFaceIsReadOnlyOnceTheMouseButtonIsUp) {
  AddFacesAndSensor();
  lock->code = "9999";
  lock->Enter();
  struct Case {
    const char* what;
    void (*hold)();
    void (*release)();
  };
  const Case cases[] = {
      {"mouse button", [] { engine::Input::source().PressMouseButton(0); },
       [] { engine::Input::source().ReleaseMouseButton(0); }},
      {"a finger", [] { engine::Input::source().BeginTouch(3, {200, 100}); },
       [] { engine::Input::source().EndTouch(3, {260, 100}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    lock->digits[0] = 4;
    c.hold();
    // Longer than the two steps a first reading takes, so it is the held button or finger that
    // prevents it.
    Application::StepFrames(3);
    EXPECT_EQ(lock->digits[0], 4);
    // The contact already exists from the time of holding, so one step is enough here, where a
    // fresh contact needs two.
    c.release();
    Application::Step();
    EXPECT_EQ(lock->digits[0], 1) << "the first physics step after the release";
  }

  lock->digits[0] = 4;
  lock->Exit();
  Application::StepFrames(3);
  EXPECT_EQ(lock->digits[0], 4) << "nothing is read while the view is closed";
}

TEST_F(CombinationWheelLockTest, ItOpensOnceAndGivesThePlayerBackHalfASecondLater) {
  struct Case {
    const char* what;
    CompletionAction action;
    bool companionsBack;
  };
  const Case cases[] = {{"recorded: the companions stay hidden", CompletionAction::Record, false},
                        {"notified: they return with the player", CompletionAction::Notify, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::PlayerPrefs::DeleteAll();
    // Both cases use the same lock, so the solved mark and the saved keys are cleared for the
    // second.
    lock->solved = false;
    // Differs from the code 2111 in the first wheel only, so changing that one digit below solves
    // it.
    lock->digits = {1, 1, 1, 1};
    lock->completion.action = c.action;
    lock->completion.valueKind = interaction::SavedValueKind::Flag;
    lock->completion.flagValue = true;
    lock->completion.saveKey = "lock.open";
    lock->completion.keepUsable = true;
    lock->keyboardControl = true;
    lock->Enter();
    Application::Step();
    EXPECT_FALSE(lock->solved) << "1111 is not the code";
    lock->digits[0] = 2;
    Application::Step();
    EXPECT_TRUE(lock->solved);
    EXPECT_EQ(engine::PlayerPrefs::HasKey("lock.open"), c.action == CompletionAction::Record) << "at once";
    EXPECT_TRUE(lock->usableCollider->enabled()) << "kept usable at once";
    // With the next call this brackets the half second: the view is still open at 0.45 s and the
    // player is back by 0.55 s.
    Application::StepSeconds(0.45f);
    EXPECT_TRUE(view->activeSelf());
    Application::StepSeconds(0.1f);
    ExpectPlayerBack();
    EXPECT_EQ(Highlighted(), -1);
    // The first case leaves the companions hidden, so in the second they are brought back from
    // that state.
    EXPECT_EQ(companionA->activeSelf(), c.companionsBack);
    EXPECT_EQ(companionB->activeSelf(), c.companionsBack);

    // A solved lock can be opened again, but the matching code no longer closes the view, so the
    // test has to call Exit itself.
    lock->Enter();
    Application::StepSeconds(1);
    EXPECT_TRUE(view->activeSelf()) << "solved once a scene";
    lock->Exit();
  }
}

TEST_F(CombinationWheelLockTest, ExitRestoresEverything) {
  KeyBindingsController::cursorLocked = true;
  lock->keyboardControl = true;
  lock->Enter();
  Application::Step();
  // Makes sure that a wheel was highlighted, so that the -1 below shows a real reset.
  ASSERT_EQ(Highlighted(), 0);
  lock->Exit();
  ExpectPlayerBack();
  EXPECT_TRUE(companionA->activeSelf());
  EXPECT_TRUE(companionB->activeSelf());
  EXPECT_TRUE(lock->usableCollider->enabled());
  EXPECT_EQ(Highlighted(), -1);
}

}  // namespace wheel_lock_test
