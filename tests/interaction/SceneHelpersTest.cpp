/*
 * Tests small scenery behaviours one at a time: timed destruction, a swinging motion, a delayed
 * show, impact sounds, sneaking and shuffling. Apart from the shuffle, a test builds an object
 * with the components the behaviour works on, advances the clock by frames or seconds, and then
 * reads positions, active states, sounds or motor speeds.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/standard/CharacterMotor.h"
#include "interaction/scenery/ImpactSoundProp.h"
#include "interaction/scenery/ListShuffle.h"
#include "interaction/scenery/SceneHelpers.h"
#include "interaction/scenery/ShiftSneakWalk.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace scene_helpers_test {

using engine::Application;
using engine::GameObject;
using engine::Time;
using engine::Vector3;

using SceneHelpersTest = lantern_test::EngineTest;

TEST_F(SceneHelpersTest, SelfDestructWaitsForMoreThanItsLifetime) {
  auto* timer = GameObject::Create("Flare")->AddComponent<interaction::TimedSelfDestruct>();
  timer->lifetime = 5.0f;  // a sum of quarter seconds lands on it exactly
  engine::Ref<GameObject> flare = timer->gameObject();
  Application::SetFrameDelta(0.25f);
  // Twenty frames of 0.25 make exactly 5.0, which must not be enough. The next frame reaches 5.25
  // and destroys the object within that same step.
  Application::StepFrames(20);
  EXPECT_EQ(timer->elapsed, 5.0f);
  EXPECT_TRUE(flare) << "not at exactly its lifetime";
  Application::Step();
  EXPECT_FALSE(flare);
}

TEST_F(SceneHelpersTest, FloatingSwingsAlongTheParentsZInTwoPiSeconds) {
  auto* parent = GameObject::Create("Buoy anchor");
  auto* buoy = GameObject::Create("Buoy");
  buoy->transform()->SetParent(parent->transform());
  // The motion replaces the whole local position: the 3 and 4 given here for x and y are 0 at the
  // end, and z swings between 1 and -1 instead of around 5.
  buoy->transform()->SetLocalPosition({3, 4, 5});
  buoy->AddComponent<interaction::FloatingMotion>();
  Application::Step();
  const float start = Time::time();
  Application::StepSeconds(std::numbers::pi_v<float>);
  // At its extremes the curve is flat, so stopping a frame early or late hardly matters: 0.02
  // seconds off changes z by about 0.0002, within the tolerance of 0.001.
  EXPECT_NEAR(buoy->transform()->localPosition().z, -1.0f, 1e-3f);
  Application::StepSeconds(std::numbers::pi_v<float>);
  const Vector3 p = buoy->transform()->localPosition();
  EXPECT_NEAR(Time::time() - start, 2 * std::numbers::pi_v<float>, 0.02f);
  EXPECT_NEAR(p.z, 1.0f, 1e-3f);
  EXPECT_EQ(p.x, 0.0f);
  EXPECT_EQ(p.y, 0.0f);
}

TEST_F(SceneHelpersTest, DelayedShowCancelledInTimeNeverShows) {
  auto* target = GameObject::Create("Ghost");
  target->SetActive(false);
  auto* show = GameObject::Create("Trigger")->AddComponent<interaction::DelayedShow>();
  show->target = target;
  show->gameObject()->SendMessage("ShowLater");
  // The last part of the test shows that the delay is at most 0.35 seconds. Cancelling at 0.2 is
  // therefore in time, and the 0.7 seconds waited in total would have shown the target.
  Application::StepSeconds(0.2f);
  show->gameObject()->SendMessage("Cancel");
  Application::StepSeconds(0.5f);
  EXPECT_FALSE(target->activeSelf());
  // Cancelling drops just the pending show, so a new request on the same component still works.
  show->ShowLater();
  Application::StepSeconds(0.35f);
  EXPECT_TRUE(target->activeSelf());
}

// A prop at rest and a box thrown at it along x.
TEST_F(SceneHelpersTest, ImpactPropIgnoresSlowContacts) {
  struct Case {
    float speed;
    size_t sounds;
  };
  for (const Case c : {Case{1.5f, 0}, Case{6.0f, 1}}) {
    SCOPED_TRACE(c.speed);
    auto* prop = GameObject::Create("Cup");
    prop->AddComponent<engine::BoxCollider>();
    // Gravity is off for both bodies, so the throw alone sets the speed of the contact.
    prop->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    auto* source = prop->AddComponent<engine::AudioSource>();
    auto* impact = prop->AddComponent<interaction::ImpactSoundProp>();
    impact->clips = {engine::AudioClip::Create("clatter", 4410, 1, 44100)};
    auto* thrown = GameObject::Create("Shoe");
    thrown->transform()->SetPosition({1.2f, 0, 0});
    thrown->AddComponent<engine::BoxCollider>();
    auto* body = thrown->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    body->SetVelocity({-c.speed, 0, 0});
    Application::StepSeconds(0.5f);
    EXPECT_EQ(source->oneShotHistory().size(), c.sounds);
    EXPECT_TRUE(prop->GetComponent<engine::Collider>()->enabled()) << "the default drop chance never drops";
    // Both objects go at once, because the next case puts its own prop in the same place and would
    // collide with what is left here.
    engine::Object::DestroyImmediate(prop);
    engine::Object::DestroyImmediate(thrown);
  }
}

TEST_F(SceneHelpersTest, SneakingWithShiftIsSlowAndSilent) {
  auto* player = GameObject::Create("Player");
  auto* motor = player->AddComponent<engine::CharacterMotor>();
  auto* steps = player->AddComponent<engine::AudioSource>();
  steps->SetClip(engine::AudioClip::Create("step", 44100, 1, 44100));
  player->AddComponent<interaction::ShiftSneakWalk>();
  Application::Step();
  engine::Input::source().PressKey(engine::KeyCode::LeftShift);
  // The player is moved before each frame, since a player standing still might be silent anyway
  // and the check below would prove nothing.
  for (int i = 0; i < 10; ++i) {
    player->transform()->Translate({0, 0, 0.1f});
    Application::Step();
  }
  EXPECT_FALSE(steps->isPlaying());
  EXPECT_EQ(motor->maxForwardSpeed, 7.0f);
  EXPECT_EQ(motor->maxBackwardsSpeed, 7.0f);
  engine::Input::source().ReleaseKey(engine::KeyCode::LeftShift);
  // One moved frame without the key is enough to start the step sound and to bring back the speed
  // of 10.
  player->transform()->Translate({0, 0, 0.1f});
  Application::Step();
  EXPECT_TRUE(steps->isPlaying());
  EXPECT_EQ(motor->maxSidewaysSpeed, 10.0f);
}

TEST_F(SceneHelpersTest, ShuffleOfNoneAndOfOneChangesNothing) {
  std::vector<int> none;
  interaction::ListShuffle(none);
  EXPECT_TRUE(none.empty());
  std::vector<int> one = {7};
  interaction::ListShuffle(one);
  EXPECT_EQ(one, std::vector<int>{7});
  std::vector<int> many = {1, 2, 3, 4, 5, 6};
  interaction::ListShuffle(many);
  // The test expects no particular order. It sorts a copy and checks that no value was lost or
  // doubled.
  std::vector<int> sorted = many;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

}  // namespace scene_helpers_test
