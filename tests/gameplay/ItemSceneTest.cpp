// Items as a level designer sets them up: the kinds are asset files, and a scene's pickup and the
// player's weapon name the same holder kind, so the pickup's item is the weapon's.

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneLoader.h"
#include "framework/FirstPersonEventHub.h"
#include "gameplay/items/InventoryPickup.h"
#include "gameplay/items/ItemIdentity.h"
#include "gameplay/items/PlayerItemInventory.h"
#include "gameplay/weapons/WeaponSelector.h"
#include "support/EngineTest.h"
#include "support/ScopedAssetsFolder.h"

#include <filesystem>
#include <vector>

namespace item_scene_test {

using engine::Application;
using engine::GameObject;
using engine::Resources;
using engine::Time;
using gameplay::UnitDefinition;
using gameplay::UnitHolderDefinition;

// Root for both the scene file and the assets folder used below.
std::filesystem::path DataDir() { return lantern_test::TestsDir() / "gameplay/data"; }

class ItemSceneTest : public lantern_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Application::SetFrameDelta(Time::fixedDeltaTime());
  }

  // As a member it is made before SetUp runs and lasts until the fixture is destroyed, so assets
  // resolve during the whole test.
  lantern_test::ScopedAssetsFolder assets_{DataDir()};
};

// Follows the pistol from files to the player's hands: scene references first, then the walk and
// the taking, then the weapon values shown by the event hub.
TEST_F(ItemSceneTest, APickupAndAWeaponNamingOneKindShareItAndThePickupArmsThePlayer) {
  ASSERT_TRUE(engine::SceneLoader::Load(DataDir() / "scenes/armory.json"));
  GameObject* player = GameObject::Find("Player");
  ASSERT_NE(player, nullptr);
  auto* pickup = GameObject::Find("PistolPickup")->GetComponent<gameplay::InventoryPickup>();
  auto* identity = player->transform()->Find("Pistol")->GetComponent<gameplay::ItemIdentity>();
  ASSERT_NE(pickup, nullptr);
  ASSERT_NE(identity, nullptr);

  // Loading by path must return the same objects that the scene refers to. The pointer comparisons
  // below rest on this, as equal copies would fail them.
  auto* pistol = Resources::Load<UnitHolderDefinition>("items/pistol");
  auto* bullet = Resources::Load<UnitDefinition>("items/bullet");
  ASSERT_NE(pistol, nullptr);
  ASSERT_NE(bullet, nullptr);
  EXPECT_EQ(pickup->Definition(), pistol);
  EXPECT_EQ(identity->Definition.get(), pistol);
  EXPECT_EQ(pistol->UnitKind.get(), bullet);
  EXPECT_EQ(pistol->Capacity, 8);
  EXPECT_EQ(pistol->FullName(), "Pistol P8");
  EXPECT_EQ(bullet->name(), "bullet") << "named after its file";

  auto* controller = player->GetComponent<engine::CharacterController>();
  // Walks 3 m along x in steps of 0.1 m, one frame each, which has to bring the player into the
  // pickup.
  for (int i = 0; i < 30; ++i) {
    controller->Move({0.1f, -0.01f, 0});
    Application::Step();
  }
  ASSERT_TRUE(pickup->Taken);
  auto* inventory = player->GetComponent<gameplay::PlayerItemInventory>();
  EXPECT_EQ(inventory->CountItems(pistol), 1);
  // Gives the selector time to react to the new item before its index is read.
  Application::StepSeconds(0.5f);
  EXPECT_EQ(player->GetComponent<gameplay::WeaponSelector>()->CurrentWeaponIndex(), 1) << "the first arrival wields";
  auto* hub = player->GetComponent<framework::FirstPersonEventHub>();
  // The weapon shows the 5 units it arrived with, fewer than the 8 its kind can hold.
  EXPECT_EQ(hub->CurrentWeaponAmmoCount->Get(), 5);
  EXPECT_EQ(hub->CurrentWeaponMaxAmmoCount->Get(), 8);
  EXPECT_EQ(hub->CurrentWeaponClipType->Get(), "9mm");
  // Spends one unit, and the hub's count drops from 5 to 4 without another frame.
  EXPECT_TRUE(hub->DepleteAmmo->Try());
  EXPECT_EQ(hub->CurrentWeaponAmmoCount->Get(), 4);
  EXPECT_EQ(log.ErrorCount(), 0);
}

}  // namespace item_scene_test
