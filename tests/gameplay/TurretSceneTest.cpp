// A turret as a level designer places it: in a scene beside a first-person player with the hit
// feedback and crosshair overlays, and as a prefab copied into a level.

#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/gui/GUIRecord.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "framework/FirstPersonEventHub.h"
#include "gameplay/GameplayScene.h"
#include "gameplay/damage/FirstPersonDamageReceiver.h"
#include "gameplay/world/BreakdownSequence.h"
#include "gameplay/world/CrosshairOverlay.h"
#include "gameplay/world/DamageIndicatorOverlay.h"
#include "gameplay/world/SweepingTurret.h"
#include "support/EngineTest.h"
#include "support/ScopedAssetsFolder.h"

namespace turret_scene_test {

using engine::Application;
using engine::GameObject;
using engine::Vector3;
using gameplay_test::DataDir;

class TurretSceneTest : public lantern_test::EngineTest {
 protected:
  lantern_test::ScopedAssetsFolder assets_{DataDir()};
};

int DrawnCount(const engine::Texture* image) {
  int count = 0;
  for (const engine::GUICall* call : engine::GUIRecord::LastPass().OfKind(engine::GUICallKind::DrawTexture))
    if (call->content.image.get() == image) ++count;
  return count;
}

TEST_F(TurretSceneTest, TheTurretFindsThePlayerShootsHimAndHisOverlaysShowTheHits) {
  engine::SceneManager::SetBuildList({DataDir() / "scenes/turret.json"});
  ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate(0));
  EXPECT_EQ(log.Count(engine::LogType::Warning) + log.ErrorCount(), 0);

  GameObject* player = GameObject::Find("Player");
  GameObject* turretObject = GameObject::Find("Turret");
  ASSERT_TRUE(player && turretObject);
  auto* turret = turretObject->GetComponent<gameplay::SweepingTurret>();
  auto* receiver = player->GetComponent<gameplay::FirstPersonDamageReceiver>();
  auto* indicator = player->GetComponent<gameplay::DamageIndicatorOverlay>();
  auto* crosshair = GameObject::Find("HUD")->GetComponent<gameplay::CrosshairOverlay>();
  ASSERT_TRUE(turret && receiver && indicator && crosshair);
  ASSERT_TRUE(indicator->FlashImage && indicator->ArrowImage && indicator->DeathImage && crosshair->CrosshairImage);
  EXPECT_TRUE(turret->Sweep && turret->Sweep->enabled());
  const float fullHealth = receiver->RemainingHealth;

  Application::StepSeconds(1);
  EXPECT_EQ(DrawnCount(crosshair->CrosshairImage.get()), 1);
  EXPECT_EQ(DrawnCount(indicator->FlashImage.get()), 0);
  // The HUD comes before the player in the file and still answers his hub.
  auto* hub = player->GetComponent<framework::FirstPersonEventHub>();
  EXPECT_EQ(hub->Crosshair->Get().AsObject(), crosshair->CrosshairImage.get());
  hub->Zoom->SetRunning(true);
  Application::Step();
  EXPECT_EQ(DrawnCount(crosshair->CrosshairImage.get()), 0);
  hub->Zoom->SetRunning(false);

  // So does the generator, which breaks down on the player's extra action.
  auto* breakdown = GameObject::Find("Generator")->GetComponent<gameplay::BreakdownSequence>();
  ASSERT_NE(breakdown, nullptr);
  EXPECT_FLOAT_EQ(breakdown->PulseRestMax, 4);
  hub->ExtraAction->Send();
  EXPECT_TRUE(breakdown->BrokenDown);
  EXPECT_TRUE(hub->Quake->IsRunning());
  EXPECT_EQ(player->GetComponent<engine::AudioSource>()->oneShotHistory().size(), 1u);
  EXPECT_NEAR(GameObject::Find("Breakdown Lamp")->transform()->position().y, 3 - 0.02f, 1e-6f);

  // The first scan at two seconds takes the player; the turret turns to him and fires.
  Application::StepSeconds(2.9f);
  EXPECT_EQ(turret->Target.get(), player->transform());
  EXPECT_LT(receiver->RemainingHealth, fullHealth);
  ASSERT_FALSE(indicator->HitEntries.empty());
  EXPECT_EQ(indicator->HitEntries[0].Source.get(), turretObject->transform());
  EXPECT_EQ(DrawnCount(indicator->FlashImage.get()), 1);
  EXPECT_EQ(DrawnCount(indicator->ArrowImage.get()), 1);
  // The stand keeps its tilt under the turned turret.
  const Vector3 stand = GameObject::Find("Turret/Stand")->transform()->eulerAngles();
  EXPECT_NEAR(stand.x, 10, 0.01f);
  EXPECT_NEAR(engine::Mathf::DeltaAngle(stand.y, turretObject->transform()->eulerAngles().y), 0, 1);
  // Three seconds after its breakdown the generator is sent Die, and its receiver takes it away.
  Application::StepSeconds(0.5f);
  EXPECT_EQ(GameObject::Find("Generator"), nullptr);
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(TurretSceneTest, ThePrefabCopiesIntoALevelAsASweepingTurretWithItsOwnStand) {
  auto* prefab = engine::Resources::Load<GameObject>("world/Turret");
  ASSERT_NE(prefab, nullptr);
  auto* copy = static_cast<GameObject*>(
      engine::Object::Instantiate(prefab, Vector3(3, 1, 0), engine::Quaternion::Euler(0, 45, 0)));
  auto* turret = copy->GetComponent<gameplay::SweepingTurret>();
  ASSERT_NE(turret, nullptr);
  EXPECT_EQ(turret->DetectRadius, 12);
  ASSERT_TRUE(turret->Emitter() && turret->Emitter()->ProjectileTemplate);
  ASSERT_TRUE(turret->LevelPart);
  EXPECT_EQ(turret->LevelPart->transform()->parent(), copy->transform());
  ASSERT_TRUE(turret->Sweep);
  EXPECT_EQ(turret->Sweep->amplitude.y, 60);
  Application::StepSeconds(1);
  EXPECT_NEAR(turret->LevelPart->transform()->eulerAngles().x, 10, 0.01f);
  EXPECT_EQ(log.Count(engine::LogType::Warning) + log.ErrorCount(), 0);
}

}  // namespace turret_scene_test
