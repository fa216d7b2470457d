#include "lantern/HallAccount.h"

#include "engine/classlib/TextCase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/render/Camera.h"
#include "gameplay/items/ItemIdentity.h"
#include "touch_hud/HudOverlay.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace lantern_app {
namespace {

// A creature counts as walking above this speed, in metres per second.
constexpr float kLeastSpeed = 0.1f;
// How long after a blast the view is watched for its roll, in frames, and the least roll told.
constexpr int kShakeWatchFrames = 30;
constexpr float kLeastShakeRoll = 0.5f;  // degrees
// How long a pickup's line waits for the switch to its weapon, in frames.
constexpr int kWieldWaitFrames = 90;

float Speed(const creatures::RoamingCreatureAI& ai) {
  return ai.agent ? ai.agent->velocity().magnitude() : 0.0f;
}

std::string Health(float health) { return fmt::format("{:.0f}", std::max(0.0f, health)); }
// The player's health as the HUD writes it, so that the account and the screen agree.
std::string PlayerHealth(float health) {
  return std::to_string(static_cast<int>(touch_hud::HudOverlay::ShownHealthValue(health, health <= 0)));
}

bool SpawnsBlast(const gameplay::DamageReceiver& receiver) {
  for (const auto& prefab : receiver.DeathPrefabs)
    if (prefab && prefab->GetComponentInChildren<gameplay::AreaBlast>(true) != nullptr) return true;
  return false;
}

}  // namespace

void HallAccount::SceneStarted() {
  inventory_ = engine::Object::FindObjectOfType<gameplay::PlayerItemInventory>();
  selector_ = nullptr;
  pistol_ = nullptr;
  pistolWeapon_ = nullptr;
  playerHealth_ = nullptr;
  if (gameplay::PlayerItemInventory* inventory = inventory_.get()) {
    engine::GameObject* player = inventory->gameObject();
    selector_ = player->GetComponent<gameplay::WeaponSelector>();
    playerHealth_ = player->GetComponent<gameplay::DamageReceiver>();
    // The weapon whose item is a holder of units: the one that fires rounds.
    for (gameplay::ItemIdentity* identity : player->GetComponentsInChildren<gameplay::ItemIdentity>(true)) {
      auto* holder = dynamic_cast<gameplay::UnitHolderDefinition*>(identity->GetDefinition());
      if (holder == nullptr) continue;
      pistol_ = holder;
      pistolWeapon_ = identity->GetComponent<gameplay::HeldWeapon>();
      break;
    }
  }
  creatures_.clear();
  for (creatures::RoamingCreatureAI* ai : engine::Object::FindObjectsOfType<creatures::RoamingCreatureAI>())
    creatures_.push_back({ai, ai->gameObject()->name(), ai->life.health});
  barrels_.clear();
  for (gameplay::DamageReceiver* receiver : engine::Object::FindObjectsOfType<gameplay::DamageReceiver>())
    if (receiver != playerHealth_.get() && SpawnsBlast(*receiver))
      barrels_.push_back({receiver, engine::ToLowerInvariant(receiver->gameObject()->name())});
  // What was taken up in the last scene is offered again, as a search would find it again.
  for (const auto& blast : blasts_)
    if (blast) unseenBlasts_.Put(blast.get());
  blasts_.clear();
  for (const auto& hole : holesTold_)
    if (hole) untoldShots_.Put(hole.get());
  holesTold_.clear();
  loaded_ = Loaded();
  spare_ = Spare();
  pistolPending_ = false;
  shakeWatch_ = 0;
  health_ = playerHealth_ ? playerHealth_->RemainingHealth : 0.0f;
}

int HallAccount::Loaded() const {
  const gameplay::PlayerItemInventory* inventory = inventory_.get();
  if (inventory == nullptr || !pistol_) return -1;
  for (const auto& holder : inventory->GetUnitHolderRecords())
    if (holder && holder->Definition.get() == pistol_.get()) return holder->Count;
  return -1;
}

