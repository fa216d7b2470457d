// The weapon swipe strip: the order of the owned weapons' icons, taps that holster and wield
// again, and drags that glide back or swipe to the next or previous weapon.

#include "touch_hud/WeaponSwipeStrip.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/scene/ScriptableObject.h"
#include "gameplay/items/ItemDefinition.h"
#include "gameplay/items/ItemIdentity.h"
#include "gameplay/items/ItemInventory.h"
#include "player/FirstPersonCamera.h"
#include "touch_hud/HudRig.h"
#include "touch_hud/TouchRig.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace weapon_swipe_strip_test {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using touch_hud::WeaponSwipeStrip;

constexpr float kStripY = -0.7f;
// Frames a finger rests before it moves: long enough that its release is no tap.
constexpr int kSlow = 12;
constexpr int kQuick = 0;

class StripTest : public touch_rig::TouchTest {
 protected:
  void SetUp() override {
    TouchTest::SetUp();
    probe = hub->gameObject()->AddComponent<hud_rig::PlayerProbe>();
    inventory = hub->gameObject()->AddComponent<gameplay::ItemInventory>();
    // The player's eye stands apart from the UI boxes.
    auto* eye = GameObject::Create("Eye");
    eye->SetActive(false);
    eye->transform()->SetParent(hub->transform(), false);
    eye->AddComponent<engine::Camera>();
    eye->AddComponent<player::FirstPersonCamera>()->SetEnabled(false);
    eye->SetActive(true);
    eye->transform()->SetPosition(Vector3(100, 0, 0));
    // Weapons in mixed case; the pistol is not owned yet.
    for (const char* name : {"rifle", "Axe", "pistol"}) {
      auto* kind = engine::ScriptableObject::CreateInstance<gameplay::ItemDefinition>();
      kind->SetName(name);
      kinds[name] = kind;
      auto* weapon = GameObject::Create(name);
      weapon->transform()->SetParent(eye->transform(), false);
      weapon->AddComponent<gameplay::ItemIdentity>()->Definition = kind;
      if (std::string(name) != "pistol") inventory->TryAddItem(kind, 0);
    }
    strip = Control<WeaponSwipeStrip>("Strip", Vector2(0, kStripY), Vector2(2.4f, 0.4f));
    // Scaled down to the UI camera's world units (the screen spans x ±4/3).
    strip->swipeThreshold = 0.5f;
    strip->iconSpacing = 0.2f;
    strip->iconStepY = 0.1f;
    strip->dragFactorY = 0.1f;
    auto* icons = GameObject::Create("Icons");
    icons->transform()->SetParent(strip->transform(), false);
    for (const char* name : {"Axe", "pistol", "rifle"}) {
      auto* icon = GameObject::Create(name);
      icon->transform()->SetParent(icons->transform(), false);
      icon->transform()->SetLocalScale(Vector3(0.1f, 0.1f, 1));
    }
    strip->iconContainer = icons->transform();
    Activate();
  }
  // The hub reports a new current weapon, as the weapon selector does when a switch ends; then
  // the strip has time to glide.
  void Wield(const char* name, int index) {
    probe->weaponName = name;
    probe->weaponIndex = index;
    hub->SetWeapon->SetArgument(engine::Value(index));
    hub->SetWeapon->SetRunning(true);
    hub->SetWeapon->SetRunning(false);
    Step(40);
  }
  void Drag(float fromX, float toX, int rest) {
    BeginAt(0, Vector2(fromX, kStripY));
    Step(1 + rest);
    MoveTo(0, Vector2(toX, kStripY));
    Step();
    EndAt(0, Vector2(toX, kStripY));
    Step();
  }
  engine::Transform* Icon(const char* name) { return strip->iconContainer->Find(name); }
  int Asked() const { return probe->nextAsked + probe->previousAsked; }

  hud_rig::PlayerProbe* probe = nullptr;
  gameplay::ItemInventory* inventory = nullptr;
  std::map<std::string, gameplay::ItemDefinition*> kinds;
  WeaponSwipeStrip* strip = nullptr;
};

TEST_F(StripTest, OwnedWeaponsAreLaidOutIgnoringCaseAndTheCurrentIconIsCentred) {
  ASSERT_EQ(strip->Weapons().size(), 3u);
  EXPECT_EQ(strip->Weapons()[0]->gameObject()->name(), "Axe");
  EXPECT_EQ(strip->Weapons()[1]->gameObject()->name(), "pistol");
  EXPECT_EQ(strip->Weapons()[2]->gameObject()->name(), "rifle");
  EXPECT_FALSE(Icon("pistol")->gameObject()->activeSelf()) << "not owned";
  EXPECT_TRUE(Icon("rifle")->gameObject()->activeSelf());

  Wield("rifle", 3);
  ASSERT_EQ(strip->OwnedIcons().size(), 2u) << "laid out the first time a weapon became current";
  EXPECT_EQ(strip->CurrentIcon()->slot, 1);
  EXPECT_EQ(Icon("Axe")->localPosition(), Vector3(0, 0, 0));
  EXPECT_NEAR(Icon("rifle")->localPosition().x, 2 * 0.1f + 0.2f * 0.5f, 1e-6f);
  EXPECT_FLOAT_EQ(Icon("rifle")->localPosition().y, 0.1f);
  EXPECT_NEAR(strip->iconContainer->localPosition().x, -Icon("rifle")->localPosition().x, 1e-3f);
  EXPECT_NEAR(strip->iconContainer->localPosition().y, -0.1f, 1e-3f);

  // Picked up later: shown, and the strip laid out again, the first time it becomes current.
  inventory->TryAddItem(kinds["pistol"], 0);
  Wield("pistol", 2);
  ASSERT_EQ(strip->OwnedIcons().size(), 3u);
  EXPECT_TRUE(Icon("pistol")->gameObject()->activeSelf());
  EXPECT_EQ(strip->CurrentIcon()->weaponName, "pistol");
  EXPECT_EQ(strip->CurrentIcon()->slot, 1);
  EXPECT_EQ(strip->OwnedIcons().at("rifle")->slot, 2);
  EXPECT_NEAR(Icon("rifle")->localPosition().x, 2 * (2 * 0.1f + 0.1f), 1e-6f);
  EXPECT_NEAR(strip->iconContainer->localPosition().x, -Icon("pistol")->localPosition().x, 1e-3f);
}

