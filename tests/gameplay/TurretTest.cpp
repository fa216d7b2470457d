#include "gameplay/world/AutoTurret.h"
#include "gameplay/world/SweepingTurret.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "gameplay/GameplayScene.h"
#include "support/EngineTest.h"

#include <cmath>
#include <functional>
#include <vector>

namespace turret_test {

using engine::Application;
using engine::GameObject;
using engine::Time;
using engine::Vector3;

// Writes down the game time of every shot the turret asks for and is granted.
class ShotLog : public gameplay::ProjectileEmitter {
  LANTERN_OBJECT(ShotLog, gameplay::ProjectileEmitter)
  std::vector<float> shots;
  void Fire() override { shots.push_back(Time::time()), ProjectileEmitter::Fire(); }
};
LANTERN_REGISTER(ShotLog) {}

// A player's trigger capsule, two units tall, standing at the position.
engine::Collider* PlayerCapsule(const Vector3& feet) {
  auto* player = GameObject::Create("Player");
  player->SetLayer(gameplay::AutoTurret::kTargetLayer);
  player->transform()->SetPosition(feet);
  auto* capsule = player->AddComponent<engine::CapsuleCollider>();
  capsule->SetHeight(2);
  capsule->SetRadius(0.4f);
  capsule->SetCenter(Vector3(0, 1, 0));
  capsule->SetIsTrigger(true);
  return capsule;
}

// Set up asleep, so that `before` can give settings that the wake reads.
template <typename T = gameplay::AutoTurret>
T* Turret(const Vector3& position = Vector3(0, 1, 0), const std::function<void(T*)>& before = {}) {
  auto* object = GameObject::Create("Turret");
  object->SetActive(false);
  object->transform()->SetPosition(position);
  object->AddComponent<ShotLog>();
  T* turret = object->AddComponent<T>();
  if (before) before(turret);
  object->SetActive(true);
  return turret;
}

float Yaw(const engine::Transform* t) { return engine::Mathf::DeltaAngle(0, t->eulerAngles().y); }

class TurretTest : public lantern_test::EngineTest {};

TEST_F(TurretTest, ChoosesOnlyAPlayerInRangeWhoseLineOfSightIsClearOrBlockedByHimself) {
  struct Case {
    const char* what;
    Vector3 feet;
    bool wall;
    bool chosen;
    bool solidTurret = false;  // the line starts inside the turret's own collider
  };
  const Case cases[] = {
      {"in the open, his capsule ends the line", {0, 0, 6}, false, true},
      {"behind a wall", {0, 0, 6}, true, false},
      {"out of range", {0, 0, 12}, false, false},
      {"seen from a turret with a body", {0, 0, 6}, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gameplay_test::Box("Floor", Vector3(0, -0.5f, 0), Vector3(40, 1, 40));
    if (c.wall) gameplay_test::Box("Wall", Vector3(0, 1.5f, 3), Vector3(4, 3, 0.2f));
    engine::Collider* player = PlayerCapsule(c.feet);
    auto* turret = Turret();
    if (c.solidTurret) turret->gameObject()->AddComponent<engine::BoxCollider>();
    Application::StepFrames(2);
    EXPECT_EQ(turret->FindTarget(), c.chosen ? player->transform() : nullptr);
    // Scans over ten seconds never pick up a hidden player.
    if (!c.chosen) {
      Application::StepSeconds(10);
      EXPECT_FALSE(turret->Target);
    }
    GameObject::DestroyImmediate(turret->gameObject());
    GameObject::DestroyImmediate(player->gameObject());
    if (GameObject* wall = GameObject::Find("Wall")) GameObject::DestroyImmediate(wall);
    GameObject::DestroyImmediate(GameObject::Find("Floor"));
  }
}

TEST_F(TurretTest, APlayerWhoseColliderMissesTheLineIsChosenToo) {
  // A small ball at the feet: the line to a point a unit above it passes over it and hits nothing.
  GameObject* player = gameplay_test::Ball("Player", Vector3(0, 0, 6), 0.3f, gameplay::AutoTurret::kTargetLayer);
  auto* turret = Turret();
  Application::Step();
  EXPECT_EQ(turret->FindTarget(), player->transform());
}

TEST_F(TurretTest, TurnsAtFiftyDegreesASecondAndFiresOnceWithinTenDegrees) {
  PlayerCapsule(Vector3(6, 0, 0));  // 90° to the right of a turret looking along +z
  auto* turret = Turret(Vector3(0, 1, 0));
  auto* shots = turret->GetComponent<ShotLog>();
  Application::StepSeconds(1.9f);
  EXPECT_FALSE(turret->Target);
  while (!turret->Target && Time::time() < 2.1f) Application::Step();  // the first scan, at two seconds
  ASSERT_TRUE(turret->Target);
  const float engaged = Time::time();
  Application::StepSeconds(1);
  EXPECT_NEAR(Yaw(turret->transform()), 50, 1);
  EXPECT_TRUE(shots->shots.empty());
  // 80° to turn before the angle is below 10°: 1.6 s in, then at the emitter's own rate of 0.3 s.
  Application::StepSeconds(0.9f);
  ASSERT_GE(shots->shots.size(), 2u);
  EXPECT_NEAR(shots->shots[0] - engaged, 1.6f, 0.02f);
  EXPECT_NEAR(shots->shots[1] - shots->shots[0], 0.3f, 0.02f);
  EXPECT_NEAR(Yaw(turret->transform()), 90, 0.01f);
}

TEST_F(TurretTest, AttacksAPlayerInViewForOneScanIntervalAndLeavesHimAloneTheNext) {
  PlayerCapsule(Vector3(0, 0, 6));
  auto* turret = Turret();
  auto* shots = turret->GetComponent<ShotLog>();
  struct Expect {
    float until;
    bool attacking;
  };
  const Expect phases[] = {{1.9f, false}, {3.9f, true}, {5.9f, false}, {7.9f, true}, {9.9f, false}};
  for (const Expect& phase : phases) {
    Application::StepSeconds(phase.until - Time::time());
    SCOPED_TRACE(phase.until);
    EXPECT_EQ(static_cast<bool>(turret->Target), phase.attacking);
    Application::StepSeconds(0.2f);
    EXPECT_EQ(static_cast<bool>(turret->Target), !phase.attacking);
  }
  // Straight ahead, it fires at the emitter's rate throughout each attacking interval.
  EXPECT_GE(shots->shots.size(), 12u);
  for (float shot : shots->shots) {
    const float phase = engine::Mathf::Repeat(shot, 4);
    EXPECT_TRUE(phase > 2 && phase < 4.05f) << shot;
  }
}

TEST_F(TurretTest, SweepsWhileIdleStopsAtOnceOnATargetAndResumesFourSecondsAfterLosingIt) {
  engine::Collider* player = PlayerCapsule(Vector3(6, 0, 0));  // a quarter turn off its initial heading
  auto* level = GameObject::Create("Stand");
  level->transform()->SetEulerAngles(Vector3(20, 0, 0));
  auto* turret = Turret<gameplay::SweepingTurret>(Vector3(0, 1, 0), [&](gameplay::SweepingTurret* t) { t->LevelPart = level; });
  ASSERT_TRUE(turret->Sweep);
  EXPECT_TRUE(turret->Sweep->enabled());
  EXPECT_FLOAT_EQ(turret->Sweep->amplitude.y, 100);
  EXPECT_FLOAT_EQ(turret->Sweep->rate.y, 0.5f);

  Application::StepSeconds(1);
  EXPECT_GT(std::fabs(Yaw(turret->transform())), 0.5f);  // swinging
  EXPECT_NEAR(level->transform()->eulerAngles().x, 20, 0.01f);
  // The stand takes the heading before the sweep moves on in the same frame.
  EXPECT_NEAR(engine::Mathf::DeltaAngle(level->transform()->eulerAngles().y, turret->transform()->eulerAngles().y), 0,
              1);

  Application::StepSeconds(1.1f);  // the scan at two seconds takes the player
  ASSERT_TRUE(turret->Target);
  EXPECT_FALSE(turret->Sweep->enabled());
  // He runs off out of range, still to the right; the scan at four drops him, the one at six finds no one.
  player->transform()->SetPosition(Vector3(30, 0, 0));
  Application::StepSeconds(2);
  EXPECT_FALSE(turret->Target);
  const float lost = 4;
  Application::StepSeconds(lost + 3.9f - Time::time());
  EXPECT_FALSE(turret->Sweep->enabled());
  // From where it last aimed it eases back into the swing, never jumping to its initial heading.
  float previous = Yaw(turret->transform());
  EXPECT_NEAR(previous, 90, 1);
  while (!turret->Sweep->enabled() && Time::time() < lost + 4.2f) {
    Application::Step();
    EXPECT_LT(std::fabs(engine::Mathf::DeltaAngle(previous, Yaw(turret->transform()))), 10);
    previous = Yaw(turret->transform());
  }
  EXPECT_TRUE(turret->Sweep->enabled());
  for (int frame = 0; frame < 30; ++frame) {
    Application::Step();
    EXPECT_LT(std::fabs(engine::Mathf::DeltaAngle(previous, Yaw(turret->transform()))), 10) << frame;
    previous = Yaw(turret->transform());
  }
}

}  // namespace turret_test
