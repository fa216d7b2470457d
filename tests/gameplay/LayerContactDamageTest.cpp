/*
 * Checks that a trigger box carrying LayerContactDamage kills a crate that enters it, passes over
 * crates on two exempt layers, and spares one just respawned inside it. SetUp places the box at
 * the origin; crates are built well outside it at z = 10 and teleported in by setting their
 * position. A test therefore first waits out the start grace, then moves a crate and steps a few
 * frames so that the contact is noticed before the records are read.
 */
#include "gameplay/damage/LayerContactDamage.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "gameplay/GameplayScene.h"
#include "gameplay/damage/DamageReceiver.h"
#include "gameplay/damage/TimedRespawn.h"
#include "support/EngineTest.h"

namespace layer_contact_damage_test {

using engine::Application;
using engine::GameObject;
using engine::Vector3;
using gameplay::DamageReceiver;
using gameplay::DamageRecord;
using gameplay::TimedRespawn;
using gameplay_test::Box;

using gameplay_test::RecordingReceiver;

class LayerContactDamageTest : public lantern_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Application::SetFrameDelta(engine::Time::fixedDeltaTime());
    GameObject* volume = Box("KillVolume", {0, 0, 0}, {4, 2, 4});
    volume->GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
    volume->AddComponent<gameplay::LayerContactDamage>();
  }
  // A floating crate outside the volume, with a receiver and a respawner that waits a minute.
  RecordingReceiver* Crate(const char* name, float x, int layer = 0) {
    GameObject* crate = Box(name, {x, 0, 10}, {1, 1, 1}, layer);
    // Kept inactive while it is set up, so that full health and the respawn delay are in place
    // before the components wake.
    crate->SetActive(false);
    gameplay_test::Floating(crate);
    auto* receiver = crate->AddComponent<RecordingReceiver>();
    receiver->FullHealth = 80;
    auto* respawner = crate->AddComponent<TimedRespawn>();
    // With both ends of the range at 60 s no respawn falls within the test, so a killed crate is
    // still inactive when it is checked.
    respawner->RespawnDelayMin = respawner->RespawnDelayMax = 60;
    crate->SetActive(true);
    return receiver;
  }
  static void MoveInto(DamageReceiver* r, float x = 0) { r->transform()->SetPosition({x, 0, 0}); }
  static void MoveOut(DamageReceiver* r) { r->transform()->SetPosition({0, 0, 10}); }
};

TEST_F(LayerContactDamageTest, TheVolumeTakesEveryPointOfHealthOfWhatEntersAndSparesTheExemptLayers) {
  EXPECT_EQ(GameObject::Find("KillVolume")->layer(), gameplay::LayerContactDamage::kOwnLayer);
  RecordingReceiver* crate = Crate("Crate", -1.5f);
  RecordingReceiver* shell = Crate("Shell", 0, 29);
  RecordingReceiver* spared = Crate("Spared", 1.5f, 26);
  Application::StepSeconds(1.5f);  // past the grace that follows the game's start
  for (DamageReceiver* r : {static_cast<DamageReceiver*>(crate), static_cast<DamageReceiver*>(shell),
                            static_cast<DamageReceiver*>(spared)})
    MoveInto(r, r->transform()->position().x);
  Application::StepFrames(3);

  // One record although three frames ran: the kill deactivates the crate, and its damage equals
  // the full health of 80.
  EXPECT_EQ(crate->records.size(), 1u);
  EXPECT_FLOAT_EQ(crate->records.back().Damage, 80);
  EXPECT_EQ(crate->records.back().Kind, DamageRecord::kKillVolume);
  EXPECT_EQ(crate->records.back().Source.get(), crate->transform());
  EXPECT_FALSE(crate->gameObject()->activeSelf());
  EXPECT_EQ(shell->records.size(), 0u);
  EXPECT_EQ(spared->records.size(), 0u);
}

TEST_F(LayerContactDamageTest, AnObjectRespawnedInsideTheVolumeIsSparedForASecond) {
  RecordingReceiver* crate = Crate("Crate", 0);
  Application::StepSeconds(1.5f);
  // Respawned into the volume: entering it now does not kill.
  crate->GetComponent<TimedRespawn>()->RespawnAt({0, 0, 0}, engine::Quaternion::identity());
  Application::StepFrames(3);
  EXPECT_EQ(crate->records.size(), 0u);
  MoveOut(crate);
  // Outlasts the grace counted from RespawnAt; a shorter wait could leave the second entry
  // harmless as well.
  Application::StepSeconds(1);
  MoveInto(crate);
  Application::StepFrames(3);
  EXPECT_EQ(crate->records.size(), 1u);
  EXPECT_FLOAT_EQ(crate->RemainingHealth, 0);
}

}  // namespace layer_contact_damage_test
