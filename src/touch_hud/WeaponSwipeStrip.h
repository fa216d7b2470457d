#pragma once
// The touch control for choosing weapons: a strip of icons of the weapons the player owns, in
// the order of the weapon names, with the current weapon's icon kept at a rest position. A drag
// along the strip drags the icons; far enough (or, when set, on release) it asks the hub for the
// next or previous weapon. A quick tap holsters the weapon, or wields the last one asked for
// again. When the hub reports a new weapon, the strip glides to centre its icon.

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "gameplay/items/ItemIdentity.h"
#include "gameplay/items/ItemInventory.h"
#include "player/FirstPersonCamera.h"
#include "touch_hud/UiControl.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace touch_hud {

struct WeaponIcon {
  std::string weaponName;
  int slot = 0;
  engine::Ref<engine::Transform> icon;
};

class WeaponSwipeStrip : public UiControl {
  LANTERN_OBJECT(WeaponSwipeStrip, UiControl)

  static constexpr float kGlideTime = 0.5f;
  static constexpr float kGlideRate = 20;
  static constexpr const char* kNoIconErrorFormat = "{}: no current weapon icon to drag; the strip stays where it is";

  engine::Ref<engine::Transform> iconContainer;
  bool swipeOnRelease = false;
  float swipeThreshold = 100;
  float iconSpacing = 135;
  float dragFactorY = 13;
  float iconStepY = 11;
  float tapTime = 0.15f;

  void Awake() override;
  void Start() override;
  // The base's hold step, then the glide.
  void Update() override;
  void OnTouchBegan(const UiTouch& touch) override;
  void OnTouchEndedOrCanceled(const UiTouch& touch) override;

  virtual void Layout();
  virtual void HideAllIcons();
  virtual void OnWeaponChanged();
  virtual void OnTouchMoved(const UiTouch& touch);
  virtual void Recenter();
  virtual void Swipe(const UiTouch& touch);
  virtual void Glide();

  // Hub handlers: the new weapon is known once the switch stops; death hides every icon.
  void OnStop_SetWeapon() { OnWeaponChanged(); }
  void OnStart_Dead() { HideAllIcons(); }

  const std::map<std::string, std::shared_ptr<WeaponIcon>>& OwnedIcons() const { return ownedIcons; }
  const WeaponIcon* CurrentIcon() const { return currentIcon.get(); }
  engine::Vector3 ContainerTarget() const { return containerTarget; }
  const std::vector<engine::Ref<gameplay::ItemIdentity>>& Weapons() const { return weapons; }

 protected:
  engine::Vector3 CentringOffset() const;
  engine::Vector3 WorldPoint(const UiTouch& touch) const;
  bool Owns(gameplay::ItemIdentity* weapon);
  int CurrentWeaponIndex() const;

  engine::Vector3 restPosition;
  engine::Vector3 containerTarget;
  engine::Ref<gameplay::ItemInventory> inventory;
  engine::Vector3 touchStart;
  float glideUntil = 0;
  std::map<std::string, std::shared_ptr<WeaponIcon>> allIcons;
  std::map<std::string, std::shared_ptr<WeaponIcon>> ownedIcons;
  std::shared_ptr<WeaponIcon> currentIcon;
  float tapDeadline = 0;
  int lastWeaponIndex = 0;
  std::vector<engine::Ref<gameplay::ItemIdentity>> weapons;
  engine::Ref<player::FirstPersonCamera> firstPersonCamera;
};

}  // namespace touch_hud
