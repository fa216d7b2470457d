/*
 * Checks how the player's receiver turns falls and hits into lost health, sounds, death and a
 * later reset, mostly through the event hub. Player builds and activates a rig with full health
 * 100 and stores it in the fixture, so the checks look at the rig built last. Death leaves the
 * object active but disables its body and input and stops its activities; a reset during play
 * undoes the first two and ends the Dead activity.
 */
#include "gameplay/damage/PlayerDamageReceiver.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CharacterController.h"
#include "framework/FirstPersonEventHub.h"
#include "gameplay/GameplayScene.h"
#include "player/FirstPersonInput.h"
#include "support/EngineTest.h"

#include <vector>

namespace player_damage_receiver_test {

using engine::Application;
using framework::ActivityEvent;
using gameplay::PlayerDamageReceiver;
using gameplay_test::PlayerRig;

class PlayerDamageReceiverTest : public lantern_test::EngineTest {
 protected:
  // Configures the receiver before activating the rig, so that it wakes with its full health and
  // both sounds.
  PlayerDamageReceiver* Player(const char* name = "Player") {
    rig = PlayerRig::Begin(name);
    auto* receiver = rig.object->AddComponent<PlayerDamageReceiver>();
    receiver->FullHealth = 100;
    receiver->FallDamageSounds = {gameplay_test::Clip("Thud", 0.2f)};
    receiver->ReappearSound = gameplay_test::Clip("Chime", 0.2f);
    rig.probe = rig.object->AddComponent<gameplay_test::HubProbe>();
    rig.Activate();
    Application::Step();
    return receiver;
  }
  // Activities that death is expected to end; SetWeapon is left out because death starts it, with
  // argument 0.
  std::vector<ActivityEvent*> StoppedAtDeath() const {
    auto* h = rig.hub;
    return {h->Run.get(), h->Jump.get(), h->Crouch.get(), h->Zoom.get(),
            h->Attack.get(), h->Reload.get(), h->Climb.get(), h->Interact.get()};
  }
  size_t Sounds() const { return rig.audio->oneShotHistory().size(); }

  PlayerRig rig;
};

TEST_F(PlayerDamageReceiverTest, LandingImpactsAboveTheThresholdCostAShareOfFullHealthWithOneSound) {
  struct Case {
    const char* what;
    float impact;
    bool kills, dead, fallDamage;
    float health;
    size_t sounds;
  };
  // The share lost equals the impact: 0.3 costs 30 of 100. At exactly 0.15 nothing is lost, and
  // with FallImpactKills set 0.16 takes the whole 100.
  const Case cases[] = {
      {"at the threshold", 0.15f, false, false, true, 100, 0},
      {"above it", 0.3f, false, false, true, 70, 1},
      {"while dead", 0.3f, false, true, true, 100, 0},
      {"killing falls", 0.16f, true, false, true, 0, 1},
      {"fall damage off", 0.5f, false, false, false, 100, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerDamageReceiver* receiver = Player(c.what);
    receiver->FallImpactKills = c.kills;
    receiver->FallDamage = c.fallDamage;
    // Dead is begun by hand, so health is still 100 and any loss would show.
    if (c.dead) rig.hub->Dead->Begin();
    rig.hub->FallImpact->Send(c.impact);
    EXPECT_FLOAT_EQ(receiver->RemainingHealth, c.health);
    EXPECT_EQ(Sounds(), c.sounds);
    if (c.sounds > 0) {
      EXPECT_EQ(receiver->Source(), receiver->transform());
    }
  }
}

TEST_F(PlayerDamageReceiverTest, TheHubsHealthValuesReadAndCapTheReceiversHealth) {
  PlayerDamageReceiver* receiver = Player();
  // Writes are capped at the full health of 100 but not raised to 0, as the next one shows.
  rig.hub->Health->Set(150);
  EXPECT_FLOAT_EQ(receiver->RemainingHealth, 100);
  rig.hub->Health->Set(-5);  // a write is no hit: no death follows
  Application::StepFrames(3);
  EXPECT_FLOAT_EQ(rig.hub->Health->Get(), -5);
  EXPECT_FALSE(rig.hub->Dead->IsRunning());
  EXPECT_FLOAT_EQ(rig.hub->MaxHealth->Get(), 100);
}

TEST_F(PlayerDamageReceiverTest, DeathPutsTheWeaponAwayStopsTheActivitiesAndResetBringsThePlayerBack) {
  PlayerDamageReceiver* receiver = Player();
  for (ActivityEvent* activity : StoppedAtDeath()) activity->Begin();
  receiver->InstantDeath = true;
  // With InstantDeath set the death runs inside this call: the checks follow without a step.
  receiver->Damage(100);

  EXPECT_TRUE(rig.object->activeSelf());
  EXPECT_TRUE(rig.hub->SetWeapon->IsRunning());
  EXPECT_EQ(rig.hub->SetWeapon->Argument().As<int>(), 0);
  EXPECT_TRUE(rig.hub->Dead->IsRunning());
  for (ActivityEvent* activity : StoppedAtDeath()) EXPECT_FALSE(activity->IsRunning()) << activity->Name();
  EXPECT_FALSE(rig.body->enabled());
  EXPECT_FALSE(rig.input->enabled());
  EXPECT_TRUE(receiver->InstantDeath);  // the player's death leaves it set
  // A hit on a dead player is ignored, so health stays at 0 instead of reaching -10.
  receiver->Damage(10);
  EXPECT_FLOAT_EQ(receiver->RemainingHealth, 0);

  const size_t soundsBefore = Sounds();
  rig.object->SendMessage(gameplay::DamageReceiver::kResetMessage);

  EXPECT_FLOAT_EQ(receiver->RemainingHealth, 100);
  EXPECT_FALSE(rig.hub->Dead->IsRunning());
  EXPECT_EQ(rig.probe->stops, 1);
  EXPECT_TRUE(rig.body->enabled());
  EXPECT_TRUE(rig.input->enabled());
  ASSERT_EQ(Sounds(), soundsBefore + 1);
  EXPECT_EQ(rig.audio->oneShotHistory().back()->name(), "Chime");
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(PlayerDamageReceiverTest, AResetOutsidePlayOnlyRestoresHealth) {
  PlayerDamageReceiver* receiver = Player();
  receiver->InstantDeath = true;
  receiver->Damage(100);
  // Play is switched off for the reset alone; health comes back, while Dead and the disabled body
  // stay as death left them.
  Application::SetIsPlaying(false);
  receiver->Reset();
  Application::SetIsPlaying(true);
  EXPECT_FLOAT_EQ(receiver->RemainingHealth, 100);
  EXPECT_TRUE(rig.hub->Dead->IsRunning());
  EXPECT_FALSE(rig.body->enabled());
}

TEST_F(PlayerDamageReceiverTest, AnInputSwitchedOffBeforeDeathStaysOffAfterTheReset) {
  // Built without Player, which would activate the rig before the input could be switched off.
  rig = PlayerRig::Begin("Player");
  rig.input->SetEnabled(false);
  auto* receiver = rig.object->AddComponent<PlayerDamageReceiver>();
  rig.Activate();
  Application::Step();
  receiver->InstantDeath = true;
  receiver->Damage(1);
  // The reset restores the state the input had before the death rather than simply enabling it.
  receiver->Reset();
  EXPECT_FALSE(rig.input->enabled());
}

}  // namespace player_damage_receiver_test
