/*
 * Every update reads the player's hub, derives which groups should be visible and asks the tweener
 * for alpha 1 or 0 on each. The entries are built once in Awake and tie a group's object to the
 * tween handle that its fades share. Groups left unassigned get no entry, and the fading step
 * passes over them.
 */
#include "touch_hud/TouchControlsFader.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "touch_hud/PlayerState.h"
#include "touch_hud/TouchUiRoot.h"

namespace touch_hud {

LANTERN_REGISTER(TouchControlsFader) {
  LANTERN_FIELD(fadeTime);
  LANTERN_FIELD(weaponGroup);
  LANTERN_FIELD(alwaysGroup);
  LANTERN_FIELD(magazineGroupA);
  LANTERN_FIELD(magazineGroupB);
  LANTERN_FIELD(notClimbingGroup);
}

// Without a TouchUiRoot on this object, Refresh finds no hub and leaves the starting visibility in
// place.
void TouchControlsFader::Awake() {
  root = GetComponent<TouchUiRoot>();
  BuildEntries();
}

std::vector<TouchControlsFader::Group> TouchControlsFader::Groups() const {
  return {{weaponGroup.get(), false},
          {alwaysGroup.get(), true},
          {magazineGroupA.get(), false},
          {magazineGroupB.get(), false},
          {notClimbingGroup.get(), true}};
}

void TouchControlsFader::BuildEntries() {
  // A second call must not add further entries with their own handles for the same groups.
  if (!entries.empty()) return;
  for (const Group& group : Groups())
    if (group.object != nullptr) entries.push_back(MakeEntry(group));
}

std::unique_ptr<FaderEntry> TouchControlsFader::MakeEntry(const Group& group) {
  auto entry = std::make_unique<FaderEntry>();
  entry->target = group.object;
  // A group without a renderer or material still gets its entry; only the starting alpha is
  // skipped.
  if (auto* renderer = group.object->GetComponent<engine::Renderer>())
    if (engine::Material* material = renderer->material()) {
      engine::Color c = material->color();
      c.a = group.shown ? 1.0f : 0.0f;
      material->SetColor(c);
    }
  return entry;
}

// Returns the first match, so an object assigned to two groups is faded through the earlier entry
// both times and the later request comes last.
FaderEntry* TouchControlsFader::EntryOf(const engine::GameObject* group) const {
  if (group == nullptr) return nullptr;
  for (const auto& entry : entries)
    if (entry->target.get() == group) return entry.get();
  return nullptr;
}

void TouchControlsFader::Refresh() {
  framework::PlayerEventHub* hub = root ? root->playerHub.get() : nullptr;
  if (hub == nullptr || !started) return;
  const bool carrying = IsCarrying(*hub);
  const bool climbing = hub->Climb->IsRunning();
  // Climbing overrides everything else here. Otherwise carrying an object shows this group even
  // with no weapon wielded.
  const bool showWeapon = !climbing && (carrying || hub->CurrentWeaponWielded->Get());
  const bool showGround = !climbing;
  bool showMagazine = false;
  // Carrying hides the magazine groups. An index below 1 follows the weapon group without looking
  // at ammo; from 1 on, a maximum of 0 hides them, so index 2 with a maximum of 30 shows them only
  // while showWeapon is true.
  if (!carrying) {
    if (hub->CurrentWeaponIndex->Get() < 1)
      showMagazine = showWeapon;
    else
      showMagazine = hub->CurrentWeaponMaxAmmoCount->Get() == 0 ? false : showWeapon;
  }
  // Only new requests are held back; nothing here stops a fade that has already begun.
  if (hub->SetWeapon->IsRunning()) return;
  Fade(EntryOf(weaponGroup.get()), showWeapon);
  Fade(EntryOf(alwaysGroup.get()), true);
  Fade(EntryOf(magazineGroupA.get()), showMagazine);
  Fade(EntryOf(magazineGroupB.get()), showMagazine);
  Fade(EntryOf(notClimbingGroup.get()), showGround);
}

void TouchControlsFader::Fade(FaderEntry* entry, bool show) {
  // The entry holds a reference, so the object may have gone since the entry was made.
  if (entry == nullptr || !entry->target) return;
  UiTweener::ColorTo(entry->target.get(), entry->handle, show ? 1.0f : 0.0f, fadeTime);
}

}  // namespace touch_hud
