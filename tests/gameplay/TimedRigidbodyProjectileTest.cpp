/*
 * Follows one thrown projectile from activation to explosion. The grenade gets a single push along
 * its forward direction, and after about three seconds it dies and its receiver's death prefab, a
 * blast of radius 5, hits a crate ahead. The thrower, handed over through SetSource, must appear
 * as originator both on the projectile and in the crate's damage record.
 */
#include "gameplay/weapons/TimedRigidbodyProjectile.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "gameplay/GameplayScene.h"
#include "gameplay/damage/DamageReceiver.h"
#include "gameplay/world/AreaBlast.h"
#include "support/EngineTest.h"

namespace timed_projectile_test {

using engine::Application;
using engine::GameObject;
using gameplay::TimedRigidbodyProjectile;

class TimedRigidbodyProjectileTest : public lantern_test::EngineTest {};

TEST_F(TimedRigidbodyProjectileTest, ItFliesAndAfterItsDelayExplodesCreditedToTheThrower) {
  GameObject* blast = GameObject::CreateAsset("Blast");
  blast->AddComponent<gameplay::AreaBlast>()->BlastRadius = 5;
  GameObject* thrower = GameObject::Create("Thrower");

  GameObject* grenade = gameplay_test::Ball("Grenade", {0, 0, 0}, 0.1f);
  grenade->SetActive(false);
  engine::Rigidbody* body = gameplay_test::Floating(grenade);
  auto* receiver = grenade->AddComponent<gameplay::DamageReceiver>();
  receiver->DeathPrefabs = {blast};
  auto* projectile = grenade->AddComponent<TimedRigidbodyProjectile>();
  // The grenade destroys itself during the test, so its existence is checked through a Ref, which
  // turns false, and not through the raw pointer.
  const engine::Ref<GameObject> alive(grenade);
  grenade->SetActive(true);
  grenade->SendMessage("SetSource", thrower->transform());

  auto* crate = gameplay_test::Box("Crate", {0, 0, 32}, {1, 1, 1})->AddComponent<gameplay_test::RecordingReceiver>();
  crate->FullHealth = crate->RemainingHealth = 100;

  Application::StepSeconds(0.1f);
  EXPECT_NEAR(body->velocity().z, 10.0f, 1e-3f) << "one impulse along its forward";
  EXPECT_EQ(projectile->Originator(), thrower->transform());
  Application::StepSeconds(2.8f);
  EXPECT_TRUE(alive);
  EXPECT_TRUE(crate->records.empty());
  // At 10 units a second the grenade is near z = 30 when it goes off at about 3 s, short of the
  // crate's front face at 31.5 but with the crate well inside the blast radius.
  Application::StepSeconds(0.2f);  // 3.1 s: it has flown about 31 units, beside the crate
  EXPECT_FALSE(alive);
  ASSERT_EQ(crate->records.size(), 1u);
  EXPECT_EQ(crate->records[0].Originator.get(), thrower->transform());
}

}  // namespace timed_projectile_test