int HallAccount::Spare() const {
  const gameplay::PlayerItemInventory* inventory = inventory_.get();
  if (inventory == nullptr || !pistol_) return 0;
  for (const auto& stock : inventory->GetUnitStocks())
    if (stock && stock->UnitKind.get() == pistol_->UnitKind.get()) return stock->Count;
  return 0;
}

bool HallAccount::PistolWielded() const {
  return selector_ && pistolWeapon_ && selector_->SelectedWeapon() == pistolWeapon_.get();
}

std::string HallAccount::CreatureHealths() const {
  std::string text;
  for (const Creature& c : creatures_) {
    if (!c.ai || c.dead) continue;
    text += fmt::format("{}{} health {}", text.empty() ? "" : ", ", c.name, Health(c.ai->life.health));
  }
  return text;
}

void HallAccount::Report(const Write& write) {
  ReportWeapon(write);
  ReportHoles(write);
  const bool blasted = ReportBlasts(write);
  ReportCreatures(write, blasted);
  ReportPlayer(write, blasted);
  ReportShake(write, blasted);
}

void HallAccount::ReportShake(const Write& write, bool blasted) {
  if (blasted) shakeWatch_ = kShakeWatchFrames;
  if (shakeWatch_ <= 0) return;
  --shakeWatch_;
  // The view rolls only when something jolts it: a walk or a turn leaves the roll alone.
  const engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr) return;
  const float roll = engine::Mathf::DeltaAngle(0.0f, camera->transform()->localEulerAngles().z);
  if (std::fabs(roll) < kLeastShakeRoll) return;
  shakeWatch_ = 0;
  write("the blast shook your view");
}

void HallAccount::ReportWeapon(const Write& write) {
  if (!inventory_ || !pistol_) return;
  const int loaded = Loaded();
  const int spare = Spare();
  const std::string units = pistol_->UnitKind ? pistol_->UnitKind->ShownName : "rounds";
  if (loaded_ < 0 && loaded >= 0) {
    pistolPending_ = true;
    pendingFrames_ = 0;
  }
  if (pistolPending_ && (PistolWielded() || ++pendingFrames_ >= kWieldWaitFrames || loaded < 0)) {
    pistolPending_ = false;
    if (loaded >= 0)
      write(fmt::format("picked up {} ({} {}{})", pistol_->ShownName, loaded, units,
                        PistolWielded() ? ", wielded" : ""));
  }
  if (loaded_ >= 0 && loaded >= 0) {
    if (loaded < loaded_) write(fmt::format("fired ({} left)", loaded));
    if (loaded > loaded_ && spare < spare_) write(fmt::format("reloaded ({} loaded, {} spare)", loaded, spare));
  }
  if (spare > spare_ && loaded == loaded_)
    write(fmt::format("picked up {} {} ({} spare)", spare - spare_, units, spare));
  loaded_ = loaded;
  spare_ = spare;
}

void HallAccount::ReportHoles(const Write& write) {
  std::erase_if(holesTold_, [](const auto& hole) { return !hole; });
  untoldShots_.TakeFindable([&](gameplay::RaycastBullet* bullet) {
    const engine::Transform* surface = bullet->transform()->parent();
    if (surface == nullptr) return false;
    holesTold_.emplace_back(bullet);
    // A shot into a creature or a barrel is told by what it did to them.
    const engine::GameObject* hit = surface->gameObject();
    if (hit->GetComponentInParent<creatures::RoamingCreatureAI>() == nullptr &&
        hit->GetComponentInParent<gameplay::DamageReceiver>() == nullptr)
      write(fmt::format("the shot left a hole in {}", surface->gameObject()->name()));
    return true;
  });
}

