/*
 * Sends hits to the player's receiver and reads the effects: the remaining health, the view rolls
 * and flashes recorded by the rig's probe, the controls, the ignored collisions and the time
 * scale. The fixture wakes the player, sets 100 health and lets two frames pass before a test
 * begins. The probe's records pile up, so tests clear them before the hit they want to count.
 */
#include "gameplay/damage/FirstPersonDamageReceiver.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "framework/AuthorityFlag.h"
#include "framework/FirstPersonEventHub.h"
#include "framework/TimeScaleControl.h"
#include "framework/Utility3D.h"
#include "gameplay/GameplayScene.h"
#include "player/FirstPersonInput.h"
#include "support/EngineTest.h"

#include <cmath>

namespace first_person_damage_receiver_test {

using engine::Application;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using gameplay::DamageRecord;
using gameplay::FirstPersonDamageReceiver;
using gameplay_test::PlayerRig;

class FirstPersonDamageReceiverTest : public lantern_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    rig = PlayerRig::Begin("Player");
    receiver = rig.Wake<FirstPersonDamageReceiver>();
    receiver->FullHealth = receiver->RemainingHealth = 100;
    Application::StepFrames(2);
  }
  // A source on the flat circle around the camera, `degrees` to the right of where it looks.
  Transform* SourceAt(float degrees) {
    const Transform* view = rig.camera->transform();
    // Flattened, so that the circle stays level even when the camera is pitched.
    const Vector3 forward = framework::Utility3D::HorizontalVector(view->forward()).normalized();
    auto* source = GameObject::Create("Source")->transform();
    // The source also stands 2 above the camera; the expected angle comes out only if the height
    // is left out of it.
    source->SetPosition(view->position() + engine::Quaternion::Euler(0, degrees, 0) * forward * 5 + Vector3(0, 2, 0));
    return source;
  }

  PlayerRig rig;
  FirstPersonDamageReceiver* receiver = nullptr;
};

