#pragma once
// A debugging overlay for creature scenes: the health of up to two named creatures, of a named
// companion and of the player, with texts that tell whether the player and the companion are
// alive. The companion is either a follower (the first kind) or a ranged companion (the second).

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace creatures {

class CreatureDebugHud : public engine::Behaviour {
  LANTERN_OBJECT(CreatureDebugHud, engine::Behaviour)

  static constexpr const char* kPlayerTag = "Player";
  static constexpr const char* kFirstCreatureName = "Creature";
  static constexpr const char* kSecondCreatureName = "Creature 2";
  static constexpr const char* kFirstCompanionName = "Follower";
  static constexpr const char* kSecondCompanionName = "Ranged Companion";
  static constexpr const char* kFirstCreaturePrefix = "Creature health: ";
  static constexpr const char* kSecondCreaturePrefix = "Creature 2 health: ";
  static constexpr const char* kPlayerPrefix = "Health: ";
  static constexpr const char* kAliveText = "You are alive. Find the creatures.";
  static constexpr const char* kDeadText = "You are dead.";
  static constexpr const char* kTurningCreatureText = "This creature stays calm until it is hurt or alerted.";
  static constexpr const char* kPassiveCreatureText = "This creature never attacks; it runs when you come close.";
  static constexpr const char* kFollowerPrefix = "Follower health: ";
  static constexpr const char* kFollowerAliveText = "Your follower is with you: it follows or stays on your keys.";
  static constexpr const char* kFollowerDeadText = "Your follower is dead.";
  static constexpr const char* kRangedPrefix = "Companion health: ";
  static constexpr const char* kRangedAliveText = "Your companion fights the creatures it sees.";
  static constexpr const char* kRangedDeadText = "Your companion has fallen.";

  engine::Ref<engine::GameObject> firstCreature;
  engine::Ref<engine::GameObject> secondCreature;
  float secondCreatureHealth = 0;
  float firstCreatureHealth = 0;
  engine::Ref<engine::GameObject> companion;
  float companionHealth = 0;
  bool companionIsSecondKind = false;
  engine::Ref<engine::GameObject> player;
  float playerHealth = 0;

  void Start() override;
  void Update() override;
  void OnGUI() override;
};

}  // namespace creatures
