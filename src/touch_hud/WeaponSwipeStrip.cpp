/*
 * Shows a strip of weapon icons and turns touches on it into weapon requests to the player hub.
 * Awake collects and sorts the weapons, Start pairs them with icon children by name, and Layout
 * numbers and places the icons of owned weapons. Touches and weapon changes only set
 * containerTarget and a time limit; Glide, run from Update, does the moving. A swipe does not move
 * the strip to the next icon itself: that happens when OnWeaponChanged recentres it.
 */
#include "touch_hud/WeaponSwipeStrip.h"

#include "engine/classlib/TextOrder.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "touch_hud/TouchUiRoot.h"

#include <fmt/format.h>

#include <algorithm>

namespace touch_hud {

using engine::Vector3;

LANTERN_REGISTER(WeaponSwipeStrip) {
  LANTERN_FIELD(iconContainer);
  LANTERN_FIELD(swipeOnRelease);
  LANTERN_FIELD(swipeThreshold);
  LANTERN_FIELD(iconSpacing);
  LANTERN_FIELD(dragFactorY);
  LANTERN_FIELD(iconStepY);
  LANTERN_FIELD(tapTime);
  LANTERN_CALLABLE(OnTouchMoved);
  LANTERN_CALLABLE(OnStop_SetWeapon);
  LANTERN_CALLABLE(OnStart_Dead);
}

// Without a hub or a first-person camera no weapons are collected, so Start pairs no icons. The
// sorted order decides the slots in Layout; names that differ only in case keep the order in which
// they were found.
void WeaponSwipeStrip::Awake() {
  UiControl::Awake();
  framework::PlayerEventHub* hub = root ? root->playerHub.get() : nullptr;
  if (hub == nullptr) return;
  inventory = hub->GetComponent<gameplay::ItemInventory>();
  firstPersonCamera = hub->GetComponentInChildren<player::FirstPersonCamera>();
  if (!firstPersonCamera) return;
  for (gameplay::ItemIdentity* weapon : firstPersonCamera->GetComponentsInChildren<gameplay::ItemIdentity>())
    weapons.emplace_back(weapon);
  // Headless, the invariant culture's order without regard to case stands in for the device's.
  std::stable_sort(weapons.begin(), weapons.end(), [](const auto& a, const auto& b) {
    return engine::TextOrder::CompareIgnoringCase(a->gameObject()->name(), b->gameObject()->name()) < 0;
  });
}

// With no inventory nothing counts as owned, and Start then hides each icon it pairs.
bool WeaponSwipeStrip::Owns(gameplay::ItemIdentity* weapon) {
  return inventory && inventory->HasRecord(weapon->GetDefinition(), -1);
}

void WeaponSwipeStrip::Start() {
  started = true;
  if (iconContainer) {
    // The target starts at the rest position, so a glide before the first centring does not pull
    // the strip away.
    restPosition = containerTarget = iconContainer->localPosition();
    for (const auto& weapon : weapons) {
      if (!weapon || weapon->GetDefinition() == nullptr) continue;
      const std::string& name = weapon->gameObject()->name();
      if (name.empty()) continue;
      engine::Transform* child = nullptr;
      for (int i = 0; i < iconContainer->childCount() && child == nullptr; ++i)
        if (iconContainer->GetChild(i)->gameObject()->name() == name) child = iconContainer->GetChild(i);
      if (child == nullptr) continue;
      // The slot 0 is provisional; Layout gives the real one once the weapon is owned.
      allIcons[name] = std::make_shared<WeaponIcon>(WeaponIcon{name, 0, child});
      if (!Owns(weapon.get())) child->gameObject()->SetActive(false);
    }
  }
  UiControl::OnEnable();
}

void WeaponSwipeStrip::Update() {
  UiControl::Update();
  Glide();
}

// Owned weapons without an icon take no slot, so the numbers given here run on without gaps, as
// the end checks in Swipe need. The step in x is twice the icon's scale plus half the spacing:
// scale 0.5 and spacing 0.2 give 1.1, so equal icons stand at 0, 1.1 and 2.2.
void WeaponSwipeStrip::Layout() {
  float x = 0, y = 0;
  int slot = 0;
  for (const auto& weapon : weapons) {
    if (!weapon || weapon->GetDefinition() == nullptr || !Owns(weapon.get())) continue;
    const std::string& name = weapon->gameObject()->name();
    if (ownedIcons.count(name) == 0) {
      auto known = allIcons.find(name);
      if (known == allIcons.end()) continue;
      ownedIcons[name] = known->second;
    }
    WeaponIcon& icon = *ownedIcons[name];
    icon.slot = slot;
    const Vector3 p = icon.icon->localPosition();
    icon.icon->SetLocalPosition(Vector3(x, y, p.z));
    slot += 1;
    y += iconStepY;
    x += 2 * icon.icon->localScale().x + iconSpacing * 0.5f;
  }
}

// allIcons is kept, so OnWeaponChanged can bring the icons back from it.
void WeaponSwipeStrip::HideAllIcons() {
  currentIcon = nullptr;
  ownedIcons.clear();
  for (const auto& [name, icon] : allIcons)
    if (icon->icon) icon->icon->gameObject()->SetActive(false);
}

int WeaponSwipeStrip::CurrentWeaponIndex() const {
  framework::PlayerEventHub* hub = root ? root->playerHub.get() : nullptr;
  return hub ? hub->CurrentWeaponIndex->Get() : 0;
}

void WeaponSwipeStrip::OnWeaponChanged() {
  framework::PlayerEventHub* hub = root ? root->playerHub.get() : nullptr;
  if (hub == nullptr || hub->Dead->IsRunning()) return;
  // Index 0 is not remembered, so that a tap can return to the last weapon chosen before it.
  if (const int* index = hub->SetWeapon->Argument().TryAs<int>(); index != nullptr && *index != 0) lastWeaponIndex = *index;
  const std::string name = hub->CurrentWeaponName->Get();
  auto known = allIcons.find(name);
  if (known != allIcons.end()) {
    if (ownedIcons.count(name) == 0) {
      ownedIcons[name] = known->second;
      // Layout has to come before Recenter, which reads the icon's position.
      Layout();
    }
    currentIcon = known->second;
    currentIcon->icon->gameObject()->SetActive(true);
    Recenter();
  } else if (currentIcon && currentIcon->icon) {
    currentIcon->icon->gameObject()->SetActive(false);
  }
}

// Shifts the container so that the current icon lands on the rest position: rest x 1 and icon x
// 2.2 give -1.2. Without an icon the present target is returned, which changes nothing.
Vector3 WeaponSwipeStrip::CentringOffset() const {
  if (!currentIcon || !currentIcon->icon) return containerTarget;
  const Vector3 p = currentIcon->icon->localPosition();
  return Vector3(restPosition.x - p.x, restPosition.y - p.y, restPosition.z);
}

void WeaponSwipeStrip::Recenter() {
  if (currentIcon) containerTarget = CentringOffset();
  glideUntil = engine::Time::time() + kGlideTime;
}

Vector3 WeaponSwipeStrip::WorldPoint(const UiTouch& touch) const {
  return controlCamera ? controlCamera->ScreenToWorldPoint(Vector3(touch.position.x, touch.position.y, 0)) : Vector3();
}

// The first finger to hit the strip owns it until released; other touches are ignored meanwhile.
void WeaponSwipeStrip::OnTouchBegan(const UiTouch& touch) {
  if (fingerId != kNoFinger || !iconContainer || !HitTest(touch)) return;
  touchStart = WorldPoint(touch);
  SetFingerId(touch.fingerId);
  tapDeadline = engine::Time::time() + tapTime;
}

void WeaponSwipeStrip::OnTouchMoved(const UiTouch& touch) {
  if (fingerId == kNoFinger || touch.fingerId != fingerId || CurrentWeaponIndex() == 0) return;
  const float d = (WorldPoint(touch) - touchStart).x;
  if (!currentIcon || !currentIcon->icon || ownedIcons.empty()) {
    engine::Debug::LogError(fmt::format(fmt::runtime(kNoIconErrorFormat), ToString()), this);
    return;
  }
  const Vector3 p = currentIcon->icon->localPosition();
  const float w = currentIcon->icon->localScale().x;
  const float n = static_cast<float>(ownedIcons.size());
  // The centring position plus the drag, scaled in x by the icon width and the number of icons.
  // With scale 0.5, spacing 0.2 and 3 icons the factor is 1.3, so a drag of -0.4 shifts the strip
  // by -0.52; with no shift in y, that passes a threshold of 0.5.
  containerTarget = Vector3(restPosition.x - p.x + d * (2 * w + iconSpacing * 0.5f * n),
                            restPosition.y - p.y + d * dragFactorY, restPosition.z);
  if (Vector3::Distance(containerTarget, CentringOffset()) > swipeThreshold) Swipe(touch);
  glideUntil = engine::Time::time() + kGlideTime;
}

void WeaponSwipeStrip::OnTouchEndedOrCanceled(const UiTouch& touch) {
  // A swipe made during the move has already let go of the finger, so its release ends here and
  // cannot count as a tap.
  if (fingerId == kNoFinger || touch.fingerId != fingerId) return;
  UiControl::OnTouchEndedOrCanceled(touch);
  if (CurrentWeaponIndex() > 0) {
    if (swipeOnRelease)
      Swipe(touch);
    else
      Recenter();
  }
  if (engine::Time::time() < tapDeadline) {
    framework::PlayerEventHub* hub = root ? root->playerHub.get() : nullptr;
    // A tap toggles: with index 2 in use it asks for 0, and with 0 in use it asks for
    // lastWeaponIndex.
    if (hub != nullptr) hub->SetWeapon->TryBeginWithArgument(CurrentWeaponIndex() != 0 ? 0 : lastWeaponIndex);
  }
}

// The finger is let go first in every case, so one touch gives at most one swipe. Leftward asks
// for the next weapon, and the ends do not wrap: of 3 icons, slot 2 recentres on a leftward swipe
// and slot 0 on a rightward one.
void WeaponSwipeStrip::Swipe(const UiTouch& touch) {
  SetFingerId(kNoFinger);
  framework::PlayerEventHub* hub = root ? root->playerHub.get() : nullptr;
  if (ownedIcons.size() < 2 || !currentIcon || hub == nullptr) {
    Recenter();
    return;
  }
  const float x0 = touchStart.x;
  const float x1 = WorldPoint(touch).x;
  const int s = currentIcon->slot;
  const int count = static_cast<int>(ownedIcons.size());
  if (x0 > x1) {
    if (s > count - 2)
      Recenter();
    else
      hub->SetNextWeapon->Try();
  } else if (s < 1) {
    Recenter();
  } else {
    hub->SetPrevWeapon->Try();
  }
}

// Each frame covers a share of the distance left, so the strip slows as it nears the target: with
// a share of 0.2, a distance of 1 becomes 0.8, then 0.64. The time limit is what ends the motion.
void WeaponSwipeStrip::Glide() {
  if (!iconContainer || engine::Time::time() > glideUntil) return;
  iconContainer->SetLocalPosition(
      Vector3::Lerp(iconContainer->localPosition(), containerTarget, engine::Time::deltaTime() * kGlideRate));
}

}  // namespace touch_hud