TEST_F(FirstPersonDamageReceiverTest, AHitRollsTheViewAwayFromItsSideAndHardlyFromTheFront) {
  struct Case {
    float degrees;
    float frontFactor;
    float impactPerPoint;
  };
  // The roll per point is 0.02 times the front factor, with its sign opposite to the side of the
  // hit. At 10 degrees that is 0.33 × 0.02 = 0.0066, negative for a source on the right, so a hit
  // of 10 rolls by -0.066.
  const Case cases[] = {
      {10, 0.33f, -0.0066f},  // right of the view: rolls left, a third of the way
      {-90, 1, 0.02f},        // from the left: rolls right, fully
      {45, 1, -0.02f},
      {0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    rig.probe->headImpacts.clear();
    receiver->Damage(DamageRecord(10, SourceAt(c.degrees), DamageRecord::kBullet));
    EXPECT_NEAR(receiver->LastHitAngle, c.degrees, 0.01f);
    EXPECT_NEAR(receiver->HitFrontFactor, c.frontFactor, 1e-4f);
    ASSERT_EQ(rig.probe->headImpacts.size(), 1u);
    EXPECT_NEAR(rig.probe->headImpacts[0], c.impactPerPoint * 10, 1e-5f);
  }
  // Four hits of 10 took 100 down to 60: the direction changes the roll, not the damage.
  EXPECT_FLOAT_EQ(receiver->RemainingHealth, 60);
}

TEST_F(FirstPersonDamageReceiverTest, APlainHitIsAnnouncedTwiceWithOneRandomRoll) {
  receiver->Damage(5);
  ASSERT_EQ(rig.probe->flashes.size(), 2u);
  for (const engine::Value& flash : rig.probe->flashes) {
    ASSERT_TRUE(flash.Is<DamageRecord>());
    EXPECT_FLOAT_EQ(flash.As<DamageRecord>().Damage, 5);
    EXPECT_EQ(flash.As<DamageRecord>().Kind, DamageRecord::kPlain);
  }
  ASSERT_EQ(rig.probe->headImpacts.size(), 1u);
  // The side is random, so just the size is checked: 5 × 0.02 = 0.1.
  EXPECT_FLOAT_EQ(std::fabs(rig.probe->headImpacts[0]), 0.1f);
  EXPECT_FLOAT_EQ(receiver->RemainingHealth, 95);
}

TEST_F(FirstPersonDamageReceiverTest, OnlyHitsThePlayerTakesAreAnnounced) {
  struct Case {
    const char* what;
    bool networkedWithoutAuthority;
    bool dead;
    bool ownBullet;
    size_t flashes;
    float health;
  };
  const Case cases[] = {
      {"dead", false, true, false, 0, 0},
      {"its own bullet", false, false, true, 0, 100},
      // Another peer decides on the hit; the view reacts all the same.
      {"without authority", true, false, false, 1, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Refills the health to 100, so that no case inherits damage or death from the one before.
    receiver->Reset();
    rig.probe->flashes.clear();
    rig.probe->headImpacts.clear();
    if (c.dead) {
      receiver->InstantDeath = true;
      receiver->Damage(100);
      // The fatal hit leaves records of its own; with them gone, the counts below belong to the
      // hit on the dead player.
      rig.probe->flashes.clear();
      rig.probe->headImpacts.clear();
    }
    if (c.networkedWithoutAuthority) {
      framework::AuthorityFlag::Networked = true;
      framework::AuthorityFlag::SetAuthority(false);
    }
    // A bullet counts as the player's own when its source is the receiver's own transform.
    Transform* source = c.ownBullet ? receiver->transform() : SourceAt(60);
    receiver->Damage(DamageRecord(7, source, DamageRecord::kBullet));
    // The flag is static, so it has to be restored before the next case and the next test.
    framework::AuthorityFlag::Reset();
    EXPECT_EQ(rig.probe->flashes.size(), c.flashes);
    EXPECT_EQ(rig.probe->headImpacts.size(), c.flashes);
    EXPECT_FLOAT_EQ(receiver->RemainingHealth, c.health);
  }
  // A plain hit on a dead player: neither of its two announcements.
  receiver->InstantDeath = true;
  // The last case left the health at 100, so this hit is fatal.
  receiver->Damage(100);
  rig.probe->flashes.clear();
  receiver->Damage(3);
  EXPECT_TRUE(rig.probe->flashes.empty());
}

TEST_F(FirstPersonDamageReceiverTest, DeathTakesTheControlsAwayAndTheResetGivesThemBackAndClearsTheFlash) {
  receiver->InstantDeath = true;
  receiver->Damage(100);
  EXPECT_FALSE(rig.input->enabled());
  EXPECT_FALSE(rig.hub->AllowGameplayInput->Get());
  rig.probe->flashes.clear();
  // The reset arrives as a message to the object here, not as a direct call.
  rig.object->SendMessage(gameplay::DamageReceiver::kResetMessage);
  EXPECT_TRUE(rig.input->enabled());
  EXPECT_TRUE(rig.hub->AllowGameplayInput->Get());
  ASSERT_EQ(rig.probe->flashes.size(), 1u);
  // A flash without a value is the signal to clear; a hit sends a damage record instead.
  EXPECT_FALSE(rig.probe->flashes[0].HasValue());
  EXPECT_FLOAT_EQ(receiver->RemainingHealth, 100);
}

TEST_F(FirstPersonDamageReceiverTest, TheControllerIgnoresTheBodyCollidersFromStartOnAndAgainAfterAReset) {
  EXPECT_TRUE(engine::Physics::GetIgnoreCollision(rig.controller, rig.body));
  // The plus turns each lambda into a plain function pointer, giving both the one type that the
  // list needs.
  for (auto again : {+[](FirstPersonDamageReceiver* r) { r->Reset(); },
                     +[](FirstPersonDamageReceiver* r) {
                       r->SetEnabled(false);
                       r->SetEnabled(true);
                     }}) {
    // Switched off by hand first; otherwise the check would pass on what the start had already
    // set.
    engine::Physics::IgnoreCollision(rig.controller, rig.body, false);
    again(receiver);
    EXPECT_TRUE(engine::Physics::GetIgnoreCollision(rig.controller, rig.body));
  }
}

TEST_F(FirstPersonDamageReceiverTest, SlowMotionEasesBackToNormalTimeWhileThePlayerIsDead) {
  framework::TimeScaleControl::SetTimeScale(0.3f);
  Application::StepFrames(10);
  // While the player lives, ten frames leave the slow motion as it was.
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.3f);
  receiver->InstantDeath = true;
  receiver->Damage(100);
  float previous = engine::Time::timeScale();
  for (int i = 0; i < 5; ++i) {
    Application::Step();
    // The scale has to grow on each of these five frames, which rules out both a pause and a
    // single jump to 1.
    EXPECT_GT(engine::Time::timeScale(), previous);
    previous = engine::Time::timeScale();
  }
  Application::StepFrames(600);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

}  // namespace first_person_damage_receiver_test
