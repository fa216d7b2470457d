/*
 * Takes the damage receiver through its life: hits and healing, delayed and immediate deaths, what
 * a death leaves behind, and the move of older settings to a respawner. A typical test builds an
 * inactive crate, sets its fields, wakes it, damages it by call or message, and steps frames so
 * that delayed deaths and removals can happen. A MessageProbe on the crate records the times of
 * its deaths. The collider table, the authority flags and the global channels are static, so
 * receivers share them.
 */
#include "gameplay/damage/DamageReceiver.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneManager.h"
#include "framework/AuthorityFlag.h"
#include "framework/FirstPersonEventHub.h"
#include "framework/GlobalEventChannel.h"
#include "gameplay/GameplayScene.h"
#include "gameplay/damage/FirstPersonDamageReceiver.h"
#include "gameplay/damage/PlayerDamageReceiver.h"
#include "gameplay/damage/PlayerRespawn.h"
#include "gameplay/damage/TimedRespawn.h"
#include "support/EngineTest.h"

#include <filesystem>
#include <string>
#include <vector>

namespace damage_receiver_test {

using engine::Application;
using engine::GameObject;
using engine::Time;
using engine::Transform;
using engine::Value;
using engine::Vector3;
using gameplay::DamageReceiver;
using gameplay::DamageRecord;
using gameplay::TimedRespawn;
using gameplay_test::Box;
using gameplay_test::MessageProbe;

// Marks an object as a bullet hole stuck to a receiver.
class TestBulletHole : public engine::Behaviour {
  LANTERN_OBJECT(TestBulletHole, engine::Behaviour)
};
LANTERN_REGISTER(TestBulletHole) {}

// A receiver that knows the test's bullet holes.
class HoleAwareReceiver : public DamageReceiver {
  LANTERN_OBJECT(HoleAwareReceiver, gameplay::DamageReceiver)

 protected:
  // This override lets a death tell the holes, which it removes, from other children, which it
  // leaves alone.
  bool IsBulletHole(const GameObject& object) const override { return object.GetComponent<TestBulletHole>(); }
};
LANTERN_REGISTER(HoleAwareReceiver) {}

// Hears the source event a dying receiver sends to what it spawns.
class SourceListener : public engine::Behaviour {
  LANTERN_OBJECT(SourceListener, engine::Behaviour)
  engine::Ref<Transform> told;
  void OnEnable() override {
    using Channel = DamageReceiver::SourceChannel;
    // Registering on enable, under its own transform, puts the listener in place by the time the
    // receiver sends the event to the copy it has spawned.
    Channel::Register(transform(), DamageReceiver::kSetSourceEvent, Channel::Callback::Bind<&SourceListener::Take>(this, "Take"));
  }
  void Take(Transform* source) { told = source; }
};
LANTERN_REGISTER(SourceListener) {}

class DamageReceiverTest : public lantern_test::EngineTest {
 protected:
  // An inactive crate, so that settings can be made before it wakes. Its probe hears the
  // messages; a respawner that never comes keeps the object (and the probe) after a death.
  template <typename R = DamageReceiver>
  R* Crate(float fullHealth = 1, const char* name = "Crate", bool keep = true) {
    // Box also brings the collider that the impact and lookup tests need.
    GameObject* crate = Box(name, {0, 0.5f, 0}, {1, 1, 1});
    crate->SetActive(false);
    auto* receiver = crate->AddComponent<R>();
    // The remaining health is filled from FullHealth on waking, so this has to be set while the
    // crate is still inactive.
    receiver->FullHealth = fullHealth;
    // Overwritten on each call, so a test with several crates must save the pointer before it
    // makes the next one.
    probe = crate->AddComponent<MessageProbe>();
    if (keep) {
      auto* respawner = crate->AddComponent<TimedRespawn>();
      // Equal limits fix the delay at 1000 s, far beyond the time these tests step through.
      respawner->RespawnDelayMin = respawner->RespawnDelayMax = 1000;
    }
    return receiver;
  }
  static void Wake(engine::Component* c) { c->gameObject()->SetActive(true); }