TEST_F(StripTest, ATapHolstersTheWeaponAndAnotherWieldsTheLastOneAgain) {
  Wield("rifle", 3);
  Tap(0, Vector2(0, kStripY));
  ASSERT_TRUE(hub->SetWeapon->IsRunning());
  EXPECT_EQ(hub->SetWeapon->Argument().As<int>(), 0);
  hub->SetWeapon->SetRunning(false);
  probe->weaponIndex = 0;
  Step(20);
  Tap(0, Vector2(0, kStripY));
  ASSERT_TRUE(hub->SetWeapon->IsRunning());
  EXPECT_EQ(hub->SetWeapon->Argument().As<int>(), 3);
  hub->SetWeapon->SetRunning(false);
  probe->weaponIndex = 3;
  Step(20);

  Drag(0, 0.01f, kSlow);
  EXPECT_FALSE(hub->SetWeapon->IsRunning()) << "held past the tap time";
}

TEST_F(StripTest, DragsGlideBackOrSwipeAndSwipesPastTheEndsOnlyRecentre) {
  Wield("Axe", 1);
  Wield("rifle", 3);
  const Vector3 centred = strip->ContainerTarget();

  Drag(0, 0.05f, kSlow);
  EXPECT_EQ(strip->ContainerTarget(), centred);
  Step(40);
  EXPECT_NEAR(Vector3::Distance(strip->iconContainer->localPosition(), centred), 0, 1e-3f) << "glided back";
  EXPECT_EQ(Asked(), 0);

  Drag(0.8f, -0.8f, kSlow);  // left on the last icon
  EXPECT_EQ(Asked(), 0);
  EXPECT_EQ(strip->ContainerTarget(), centred);

  // Right, quickly: the previous weapon, and the swipe freed the finger, so the rest of the touch
  // neither drags again nor counts as a tap.
  BeginAt(0, Vector2(-0.8f, kStripY));
  Step();
  MoveTo(0, Vector2(0.8f, kStripY));
  Step();
  EXPECT_EQ(probe->previousAsked, 1);
  EXPECT_EQ(strip->FingerId(), -1);
  const Vector3 afterSwipe = strip->ContainerTarget();
  MoveTo(0, Vector2(-0.2f, kStripY));
  Step();
  EndAt(0, Vector2(-0.2f, kStripY));
  Step();
  EXPECT_EQ(strip->ContainerTarget(), afterSwipe);
  EXPECT_EQ(Asked(), 1);
  EXPECT_FALSE(hub->SetWeapon->IsRunning());

  Wield("Axe", 1);
  Drag(-0.8f, 0.8f, kSlow);  // right on the first icon
  EXPECT_EQ(Asked(), 1);
  Drag(0.8f, -0.8f, kSlow);  // left: the next weapon
  EXPECT_EQ(probe->nextAsked, 1);

  probe->weaponIndex = 0;
  const Vector3 before = strip->ContainerTarget();
  Drag(0.8f, -0.8f, kSlow);
  EXPECT_EQ(strip->ContainerTarget(), before) << "no weapon: dragging does nothing";
  EXPECT_EQ(Asked(), 2);
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(StripTest, OnReleaseAShortDragSwipesFromTheReleasePoint) {
  strip->swipeOnRelease = true;
  Wield("rifle", 3);
  Wield("Axe", 1);
  Drag(0.05f, 0, kSlow);
  EXPECT_EQ(probe->nextAsked, 1);
  Drag(0, 0.05f, kSlow);
  EXPECT_EQ(probe->previousAsked, 0) << "the first icon only recentres";
}

TEST_F(StripTest, DeathHidesEveryIconAndADragWithoutOneIsAnError) {
  Wield("rifle", 3);
  hub->Dead->SetRunning(true);
  Step();
  EXPECT_EQ(strip->CurrentIcon(), nullptr);
  EXPECT_TRUE(strip->OwnedIcons().empty());
  EXPECT_FALSE(Icon("Axe")->gameObject()->activeSelf());
  EXPECT_FALSE(Icon("rifle")->gameObject()->activeSelf());
  Wield("rifle", 3);
  EXPECT_EQ(strip->CurrentIcon(), nullptr) << "ignored while dead";

  const Vector3 before = strip->ContainerTarget();
  Drag(0, 0.05f, kSlow);
  EXPECT_EQ(strip->ContainerTarget(), before);
  EXPECT_EQ(log.Count(engine::LogType::Error), 1);
  EXPECT_TRUE(log.Contains("Strip (WeaponSwipeStrip)"));

  hub->Dead->SetRunning(false);
  Wield("rifle", 3);
  ASSERT_NE(strip->CurrentIcon(), nullptr);
  EXPECT_TRUE(Icon("rifle")->gameObject()->activeSelf());
  EXPECT_FALSE(Icon("Axe")->gameObject()->activeSelf()) << "shown again once current";
}

}  // namespace weapon_swipe_strip_test
