// The weapons as a level designer sets them up: a player prefab read from its file, with the
// first-person camera, the weapon camera and two first-person weapons under it.

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/scene/Resources.h"
#include "framework/FirstPersonEventHub.h"
#include "framework/LayerUtility.h"
#include "gameplay/WeaponRig.h"
#include "gameplay/weapons/FirstPersonWeapon.h"
#include "gameplay/weapons/WeaponSelectorVariant.h"
#include "support/EngineTest.h"
#include "support/ScopedAssetsFolder.h"

#include <filesystem>
#include <string>

namespace armed_player_prefab_test {

using engine::Application;
using engine::GameObject;
using engine::Time;
using engine::Vector3;
using gameplay::FirstPersonWeapon;
using gameplay::WeaponSelectorVariant;

std::filesystem::path DataDir() { return lantern_test::TestsDir() / "gameplay/data"; }

// Puts a floor into the scene and points asset loading at the test data, so that the test can
// instantiate the player prefab and drive it through its hub alone.
class ArmedPlayerPrefabTest : public lantern_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Application::SetFrameDelta(Time::fixedDeltaTime());
    weapon_test_rig::Floor(100);
  }

  // As a member it is in place before SetUp runs and stays until the fixture is destroyed, so
  // Resources::Load looks in the data folder throughout the test.
  lantern_test::ScopedAssetsFolder assets_{DataDir()};
};

TEST_F(ArmedPlayerPrefabTest, ThePlayerWieldsItsStartWeaponSwitchesAndZoomsTheWeaponCamera) {
  auto* prefab = engine::Resources::Load<GameObject>("ArmedPlayer");
  ASSERT_NE(prefab, nullptr);
  GameObject* player = engine::Object::Instantiate(prefab);
  auto* selector = player->GetComponent<WeaponSelectorVariant>();
  auto* hub = player->GetComponent<framework::FirstPersonEventHub>();
  ASSERT_NE(selector, nullptr);
  ASSERT_NE(hub, nullptr);
  engine::Transform* camera = player->transform()->Find("Camera");
  auto* overlay = camera->Find("WeaponCamera")->GetComponent<engine::Camera>();

  // One group, the camera's, in name order whatever the case.
  ASSERT_EQ(selector->WeaponLists().size(), 1u);
  ASSERT_EQ(selector->Weapons().size(), 2u);
  // Plain byte order would put Pistol first, since 'P' is 0x50 and 'k' is 0x6B; with case ignored,
  // k comes before p.
  auto* knife = dynamic_cast<FirstPersonWeapon*>(selector->Weapons()[0].get());
  auto* pistol = dynamic_cast<FirstPersonWeapon*>(selector->Weapons()[1].get());
  ASSERT_NE(knife, nullptr);
  ASSERT_NE(pistol, nullptr);
  EXPECT_EQ(knife->gameObject()->name(), "knife");
  EXPECT_EQ(pistol->gameObject()->name(), "Pistol");

  Application::StepSeconds(0.6f);  // past the start weapon's switch and the pause after it
  // The index counts from 1: index 1 is Weapons()[0], the knife, and the 2 given to SetWeapon
  // below selects Weapons()[1], the pistol.
  EXPECT_EQ(selector->CurrentWeaponIndex(), 1);
  EXPECT_EQ(hub->CurrentWeaponType->Get(), 2);
  EXPECT_EQ(hub->CurrentWeaponGrip->Get(), 2);
  ASSERT_NE(knife->Pivot(), nullptr);
  EXPECT_EQ(knife->Pivot()->transform()->parent(), camera);
  EXPECT_TRUE(knife->Pivot()->activeInHierarchy());
  EXPECT_FALSE(pistol->Pivot()->activeSelf()) << "put away from the first frame";
  EXPECT_EQ(knife->gameObject()->layer(), framework::LayerUtility::kOverlayCameraLayer);
  EXPECT_EQ(knife->WeaponCamera.get(), overlay->gameObject());
  // The overlay camera's field of view follows the weapon in hand: 45 with the knife, 30 with the
  // pistol and 20 with the pistol zoomed.
  EXPECT_FLOAT_EQ(overlay->fieldOfView(), 45);
  EXPECT_FLOAT_EQ(overlay->farClipPlane(), 10);
  // The knife worn on the body is hidden while the same knife is in hand.
  EXPECT_FALSE(player->transform()->Find("Body/KnifeOnBelt")->gameObject()->activeSelf());

  ASSERT_TRUE(hub->SetWeapon->TryBeginWithArgument(2));
  Application::StepSeconds(1);
  EXPECT_EQ(hub->CurrentWeaponName->Get(), "Pistol");
  EXPECT_TRUE(hub->CurrentWeaponWielded->Get());
  EXPECT_FALSE(knife->Pivot()->activeSelf());
  EXPECT_TRUE(pistol->Pivot()->activeInHierarchy());
  EXPECT_FLOAT_EQ(overlay->fieldOfView(), 30);
  // The position is local to the pivot's parent. Zooming below raises it from -0.25 to -0.1 and
  // draws it in from 0.35 to 0.25; the tolerance of 0.01 leaves room for what remains of the
  // easing.
  const Vector3 held = pistol->Pivot()->transform()->localPosition();
  EXPECT_NEAR(held.y, -0.25f, 0.01f);
  EXPECT_NEAR(held.z, 0.35f, 0.01f);

  // The hub's zoom switches the pistol's zoom state: a narrower view, the weapon held closer.
  ASSERT_TRUE(hub->Zoom->TryBegin());
  Application::StepSeconds(1);
  EXPECT_NEAR(overlay->fieldOfView(), 20, 0.01f);
  const Vector3 sighted = pistol->Pivot()->transform()->localPosition();
  EXPECT_NEAR(sighted.y, -0.1f, 0.01f);
  EXPECT_NEAR(sighted.z, 0.25f, 0.01f);
  EXPECT_EQ(log.ErrorCount(), 0);
  // Warnings count too, so a prefab that loads with complaints fails the test even if its weapons
  // behave.
  EXPECT_EQ(log.Count(engine::LogType::Warning), 0);
}

}  // namespace armed_player_prefab_test