  MessageProbe* probe = nullptr;
};

TEST_F(DamageReceiverTest, HitsTakeHealthHealingStopsAtFullAndOneDeathEndsALife) {
  struct Case {
    const char* what;
    std::vector<float> hits;
    float health;
    size_t deaths;
  };
  // In the second case 0.5 + 2 would be 2.5 but is capped at 1; in the third 0.75 - 3 gives -2.25,
  // as there is no lower limit. Once the health has reached 0, neither the further hit in the
  // first case nor the healing in the last changes it.
  const Case cases[] = {
      {"two halves kill, a third hit is ignored", {0.5f, 0.5f, 0.5f}, 0, 1},
      {"healing stops at full health", {0.5f, -2}, 1, 0},
      {"a hit past zero leaves the health below it", {0.25f, 3}, -2.25f, 1},
      {"healing after death is ignored", {1, -1}, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DamageReceiver* receiver = Crate();
    receiver->DeathDelayMin = receiver->DeathDelayMax = 5;  // the death waits; the hits go on
    Wake(receiver);
    for (float hit : c.hits) receiver->Damage(hit);
    EXPECT_FLOAT_EQ(receiver->RemainingHealth, c.health);
    // Longer than the delay of 5 s, so a pending death has happened by now, and a second one would
    // be counted too.
    Application::StepSeconds(6);
    EXPECT_EQ(probe->dies.size(), c.deaths);
  }
}

TEST_F(DamageReceiverTest, TheDamageDieAndResetMessagesReachTheReceiver) {
  DamageReceiver* receiver = Crate(4);
  Wake(receiver);
  receiver->SendMessage(DamageReceiver::kDamageMessage, 1.5f);
  EXPECT_FLOAT_EQ(receiver->RemainingHealth, 2.5f);
  receiver->SendMessage(DamageReceiver::kResetMessage);
  EXPECT_FLOAT_EQ(receiver->RemainingHealth, 4);
  receiver->SendMessage(DamageReceiver::kDieMessage);
  // The respawner keeps the dead crate, so it can still be asked whether it is active.
  EXPECT_FALSE(receiver->gameObject()->activeSelf());
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(DamageReceiverTest, TheDeathComesBetweenTheDelaysAfterTheKillingHit) {
  DamageReceiver* receiver = Crate();
  receiver->DeathDelayMin = 1;
  receiver->DeathDelayMax = 2;
  Wake(receiver);
  Application::StepFrames(3);
  const float hit = Time::time();
  receiver->Damage(1);
  // Both steps together make 3 s, past the longest delay of 2 s.
  Application::StepSeconds(1.5f);
  Application::StepSeconds(1.5f);
  ASSERT_EQ(probe->dies.size(), 1u);
  EXPECT_GE(probe->dies[0] - hit, 1.0f);
  // The death comes on a frame once its time is up, hence one frame of slack.
  EXPECT_LE(probe->dies[0] - hit, 2.0f + Application::frameDelta());
}

TEST_F(DamageReceiverTest, ImpactsHurtAboveTheThresholdAndAKillingImpactSkipsTheDelay) {
  struct Case {
    float speed;
    float factor;
    float health;
    size_t deathsAtOnce;
  };
  // Strength grows with the square of the speed: 10 gives 10 and 20 gives 40. The damage is
  // strength times factor, so the last case takes 40 × 3 = 120 from 100 and leaves -20.
  const Case cases[] = {
      {20, 0, 100, 0},  // the default factor: collisions never hurt
      {10, 1, 100, 0},  // strength 10 is not above the threshold
      {20, 1, 60, 0},   // strength 40: 40 damage
      {20, 3, -20, 1},  // 120 damage kills, without the death delay
  };
  // Makes a frame as long as a physics step, so the five frames below cover five steps.
  Application::SetFrameDelta(Time::fixedDeltaTime());
  std::vector<DamageReceiver*> receivers;
  std::vector<MessageProbe*> probes;
  for (size_t i = 0; i < std::size(cases); ++i) {
    // The places are 10 apart and the floors 4 wide, so the cases do not touch one another.
    const float x = 10.0f * static_cast<float>(i);
    Box("Floor", {x, -0.5f, 0}, {4, 1, 4});
    DamageReceiver* receiver = Crate(100);
    receiver->CollisionDamageFactor = cases[i].factor;
    // Thirty seconds is far more than the five frames stepped, so a death seen by then must have
    // skipped the delay.
    receiver->DeathDelayMin = receiver->DeathDelayMax = 30;
    // The underside starts 0.1 above the floor, so the crate lands at practically the speed it is
    // given.
    receiver->transform()->SetPosition({x, 0.6f, 0});
    gameplay_test::Floating(receiver->gameObject());
    Wake(receiver);
    receiver->GetComponent<engine::Rigidbody>()->SetVelocity({0, -cases[i].speed, 0});
    receivers.push_back(receiver);
    // Crate replaces the shared probe each time, so the one for this case is saved here.
    probes.push_back(probe);
  }
  Application::StepFrames(5);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(testing::Message() << "speed " << cases[i].speed << ", factor " << cases[i].factor);
    EXPECT_FLOAT_EQ(receivers[i]->RemainingHealth, cases[i].health);
    EXPECT_EQ(probes[i]->dies.size(), cases[i].deathsAtOnce);
  }
}

TEST_F(DamageReceiverTest, WithoutARespawnerADeathRemovesTheObjectWithOneItWaitsInactiveWithoutItsHoles) {
  DamageReceiver* alone = Crate(1, "Alone", false);
  Wake(alone);
  // A Ref reads as null once its object is destroyed, so it can be tested after the death, when
  // the raw pointer can no longer be used.
  engine::Ref<GameObject> aloneObject = alone->gameObject();
  alone->Damage(1);
  Application::StepFrames(3);
  EXPECT_FALSE(aloneObject);

  auto* kept = Crate<HoleAwareReceiver>(1, "Kept");
  engine::Ref<GameObject> hole = GameObject::Create("Hole");
  hole->transform()->SetParent(kept->transform());
  hole->AddComponent<TestBulletHole>();
  GameObject* sticker = GameObject::Create("Sticker");
  sticker->transform()->SetParent(kept->transform());
  // This hole lies below another child and is inactive, so a search of direct children or of
  // active objects alone would miss it.
  engine::Ref<GameObject> deepHole = GameObject::Create("DeepHole");
  deepHole->transform()->SetParent(sticker->transform());
  deepHole->SetActive(false);
  deepHole->AddComponent<TestBulletHole>();
  Wake(kept);
  kept->Damage(2);
  Application::StepFrames(3);
  ASSERT_TRUE(engine::Object::IsAlive(kept));  // a respawner keeps it
  EXPECT_FALSE(kept->gameObject()->activeSelf());
  // 1 - 2 = -1: the health is not refilled while the object waits for its respawn.
  EXPECT_FLOAT_EQ(kept->RemainingHealth, -1);
  EXPECT_FALSE(hole);
  EXPECT_FALSE(deepHole);
  // An ordinary child survives the death, even one that had a hole below it.
  EXPECT_TRUE(engine::Object::IsAlive(sticker));
}

TEST_F(DamageReceiverTest, SourcesDefaultToTheOwnTransformAndAnOwnBulletStoresThemButHurtsNothing) {
  DamageReceiver* receiver = Crate(10);
  Wake(receiver);
  Transform* self = receiver->transform();
  Transform* shooter = GameObject::Create("Shooter")->transform();
  Transform* bullet = GameObject::Create("Bullet")->transform();
  // With no hit stored yet, the source falls back to the receiver's own transform.
  EXPECT_EQ(receiver->Source(), self);

  receiver->Damage(DamageRecord(1, bullet, shooter, DamageRecord::kBullet));
  EXPECT_FLOAT_EQ(receiver->RemainingHealth, 9);
  EXPECT_EQ(receiver->Source(), bullet);
  EXPECT_EQ(receiver->Originator(), shooter);

  // Here the bullet's source is the receiver itself. The record's transforms are stored although
  // the damage is refused, so Source changes while the health stays at 9.
  receiver->Damage(DamageRecord(1, self, shooter, DamageRecord::kBullet));
  EXPECT_FLOAT_EQ(receiver->RemainingHealth, 9);
  EXPECT_EQ(receiver->Source(), self);
  receiver->Damage(DamageRecord(1, self, shooter, DamageRecord::kPlain));  // only bullets spare their owner
  EXPECT_FLOAT_EQ(receiver->RemainingHealth, 8);

  // Reset refills the health and forgets both transforms, which then read as the receiver's own
  // again.
  receiver->Reset();
  EXPECT_FLOAT_EQ(receiver->RemainingHealth, 10);
  EXPECT_EQ(receiver->Source(), self);
  EXPECT_EQ(receiver->Originator(), self);
}

TEST_F(DamageReceiverTest, DisabledInactiveOrNonAuthoritativeReceiversIgnoreDamage) {
  DamageReceiver* receiver = Crate(5);
  Wake(receiver);
  receiver->SetEnabled(false);
  receiver->Damage(1);
  // Each obstacle is lifted before the next is tried, so just one stands in the way of each hit.
  receiver->SetEnabled(true);
  // Networked play without authority is the second obstacle, and it takes both settings.
  framework::AuthorityFlag::Networked = true;
  framework::AuthorityFlag::SetAuthority(false);
  receiver->Damage(1);
  framework::AuthorityFlag::Reset();
  receiver->gameObject()->SetActive(false);
  receiver->Damage(1);
  EXPECT_FLOAT_EQ(receiver->RemainingHealth, 5);
}

TEST_F(DamageReceiverTest, DetonateNeedsTwoTransformsOrNones) {
  Transform* a = GameObject::Create("A")->transform();
  Transform* b = GameObject::Create("B")->transform();
  // The reference outlives its object, which supplies the case of a destroyed transform.
  engine::Ref<Transform> destroyed = GameObject::Create("Gone")->transform();
  engine::Object::DestroyImmediate(destroyed->gameObject());
  struct Case {
    const char* what;
    Value argument;
    bool dies;
    Transform* source;  // null: none, which reads as the receiver's own transform
    Transform* originator;
  };
  // The argument has to be an array of exactly two elements, each a transform or none. Anything
  // else leaves the receiver alive and logs one warning but no error.
  const Case cases[] = {
      {"two transforms", std::vector<Value>{Value(a), Value(b)}, true, a, b},
      {"a transform and none", std::vector<Value>{Value(a), Value()}, true, a, nullptr},
      {"a destroyed transform counts as none", std::vector<Value>{Value(destroyed), Value(b)}, true, nullptr, b},
      {"one element", std::vector<Value>{Value(a)}, false, nullptr, nullptr},
      {"three elements", std::vector<Value>{Value(a), Value(b), Value(a)}, false, nullptr, nullptr},
      {"a game object is no transform", std::vector<Value>{Value(a->gameObject()), Value(b)}, false, nullptr, nullptr},
      {"a number", std::vector<Value>{Value(a), Value(2.0f)}, false, nullptr, nullptr},
      {"no array", Value(a), false, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared so that the counts below belong to this case alone.
    log.Clear();
    // A new receiver is made for each case, because a detonated one stays dead.
    DamageReceiver* receiver = Crate(1, c.what);
    Wake(receiver);
    receiver->SendMessage(DamageReceiver::kDetonateMessage, c.argument);
    EXPECT_EQ(!receiver->gameObject()->activeSelf(), c.dies);
    EXPECT_EQ(log.Count(engine::LogType::Warning), c.dies ? 0 : 1);
    EXPECT_EQ(log.ErrorCount(), 0);
    if (!c.dies) continue;
    EXPECT_EQ(receiver->Source(), c.source ? c.source : receiver->transform());
    EXPECT_EQ(receiver->Originator(), c.originator ? c.originator : receiver->transform());
  }
}

TEST_F(DamageReceiverTest, ADeathSpawnsItsPrefabsAtThePoseAndTellsThemTheOriginalSource) {
  // An asset stays out of the scene, so the search further down finds the spawned copy alone.
  GameObject* debris = GameObject::CreateAsset("Debris");
  debris->AddComponent<SourceListener>();
  DamageReceiver* receiver = Crate();
  // The null entry is passed over, and the death goes on with one copy spawned.
  receiver->DeathPrefabs = {debris, nullptr};
  receiver->transform()->SetPosition({3, 1, -2});
  Wake(receiver);
  Transform* shooter = GameObject::Create("Shooter")->transform();
  receiver->Damage(DamageRecord(1, GameObject::Create("Bullet")->transform(), shooter, DamageRecord::kBullet));
  Application::StepFrames(2);
  std::vector<SourceListener*> spawned = engine::Object::FindObjectsOfType<SourceListener>();
  ASSERT_EQ(spawned.size(), 1u);
  EXPECT_EQ(spawned[0]->transform()->position(), Vector3(3, 1, -2));
  // The copy is told the originator and not the bullet, which ties what the death spawns to the
  // shooter.
  EXPECT_EQ(spawned[0]->told.get(), shooter);
}

TEST_F(DamageReceiverTest, NetworkedPlayRelaysDamageAndDeathAndARecordWithoutOriginatorCreditsItsSource) {
  std::vector<std::string> relayed;
  // The signature is part of the channel's type, so a listener has to register with the same one
  // the receiver sends with.
  framework::GlobalEventChannel<void(Transform*, Transform*, float)>::Register(
      DamageReceiver::kRelayDamageEvent,
      engine::Delegate<void(Transform*, Transform*, float)>::Lambda([&](Transform* root, Transform* culprit, float d) {
        // Cast to a whole number, since std::to_string would turn the float into 2.000000.
        relayed.push_back(root->name() + " " + culprit->name() + " " + std::to_string(static_cast<int>(d)));
      }));
  framework::GlobalEventChannel<void(Transform*)>::Register(
      DamageReceiver::kRelayDeathEvent,
      engine::Delegate<void(Transform*)>::Lambda([&](Transform* root) { relayed.push_back(root->name() + " died"); }));
  framework::AuthorityFlag::Networked = true;
  // There is no respawner, so the death removes the object, and the Ref reads as null at the end.
  engine::Ref<DamageReceiver> receiver = Crate(3, "Crate", false);
  Wake(receiver);
  Transform* bullet = GameObject::Create("Bullet")->transform();
  receiver->Damage(1);  // no source: not relayed
  // The unrelayed hit still counted: 3 - 1 leaves 2, so this hit of 2 kills.
  receiver->Damage(DamageRecord(2, bullet, nullptr, DamageRecord::kBullet));
  Application::StepFrames(2);
  // The order matters: the killing hit is relayed before the death it causes.
  EXPECT_EQ(relayed, (std::vector<std::string>{"Crate Bullet 2", "Crate died"}));
  EXPECT_FALSE(receiver);
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(DamageReceiverTest, CollidersFindTheirReceiverUpwardsAndRememberNone) {
  DamageReceiver* receiver = Crate(1);
  GameObject* lid = Box("Lid", {0, 1.2f, 0}, {1, 0.2f, 1});
  lid->transform()->SetParent(receiver->transform());
  Wake(receiver);
  // The rock has no receiver yet, so the search upwards from the pebble finds nothing.
  GameObject* rock = GameObject::Create("Rock");
  GameObject* pebble = Box("Pebble", {5, 0.5f, 0}, {1, 1, 1});
  pebble->transform()->SetParent(rock->transform());
  auto* rockCollider = pebble->GetComponent<engine::Collider>();

  EXPECT_EQ(DamageReceiver::GetForCollider(receiver->GetComponent<engine::Collider>()), receiver);
  // The lid has no receiver of its own, so the search goes up to the crate.
  EXPECT_EQ(DamageReceiver::GetForCollider(lid->GetComponent<engine::Collider>()), receiver);
  EXPECT_EQ(DamageReceiver::GetForCollider(rockCollider), nullptr);
  // The answer "none" is kept: a receiver added above later is not seen through the table.
  rock->AddComponent<DamageReceiver>();
  EXPECT_EQ(DamageReceiver::GetForCollider(rockCollider), nullptr);
  // Emptying the table forces a new search, which now finds the receiver on the rock.
  DamageReceiver::ClearColliderRegistry();
  EXPECT_EQ(DamageReceiver::GetForCollider(rockCollider), rock->GetComponent<DamageReceiver>());
  EXPECT_EQ(DamageReceiver::GetForCollider(nullptr), nullptr);
}

TEST_F(DamageReceiverTest, ASceneLoadDropsTheEntriesOfDestroyedObjectsOnly) {
  engine::SceneManager::SetBuildList({gameplay_test::DataDir() / "scenes/empty.json"});
  DamageReceiver* survivor = Crate(1, "Survivor");
  Wake(survivor);
  // Keeps the crate through the scene load, so that its entry has a reason to stay while the
  // others go.
  engine::Object::DontDestroyOnLoad(survivor->gameObject());
  for (const char* name : {"A", "B", "C"})
    DamageReceiver::GetForCollider(Box(name, {}, {1, 1, 1})->GetComponent<engine::Collider>());
  // The loop looked up three colliders, and the survivor's own got its entry without a lookup
  // here. The three boxes have no receiver, so an answer of none takes up an entry too.
  EXPECT_EQ(DamageReceiver::RegisteredColliderCount(), 4u);
  engine::SceneManager::LoadScene(0);
  // The load is carried out during this step, so the entries are counted after it.
  Application::Step();
  EXPECT_EQ(DamageReceiver::RegisteredColliderCount(), 1u);
  EXPECT_EQ(DamageReceiver::GetForCollider(survivor->GetComponent<engine::Collider>()), survivor);
}

TEST_F(DamageReceiverTest, ObsoleteRespawnSettingsMoveToANewRespawnerWithOneWarning) {
  struct Case {
    const char* what;
    bool player;
    bool hasRespawner;
  };
  const Case cases[] = {
      {"a plain receiver gets a timed respawn", false, false},
      {"the player's receiver gets the player's respawn", true, false},
      {"an existing respawner is kept as it is", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.Clear();
    // Made without the helper's respawner, which would turn the first two cases into the third.
    DamageReceiver* receiver =
        c.player ? Crate<gameplay::PlayerDamageReceiver>(1, c.what, false) : Crate(1, c.what, false);
    if (c.hasRespawner) receiver->gameObject()->AddComponent<TimedRespawn>();
    // Set before waking, as that is when the old settings are moved. A value other than
    // kUnsetSetting marks the field as used.
    receiver->RespawnDelayMin = 5;
    Wake(receiver);
    std::vector<TimedRespawn*> respawners = receiver->GetComponents<TimedRespawn>();
    ASSERT_EQ(respawners.size(), 1u);
    EXPECT_EQ(respawners[0]->GetType().Is(gameplay::PlayerRespawn::StaticType()), c.player);
    // A new respawner takes over the 5, while one already there keeps its default of 3 and the old
    // value is dropped. The maximum was not set on the receiver, so it stays at the default of 3
    // in all cases.
    EXPECT_FLOAT_EQ(respawners[0]->RespawnDelayMin, c.hasRespawner ? 3 : 5);
    EXPECT_FLOAT_EQ(respawners[0]->RespawnDelayMax, 3);
    // The old field goes back to unset, so the same value is not moved a second time.
    EXPECT_FLOAT_EQ(receiver->RespawnDelayMin, DamageReceiver::kUnsetSetting);
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
    EXPECT_TRUE(log.Contains("RespawnDelayMin"));
  }
}

TEST_F(DamageReceiverTest, ConvertingTheSceneMakesFirstPersonReceiversAndCountsTheRespawnersAdded) {
  GameObject* player = GameObject::Create("Player");
  // Inactive until the hub is added and the settings are made, so the receiver wakes with both in
  // place.
  player->SetActive(false);
  player->AddComponent<framework::FirstPersonEventHub>();
  auto* old = player->AddComponent<gameplay::PlayerDamageReceiver>();
  old->FullHealth = 80;
  old->FallDamageThreshold = 0.4f;
  player->SetActive(true);
  // Set after waking, so the move made on waking has passed and the conversion has to pick the
  // value up.
  old->RespawnDelayMax = 7;  // an older setting the scene still carries
  DamageReceiver* crate = Crate(1, "Crate", false);
  Wake(crate);
  crate->RespawnClearRadius = 2;

  // The result counts respawners, not converted receivers: one was added for the player and one
  // for the crate.
  EXPECT_EQ(DamageReceiver::ConvertSceneReceivers(), 2);
  auto* fresh = player->GetComponent<gameplay::FirstPersonDamageReceiver>();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(player->GetComponents<gameplay::PlayerDamageReceiver>().size(), 1u);
  // The new receiver takes over the health and the fall threshold that were set on the old one.
  EXPECT_FLOAT_EQ(fresh->FullHealth, 80);
  EXPECT_FLOAT_EQ(fresh->FallDamageThreshold, 0.4f);
  EXPECT_FLOAT_EQ(player->GetComponent<gameplay::PlayerRespawn>()->RespawnDelayMax, 7);
  // The receiver's RespawnClearRadius becomes SpawnCheckRadius on the respawner.
  EXPECT_FLOAT_EQ(crate->GetComponent<TimedRespawn>()->SpawnCheckRadius, 2);
  // The hub's health is the new receiver's.
  EXPECT_FLOAT_EQ(player->GetComponent<framework::FirstPersonEventHub>()->MaxHealth->Get(), 80);
}

}  // namespace damage_receiver_test
