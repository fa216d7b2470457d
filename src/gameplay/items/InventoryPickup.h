#pragma once
// A thing in the world that gives one item kind to the item inventory of whatever touches its
// trigger. It finds the inventory through the target events the inventory registers on its own
// transform, sent upwards from the collider that entered, so anything whose parent chain carries
// an inventory can take it. It plays a sound and announces a message when taken or refused, hides
// itself, and once its sound has ended sends its own object Die, leaving removal or respawning to
// the damage and respawn components there. A resting rigid body is frozen half a second later.
//
// Announced as global events, which nothing in the game receives: InventoryPickupRespawned (the
// pickup), InventoryPickupMessage (the recipient's transform and the text) and, in networked play
// on the authority, RelayInventoryPickup (the pickup and the recipient's transform).

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/Record.h"
#include "engine/render/Renderer.h"
#include "gameplay/items/ItemDefinition.h"
#include "gameplay/items/ItemInventory.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace gameplay {

struct InventoryPickupItem {
  engine::Ref<ItemDefinition> Definition;  // the kind given
  LANTERN_RECORD_FIELDS();
};

struct InventoryPickupRecipients {
  std::vector<std::string> Tags;  // tags of the objects that may take it; empty: any
  LANTERN_RECORD_FIELDS();
};

struct InventoryPickupSounds {
  engine::Ref<engine::AudioClip> TakenSound;
  bool TakenPitchByTimeScale = true;
  engine::Ref<engine::AudioClip> FailedSound;
  bool FailedPitchByTimeScale = true;
  LANTERN_RECORD_FIELDS();
};

// Templates in the platform's composite format: {0} ShownName, {1} SecondName, {2} the full name,
// {3} MessageExtra, {4} the number gained (taken) or offered (refused).
struct InventoryPickupMessages {
  std::string TakenSingle = "Picked up {0}";
  std::string TakenPlural = "Picked up {4} {0}";
  std::string FailedSingle = "No room for {0}";
  std::string FailedPlural = "No room for {4} {0}";
  LANTERN_RECORD_FIELDS();
};

class InventoryPickup : public engine::Behaviour {
  LANTERN_OBJECT(InventoryPickup, engine::Behaviour)

  static constexpr const char* kDieMessage = "Die";
  static constexpr const char* kRespawnedEvent = "InventoryPickupRespawned";
  static constexpr const char* kMessageEvent = "InventoryPickupMessage";
  static constexpr const char* kRelayEvent = "RelayInventoryPickup";
  static constexpr float kFreezeDelay = 0.5f;

  // Settings.
  int32_t Id = 0;      // given with a plain item or a holder
  int32_t Amount = 0;  // units of a unit kind (at least 1), or loaded into a holder
  InventoryPickupItem Item;
  InventoryPickupRecipients Recipients;
  InventoryPickupSounds Sounds;
  InventoryPickupMessages Messages;

  // State.
  bool Taken = false;          // taken and waiting to be removed
  int32_t Gained = 0;          // what the recipient's count grew by at the last success
  bool FailReported = false;   // the refusal sound played during this contact

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
  virtual void OnTaken(engine::Transform* recipient);
  // Deactivates the object; nothing in the game calls it.
  virtual void Remove();
  virtual void OnFailed(engine::Transform* recipient);
  // Kinematic, with only the trigger left enabled.
  virtual void Freeze();

  ItemDefinition* Definition() const { return Item.Definition.get(); }
  engine::AudioSource* SoundSource() const { return sound_source_.get(); }

  // The inventory found above a collider, remembered per collider, "none" too.
  static ItemInventory* InventoryByCollider(engine::Collider* collider);
  static size_t RememberedColliderCount();

 private:
  void Give(engine::Collider* other);
  std::string Message(const std::string& singular, const std::string& plural, bool plural_wanted, int32_t count) const;
  void SetSolidCollidersEnabled(bool enabled);

  engine::Ref<engine::AudioSource> sound_source_;
  engine::Ref<engine::Collider> trigger_;
  std::vector<engine::Ref<engine::Collider>> solid_colliders_;
  engine::Ref<engine::Renderer> renderer_;
  engine::Ref<engine::Rigidbody> body_;
};

}  // namespace gameplay