bool HallAccount::ReportBlasts(const Write& write) {
  // A blast does its harm in its first update and may be gone by the end of that frame: it is
  // watched from the frame it appears in and told once it has gone off or gone.
  unseenBlasts_.TakeFindable([this](gameplay::AreaBlast* blast) {
    blasts_.emplace_back(blast);
    return true;
  });
  bool blasted = false;
  for (engine::Ref<gameplay::AreaBlast>& blast : blasts_) {
    if (blast && !blast->Detonated) continue;
    // One that lingers after going off is told again while it shows, like any blast that shows.
    if (blast) unseenBlasts_.Put(blast.get());
    blast = nullptr;
    blasted = true;
    // The blast stands where its barrel stood: the barrel gone is the one that blew up.
    std::string name = "something";
    for (Barrel& barrel : barrels_)
      if (!barrel.receiver || barrel.receiver->RemainingHealth <= 0) {
        name = barrel.name;
        barrel.receiver = nullptr;
        break;
      }
    std::erase_if(barrels_, [](const Barrel& barrel) { return !barrel.receiver; });
    const std::string healths = CreatureHealths();
    write(healths.empty() ? fmt::format("{} exploded", name) : fmt::format("{} exploded ({})", name, healths));
  }
  std::erase_if(blasts_, [](const auto& blast) { return !blast; });
  return blasted;
}

void HallAccount::ReportCreatures(const Write& write, bool blasted) {
  for (Creature& c : creatures_) {
    const creatures::RoamingCreatureAI* ai = c.ai.get();
    if (ai == nullptr) {
      if (!c.name.empty()) write(fmt::format("{} removed", c.name));
      c.name.clear();
      continue;
    }
    const float health = ai->life.health;
    if (health < c.health && !blasted && !ai->dead) write(fmt::format("hit {} (health {})", c.name, Health(health)));
    c.health = health;
    if (ai->dead && !c.dead) write(fmt::format("{} died", c.name));
    c.dead = ai->dead;
    if (c.dead) continue;
    const bool walking = Speed(*ai) > kLeastSpeed;
    if (!c.noticed && !c.patrolling && walking && ai->moveMode == 2) {
      c.patrolling = true;
      write(fmt::format("{} patrols", c.name));
    }
    const bool onLink = ai->agent && ai->agent->isOnOffMeshLink();
    if (onLink && !c.onLink) {
      const engine::OffMeshLinkData link = ai->agent->currentOffMeshLinkData();
      write(fmt::format("{} jumped {}", c.name, link.endPos.y > link.startPos.y ? "up" : "down"));
    }
    c.onLink = onLink;
    if (ai->pursuingLostPlayer && !c.noticed) {
      c.noticed = true;
      write(fmt::format("{} noticed you", c.name));
    }
    if (c.noticed && !c.chasing && walking && ai->agent && ai->agent->speed() >= ai->nav.runSpeed) {
      c.chasing = true;
      write(fmt::format("{} chases you", c.name));
    }
  }
  std::erase_if(creatures_, [](const Creature& c) { return c.name.empty(); });
}

void HallAccount::ReportPlayer(const Write& write, bool blasted) {
  const gameplay::DamageReceiver* receiver = playerHealth_.get();
  if (receiver == nullptr) return;
  const float health = receiver->RemainingHealth;
  if (health < health_) {
    // Whoever stands nearest struck the blow, unless a blast went off.
    std::string who = "something";
    float nearest = std::numeric_limits<float>::max();
    const engine::Vector3 at = receiver->transform()->position();
    for (const Creature& c : creatures_) {
      if (!c.ai || c.dead) continue;
      const float d = engine::Vector3::Distance(at, c.ai->transform()->position());
      if (d < nearest) nearest = d, who = c.name;
    }
    write(blasted ? fmt::format("the blast hurt you (health {})", PlayerHealth(health))
                  : fmt::format("{} hit you (health {})", who, PlayerHealth(health)));
  }
  health_ = health;
}

}  // namespace lantern_app
