/*
 * Gives an item to an inventory that touches the trigger, then retires the object. OnTriggerEnter
 * passes the collider to Give, which finds the inventory through a shared per-collider registry,
 * tries to add the item and ends in OnTaken or OnFailed. Taken ties the rest together: OnTaken
 * sets it, Give refuses while it holds, Update acts on it to send Die, and OnEnable clears it so
 * the same object can serve again. The components these steps use are gathered once in Awake.
 */
#include "gameplay/items/InventoryPickup.h"

#include "engine/classlib/CompositeFormat.h"
#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/AuthorityFlag.h"
#include "framework/FrameworkUtility.h"
#include "framework/GlobalEventChannel.h"
#include "framework/TargetEventOptions.h"
#include "framework/TimerScheduler.h"
#include "gameplay/damage/ColliderRegistry.h"

#include <algorithm>

namespace gameplay {

namespace {

using Registry = ColliderRegistry<ItemInventory>;
using RespawnedChannel = framework::GlobalEventChannel<void(InventoryPickup*)>;
using MessageChannel = framework::GlobalEventChannel<void(engine::Transform*, std::string)>;
using RelayChannel = framework::GlobalEventChannel<void(InventoryPickup*, engine::Transform*)>;

constexpr framework::TargetEventOptions kOptional = framework::TargetEventOptions::ReceiverOptional;

// A sound that follows the time scale slows with the game: at a time scale of 0.5 its pitch is
// 0.5.
float PitchFor(bool byTimeScale) { return byTimeScale ? engine::Time::timeScale() : 1.0f; }

}  // namespace

LANTERN_RECORD(InventoryPickupItem) { LANTERN_RECORD_FIELD(Definition); }
LANTERN_RECORD(InventoryPickupRecipients) { LANTERN_RECORD_FIELD(Tags); }
LANTERN_RECORD(InventoryPickupSounds) {
  LANTERN_RECORD_FIELD(TakenSound);
  LANTERN_RECORD_FIELD(TakenPitchByTimeScale);
  LANTERN_RECORD_FIELD(FailedSound);
  LANTERN_RECORD_FIELD(FailedPitchByTimeScale);
}
LANTERN_RECORD(InventoryPickupMessages) {
  LANTERN_RECORD_FIELD(TakenSingle);
  LANTERN_RECORD_FIELD(TakenPlural);
  LANTERN_RECORD_FIELD(FailedSingle);
  LANTERN_RECORD_FIELD(FailedPlural);
}

LANTERN_REGISTER(InventoryPickup) {
  LANTERN_FIELD(Id);
  LANTERN_FIELD(Amount);
  LANTERN_FIELD(Item);
  LANTERN_FIELD(Recipients);
  LANTERN_FIELD(Sounds);
  LANTERN_FIELD(Messages);
  LANTERN_CALLABLE(Freeze);
}

LANTERN_STATIC_RESET(InventoryPickup) { Registry::DiscardShared(); }

ItemInventory* InventoryPickup::InventoryByCollider(engine::Collider* collider) {
  if (!engine::Object::IsAlive(collider)) return nullptr;
  Registry& registry = Registry::Shared();
  ItemInventory* found = nullptr;
  // Find tells whether an entry exists, while the entry itself may be null, so a collider with no
  // inventory above it is not searched again.
  if (registry.Find(collider, found)) return found;
  found = ItemInventory::QueryInventoryChannel::SendUpwards(collider, ItemInventory::kQueryInventoryEvent, kOptional);
  registry.Store(collider, found);
  return found;
}

size_t InventoryPickup::RememberedColliderCount() {
  // Asking for the size must not create the registry; one not yet made counts as 0.
  const Registry* registry = Registry::SharedIfMade();
  return registry ? registry->size() : 0;
}

void InventoryPickup::Awake() {
  sound_source_ = GetComponent<engine::AudioSource>();
  trigger_ = GetComponent<engine::Collider>();
  // The list takes in the trigger too; SetSolidCollidersEnabled sorts it out by isTrigger at the
  // time of the call.
  for (engine::Collider* collider : GetComponents<engine::Collider>()) solid_colliders_.emplace_back(collider);
  renderer_ = GetComponent<engine::Renderer>();
  body_ = GetComponent<engine::Rigidbody>();
}

void InventoryPickup::Start() {
  // Compares the exact class, so only a plain UnitDefinition is raised: 0 becomes 1 and 5 stays 5,
  // while a holder keeps an Amount of 0.
  if (Definition() != nullptr && &Definition()->GetType() == &UnitDefinition::StaticType())
    Amount = std::max(1, Amount);
  if (trigger_) trigger_->SetIsTrigger(true);
  if (Sounds.TakenSound || Sounds.FailedSound) {
    if (!sound_source_) sound_source_ = gameObject()->AddComponent<engine::AudioSource>();
    // OnTaken starts this clip with Play; the refusal sound goes through PlayOneShot, which leaves
    // the clip in place.
    sound_source_->SetClip(Sounds.TakenSound.get());
    sound_source_->SetPlayOnAwake(false);
  }
}

// Undoes both Freeze and OnTaken, so a reactivated pickup is visible, solid and moved by physics
// again.
void InventoryPickup::OnEnable() {
  if (body_) {
    body_->SetIsKinematic(false);
    SetSolidCollidersEnabled(true);
  }
  if (renderer_) renderer_->SetEnabled(true);
  Taken = false;
  FailReported = false;
  RespawnedChannel::Send(kRespawnedEvent, this);
}

void InventoryPickup::Update() {
  // Taken stays set, so Die is sent again on each update after the sound has ended, until the
  // object is deactivated or destroyed.
  if (Taken) {
    // Without a sound source the pickup is silent: it has nothing to wait for.
    if (!sound_source_ || !sound_source_->isPlaying())
      gameObject()->SendMessage(kDieMessage, engine::SendMessageOptions::DontRequireReceiver);
    return;
  }
  // The kinematic test stops the scheduling once Freeze has run. Until then several calls can be
  // pending, which Freeze bears because repeating it gives the same state.
  if (body_ && body_->IsSleeping() && !body_->isKinematic())
    framework::TimerScheduler::Schedule(kFreezeDelay, LANTERN_METHOD(this, &InventoryPickup::Freeze));
}

void InventoryPickup::Freeze() {
  // The body has to be kinematic while its solid colliders are off, or gravity would pull it
  // through the ground.
  if (body_) body_->SetIsKinematic(true);
  SetSolidCollidersEnabled(false);
}

void InventoryPickup::SetSolidCollidersEnabled(bool enabled) {
  // Skipping triggers keeps a frozen pickup takeable.
  for (const engine::Ref<engine::Collider>& collider : solid_colliders_)
    if (collider && !collider->isTrigger()) collider->SetEnabled(enabled);
}

void InventoryPickup::Remove() { framework::FrameworkUtility::SetActive(gameObject(), false); }

void InventoryPickup::OnTriggerEnter(engine::Collider* other) {
  // Give and Message dereference the definition without a test of their own, so a pickup without
  // one must stop here.
  if (Definition() == nullptr || !framework::AuthorityFlag::IsAuthority()) return;
  if (!trigger_ || !trigger_->enabled()) return;
  Give(other);
}

void InventoryPickup::OnTriggerExit(engine::Collider*) { FailReported = false; }

void InventoryPickup::Give(engine::Collider* other) {
  if (Taken || other == nullptr) return;
  if (InventoryByCollider(other) == nullptr) return;
  const std::vector<std::string>& tags = Recipients.Tags;
  // The tag is read from the object of the touching collider, not from the parent that carries the
  // inventory.
  if (!tags.empty() && std::find(tags.begin(), tags.end(), other->gameObject()->tag()) == tags.end()) return;

  ItemDefinition* definition = Definition();
  // Counting before and after yields what really arrived: with 5 before and 17 after, Gained is 12
  // even if Amount was 30.
  const int32_t before =
      ItemInventory::CountItemsChannel::SendUpwards(other, ItemInventory::kCountItemsEvent, definition, kOptional);
  bool given = false;
  // The casts below rely on ClassOf, which answers UnitHolder or Unit only for that class or one
  // derived directly from it. Other adds nothing and so ends as a refusal.
  switch (ClassOf(*definition)) {
    case ItemClass::Plain:
      given = ItemInventory::TryAddItemChannel::SendUpwards(other, ItemInventory::kTryAddItemEvent, definition, Id,
                                                             kOptional);
      break;
    case ItemClass::UnitHolder:
      given = ItemInventory::TryAddUnitHolderChannel::SendUpwards(other, ItemInventory::kTryAddUnitHolderEvent,
                                                                   static_cast<UnitHolderDefinition*>(definition),
                                                                   Amount, Id, kOptional);
      break;
    case ItemClass::Unit:
      given = ItemInventory::TryAddUnitsChannel::SendUpwards(
          other, ItemInventory::kTryAddUnitsEvent, static_cast<UnitDefinition*>(definition), Amount, kOptional);
      break;
    case ItemClass::Other:
      break;
  }
  if (given) {
    Gained = ItemInventory::CountItemsChannel::SendUpwards(other, ItemInventory::kCountItemsEvent, definition,
                                                           kOptional) -
             before;
    OnTaken(other->transform());
  } else {
    OnFailed(other->transform());
  }
}

std::string InventoryPickup::Message(const std::string& singular, const std::string& plural, bool plural_wanted,
                                     int32_t count) const {
  const ItemDefinition* definition = Definition();
  // A holder is one thing, however many units it brings.
  const bool plural_form = plural_wanted && ClassOf(*definition) != ItemClass::UnitHolder;
  const engine::Object* extra = definition->MessageExtra.get();
  // With the default texts and name, gaining 12 units reads "Picked up 12 Item", but a holder
  // reads "Picked up Item".
  return engine::FormatComposite(plural_form ? plural : singular, definition->ShownName, definition->SecondName,
                                 definition->FullName(), extra ? extra->ToString() : std::string(), count);
}

void InventoryPickup::OnTaken(engine::Transform* recipient) {
  Taken = true;
  if (Sounds.TakenSound && gameObject()->activeInHierarchy() && sound_source_ && sound_source_->enabled()) {
    sound_source_->SetPitch(PitchFor(Sounds.TakenPitchByTimeScale));
    sound_source_->Play();
  }
  // Only the renderer is switched off: the object must stay active for the sound to play on and
  // for Update to send Die.
  if (renderer_) renderer_->SetEnabled(false);
  MessageChannel::Send(kMessageEvent, recipient, Message(Messages.TakenSingle, Messages.TakenPlural, Gained >= 2, Gained));
  // OnTaken can also be called without Give, so authority is tested again before relaying.
  if (framework::AuthorityFlag::Networked && framework::AuthorityFlag::IsAuthority())
    RelayChannel::Send(kRelayEvent, this, recipient);
}

void InventoryPickup::OnFailed(engine::Transform* recipient) {
  // FailReported silences only the repeated sound; the message below goes out at each refusal.
  if (!FailReported && Sounds.FailedSound && sound_source_) {
    sound_source_->SetPitch(PitchFor(Sounds.FailedPitchByTimeScale));
    sound_source_->PlayOneShot(Sounds.FailedSound.get());
  }
  FailReported = true;
  MessageChannel::Send(kMessageEvent, recipient,
                       Message(Messages.FailedSingle, Messages.FailedPlural, Amount >= 2, Amount));
}

}  // namespace gameplay
