/*
 * Looks up its scene objects by name and tag at start, copies their health into its own fields
 * each frame, and draws those copies as labels. Update and OnGUI meet only in these fields, so a
 * number stays at its last value once its object or component is no longer found. A creature's
 * kind is told by the component it carries, while the companion's kind follows from which name was
 * found.
 */
#include "creatures/CreatureDebugHud.h"

#include "creatures/FollowerCreatureAI.h"
#include "creatures/PassiveCreatureAI.h"
#include "creatures/RangedCreatureAI.h"
#include "creatures/RoamingCreatureAI.h"
#include "creatures/RoamingTurningCreatureAI.h"
#include "engine/classlib/NumberFormat.h"
#include "engine/core/Application.h"
#include "engine/gui/GUI.h"
#include "player/DamageableHealth.h"

namespace creatures {

using engine::GameObject;

LANTERN_REGISTER(CreatureDebugHud) {
  LANTERN_FIELD(firstCreature);
  LANTERN_FIELD(secondCreature);
  LANTERN_FIELD(secondCreatureHealth);
  LANTERN_FIELD(firstCreatureHealth);
  LANTERN_FIELD(companion);
  LANTERN_FIELD(companionHealth);
  LANTERN_FIELD(companionIsSecondKind);
  LANTERN_FIELD(player);
  LANTERN_FIELD(playerHealth);
}

// The first creature and the player are overwritten even when the search finds nothing; the
// companion and the second creature then keep what they held before. If both companion names
// exist, the follower wins.
void CreatureDebugHud::Start() {
  firstCreature = GameObject::Find(kFirstCreatureName);
  if (GameObject* first = GameObject::Find(kFirstCompanionName)) {
    companion = first;
  } else if (GameObject* second = GameObject::Find(kSecondCompanionName)) {
    companion = second;
    companionIsSecondKind = true;
  }
  player = GameObject::FindWithTag(kPlayerTag);
  if (GameObject* second = GameObject::Find(kSecondCreatureName)) secondCreature = second;
}

// Without a player nothing is refreshed, the creatures' numbers included.
void CreatureDebugHud::Update() {
  if (!player) return;
  if (auto* health = player->GetComponent<player::DamageableHealth>()) playerHealth = health->Health;
  if (firstCreature) {
    // Each kind keeps its health in its own life record, so the component types are tried in turn
    // and the first match is read.
    if (auto* c = firstCreature->GetComponent<RoamingCreatureAI>())
      firstCreatureHealth = c->life.health;
    else if (auto* t = firstCreature->GetComponent<RoamingTurningCreatureAI>())
      firstCreatureHealth = t->life.health;
    else if (auto* p = firstCreature->GetComponent<PassiveCreatureAI>())
      firstCreatureHealth = p->life.health;
  }
  if (companion) {
    if (auto* f = companion->GetComponent<FollowerCreatureAI>())
      companionHealth = f->life.health;
    else if (auto* r = companion->GetComponent<RangedCreatureAI>())
      companionHealth = r->life.health;
  }
  if (secondCreature)
    if (auto* c = secondCreature->GetComponent<RoamingCreatureAI>()) secondCreatureHealth = c->life.health;
}

void CreatureDebugHud::OnGUI() {
  using engine::GUI;
  using engine::Rect;
  using engine::FormatFloat;
  // At 1366 by 768, w / 4 gives 341 and h / 10 gives 76 with the fractions dropped, while fh /
  // 1.17f keeps about 656.4.
  const int w = engine::Screen::width();
  const int h = engine::Screen::height();
  auto fw = static_cast<float>(w);
  auto fh = static_cast<float>(h);
  // The lower lines: whole-number quarters, halves, thirds and twelfths, float shares of the height.
  const Rect status(static_cast<float>(w / 4), fh / 1.17f, static_cast<float>(w / 2), static_cast<float>(h / 10));
  const Rect hint(static_cast<float>(w / 12), fh / 1.11f, fw / 1.05f, static_cast<float>(h / 10));

  // Drawn even when there is no first creature, unlike the second creature's line below.
  GUI::Label(Rect(fw - 150, 10, 150, 50), kFirstCreaturePrefix + FormatFloat(firstCreatureHealth));
  if (secondCreature) GUI::Label(Rect(fw - 150, 25, 150, 50), kSecondCreaturePrefix + FormatFloat(secondCreatureHealth));
  GUI::Label(Rect(10, 10, 100, 50), kPlayerPrefix + FormatFloat(playerHealth));
  GUI::Label(status, playerHealth > 0 ? kAliveText : kDeadText);
  // A first creature of the plain roaming kind gets no hint; only the turning and passive kinds
  // have a text.
  if (firstCreature && firstCreature->GetComponent<RoamingTurningCreatureAI>() != nullptr)
    GUI::Label(hint, kTurningCreatureText);
  if (firstCreature && firstCreature->GetComponent<PassiveCreatureAI>() != nullptr) GUI::Label(hint, kPassiveCreatureText);
  if (companion) {
    // Zero counts as dead.
    bool alive = companionHealth > 0;
    const Rect top(static_cast<float>(w / 3), 10, 150, 50);
    if (!companionIsSecondKind) {
      GUI::Label(top, kFollowerPrefix + FormatFloat(companionHealth));
      GUI::Label(hint, alive ? kFollowerAliveText : kFollowerDeadText);
    } else {
      GUI::Label(top, kRangedPrefix + FormatFloat(companionHealth));
      GUI::Label(hint, alive ? kRangedAliveText : kRangedDeadText);
    }
  }
}

}  // namespace creatures
