// A firearm as a level designer sets it up: the rifle prefab read from its file, whose emitter
// fires the bullet, shell and flash prefabs it names.

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Resources.h"
#include "framework/DecalList.h"
#include "gameplay/GameplayScene.h"
#include "gameplay/damage/DamageReceiver.h"
#include "gameplay/weapons/FireFlash.h"
#include "gameplay/weapons/ProjectileEmitter.h"
#include "gameplay/weapons/RaycastBullet.h"
#include "gameplay/weapons/ShellCasing.h"
#include "support/EngineTest.h"
#include "support/ScopedAssetsFolder.h"

namespace rifle_prefab_test {

using engine::Application;
using engine::GameObject;
using gameplay::ProjectileEmitter;

// Loads real prefab files, so it also checks that the names in them lead to usable projectile,
// shell and flash templates.
class RiflePrefabTest : public lantern_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Makes one frame equal one fixed step, so a single Step both fires the bullet and moves the
    // shell.
    Application::SetFrameDelta(engine::Time::fixedDeltaTime());
  }
  // A member, so the folder is in place before SetUp runs and stays until the fixture is
  // destroyed.
  lantern_test::ScopedAssetsFolder assets_{gameplay_test::DataDir()};
};

TEST_F(RiflePrefabTest, AShotLeavesAHoleInTheTargetEjectsAShellAndShowsTheFlash) {
  GameObject* target = gameplay_test::Box("Target", {0, 0, 10}, {4, 4, 1});
  auto* receiver = target->AddComponent<gameplay::DamageReceiver>();
  receiver->FullHealth = receiver->RemainingHealth = 10;
  // The top of the floor is at -1.5 + 0.5 = -1, below the line of fire along y = 0.
  gameplay_test::Box("Floor", {0, -1.5f, 0}, {20, 1, 20});

  auto* prefab = engine::Resources::Load<GameObject>("weapons/Rifle");
  ASSERT_NE(prefab, nullptr);
  GameObject* shooter = GameObject::Create("Shooter");
  auto* rifle = engine::Object::Instantiate(prefab);
  // Done before the first frame and the shot: the emitter names the root of its hierarchy as the
  // source, and a bullet without a source hurts no receiver.
  rifle->transform()->SetParent(shooter->transform());
  auto* emitter = rifle->GetComponent<ProjectileEmitter>();
  ASSERT_NE(emitter, nullptr);
  // A template missing from the prefab file stops the test here, before a shot tries to use it.
  ASSERT_TRUE(emitter->ProjectileTemplate && emitter->ShellTemplate && emitter->FireFlashTemplate);
  // Lets the new rifle start up, after which the muzzle point has been found.
  Application::Step();
  EXPECT_EQ(log.ErrorCount(), 0);
  ASSERT_NE(emitter->FlashPoint(), nullptr) << "the muzzle point of the model";

  ASSERT_TRUE(emitter->FireIfReady());
  // The shot has only created the bullet and pushed the shell. This frame casts the bullet's ray
  // and turns the push into velocity.
  Application::Step();
  // The prefab's bullet takes 2 from the receiver, 10 - 2 = 8, where a bullet with default
  // settings takes 1.
  EXPECT_EQ(receiver->RemainingHealth, 8.0f) << "credited to the shooter, who is not the target";
  ASSERT_EQ(framework::DecalList::Decals().size(), 1u);
  EXPECT_EQ(framework::DecalList::Decals()[0]->transform()->parent(), target->transform());

  ASSERT_NE(emitter->LastShellBody(), nullptr);
  EXPECT_NE(emitter->LastShellBody()->GetComponent<gameplay::ShellCasing>(), nullptr);
  EXPECT_GT(emitter->LastShellBody()->velocity().magnitude(), 0.0f);

  auto* flash = emitter->FireFlashObject()->GetComponent<gameplay::FireFlash>();
  // One frame after the shot the flash may have begun to fade but must still be visible.
  EXPECT_GT(flash->Alpha(), 0.0f);
  EXPECT_TRUE(flash->GetComponent<engine::Renderer>()->enabled());
}

}  // namespace rifle_prefab_test
