#pragma once
// The run account's part for the hall: the player's pistol and its rounds, the roaming creatures,
// the explosive barrels and the blasts, and what hurts the player. Like the rest of the account it
// reads the components' state after every frame and tells what changed; it never calls into them.
// It learns of shots and blasts from the engine's notices of new objects.

#include "creatures/RoamingCreatureAI.h"
#include "engine/core/Ref.h"
#include "gameplay/damage/DamageReceiver.h"
#include "gameplay/items/ItemDefinition.h"
#include "gameplay/items/PlayerItemInventory.h"
#include "gameplay/weapons/RaycastBullet.h"
#include "gameplay/weapons/WeaponSelector.h"
#include "gameplay/world/AreaBlast.h"
#include "lantern/NoticedObjects.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lantern_app {

class HallAccount {
 public:
  using Write = std::function<void(std::string text)>;

  // Finds the scene's player inventory, creatures and barrels; after every scene start.
  void SceneStarted();
  // Tells what changed since the last frame.
  void Report(const Write& write);

 private:
  struct Creature {
    engine::Ref<creatures::RoamingCreatureAI> ai;
    std::string name;
    float health = 0;
    bool patrolling = false;
    bool noticed = false;
    bool chasing = false;
    bool onLink = false;
    bool dead = false;
  };
  struct Barrel {
    engine::Ref<gameplay::DamageReceiver> receiver;
    std::string name;
  };

  // The pistol's rounds: loaded in it (-1 while the player holds none) and spare.
  int Loaded() const;
  int Spare() const;
  bool PistolWielded() const;
  std::string CreatureHealths() const;
  void ReportWeapon(const Write& write);
  void ReportHoles(const Write& write);
  // The blasts that went off this frame, with the creatures' health after them; true when any did.
  bool ReportBlasts(const Write& write);
  void ReportCreatures(const Write& write, bool blasted);
  void ReportPlayer(const Write& write, bool blasted);
  // Whether the view rolled in the frames after a blast.
  void ReportShake(const Write& write, bool blasted);

  engine::Ref<gameplay::PlayerItemInventory> inventory_;
  engine::Ref<gameplay::WeaponSelector> selector_;
  engine::Ref<gameplay::UnitHolderDefinition> pistol_;
  engine::Ref<gameplay::HeldWeapon> pistolWeapon_;
  engine::Ref<gameplay::DamageReceiver> playerHealth_;
  std::vector<Creature> creatures_;
  std::vector<Barrel> barrels_;
  // Blasts seen that have not gone off yet, and those not seen yet.
  std::vector<engine::Ref<gameplay::AreaBlast>> blasts_;
  NoticedObjects<gameplay::AreaBlast> unseenBlasts_;
  // Shots whose hole has been told, and those not told yet.
  std::vector<engine::Ref<gameplay::RaycastBullet>> holesTold_;
  NoticedObjects<gameplay::RaycastBullet> untoldShots_;
  int loaded_ = -1;
  int spare_ = 0;
  // Told once the switch to it has ended, or at once when none started.
  bool pistolPending_ = false;
  int pendingFrames_ = 0;
  float health_ = 0;
  int shakeWatch_ = 0;
};

}  // namespace lantern_app
