/*
 * Exercises a hit box that hands the damage it takes to something else. With a receiver above it,
 * records and plain amounts go to that receiver; without one, the damage goes out as a message to
 * the set target or up through the parents, where a MessageProbe records it. A disabled forwarder
 * passes nothing on, and one without a collider disables itself.
 */
#include "gameplay/damage/DamageForwarder.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "gameplay/GameplayScene.h"
#include "gameplay/damage/DamageReceiver.h"
#include "support/EngineTest.h"

namespace damage_forwarder_test {

using engine::GameObject;
using engine::Transform;
using gameplay::DamageForwarder;
using gameplay::DamageReceiver;
using gameplay::DamageRecord;
using gameplay_test::Box;
using gameplay_test::MessageProbe;

class DamageForwarderTest : public lantern_test::EngineTest {
 protected:
  // A hit box under `parent`, woken with it.
  static DamageForwarder* HitBox(GameObject* parent, const char* name = "HitBox") {
    GameObject* box = Box(name, {0, 1, 0}, {0.5f, 0.5f, 0.5f});
    // The parent is set before the forwarder is added: under an active parent it wakes inside
    // AddComponent and looks for its target there and then.
    box->transform()->SetParent(parent->transform());
    return box->AddComponent<DamageForwarder>();
  }
};

TEST_F(DamageForwarderTest, AHitBoxPassesRecordsAndAmountsToTheReceiverAbove) {
  GameObject* creature = GameObject::Create("Creature");
  auto* receiver = creature->AddComponent<DamageReceiver>();
  // Both are set because the receiver has already woken, with its default health, when
  // AddComponent returns.
  receiver->FullHealth = receiver->RemainingHealth = 10;
  DamageForwarder* forwarder = HitBox(creature);
  EXPECT_EQ(forwarder->TargetReceiver(), receiver);
  EXPECT_EQ(forwarder->Target.get(), creature);

  Transform* bullet = GameObject::Create("Bullet")->transform();
  Transform* shooter = GameObject::Create("Shooter")->transform();
  forwarder->Damage(DamageRecord(2, bullet, shooter, DamageRecord::kBullet));
  EXPECT_FLOAT_EQ(receiver->RemainingHealth, 8);
  EXPECT_EQ(receiver->Source(), bullet);
  EXPECT_EQ(receiver->Originator(), shooter);
  // The message ends at the same receiver as the direct call: 8 - 3 = 5.
  forwarder->SendMessage(DamageReceiver::kDamageMessage, 3.0f);
  EXPECT_FLOAT_EQ(receiver->RemainingHealth, 5);

  // Neither the amount nor the record gets through while the forwarder is disabled, so the health
  // stays at 5.
  forwarder->SetEnabled(false);
  forwarder->Damage(1);
  forwarder->Damage(DamageRecord(1, bullet, DamageRecord::kBullet));
  EXPECT_FLOAT_EQ(receiver->RemainingHealth, 5);
}

TEST_F(DamageForwarderTest, WithoutAReceiverTheDamageMessageGoesToTheTargetOrUpwardsOnce) {
  // Upwards: the parent's creature answers, and the message never comes back to the forwarder.
  GameObject* creature = GameObject::Create("Creature");
  auto* creatureProbe = creature->AddComponent<MessageProbe>();
  DamageForwarder* upwards = HitBox(creature);
  upwards->Damage(DamageRecord(4, nullptr, DamageRecord::kBullet));
  ASSERT_EQ(creatureProbe->damages.size(), 1u);
  EXPECT_FLOAT_EQ(creatureProbe->damages[0], 4);

  // A target without a receiver gets the message itself.
  GameObject* target = GameObject::Create("Target");
  auto* targetProbe = target->AddComponent<MessageProbe>();
  GameObject* holder = GameObject::Create("Holder");
  // Kept inactive so that Target is in place before the forwarder wakes.
  holder->SetActive(false);
  DamageForwarder* aimed = HitBox(holder, "AimedBox");
  aimed->Target = target;
  holder->SetActive(true);
  aimed->Damage(2.5f);
  ASSERT_EQ(targetProbe->damages.size(), 1u);
  EXPECT_FLOAT_EQ(targetProbe->damages[0], 2.5f);

  // A root hit box without anyone to tell: nothing, and nothing logged.
  auto* lone = Box("Lone", {5, 0, 0}, {1, 1, 1})->AddComponent<DamageForwarder>();
  lone->Damage(1);
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(DamageForwarderTest, AForwarderWithoutAColliderSwitchesItselfOffWithAnError) {
  // Created without Box, so there is no collider; waking logs one error that names both the object
  // and the component.
  auto* forwarder = GameObject::Create("Bare")->AddComponent<DamageForwarder>();
  EXPECT_FALSE(forwarder->enabled());
  EXPECT_EQ(log.ErrorCount(), 1);
  EXPECT_TRUE(log.Contains("Bare (DamageForwarder)"));
}

}  // namespace damage_forwarder_test
