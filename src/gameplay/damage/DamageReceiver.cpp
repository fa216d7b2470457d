/*
 * Carries a hit from its entry to the death it may cause. Plain amounts, records and collisions
 * all end in ReceiveDamage, which lowers the health and, once it is used up, sends the Die message
 * at once or through a timer. Die then spawns the death prefabs and destroys the object, or
 * deactivates it when there is a respawner. source_ and originator_ outlive the hit, so a delayed
 * death can still credit its culprit. The collider table is filled on awake and by lookups, and
 * the last part moves older settings to a respawner.
 */
#include "gameplay/damage/DamageReceiver.h"

#include "engine/core/Debug.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/physics/Collision.h"
#include "framework/AuthorityFlag.h"
#include "framework/FirstPersonEventHub.h"
#include "framework/FrameworkUtility.h"
#include "framework/GlobalEventChannel.h"
#include "framework/TimerScheduler.h"
#include "gameplay/damage/ColliderRegistry.h"
#include "gameplay/damage/FirstPersonDamageReceiver.h"
#include "gameplay/damage/PlayerDamageReceiver.h"
#include "gameplay/damage/TimedRespawn.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <optional>
#include <utility>

namespace gameplay {

using engine::GameObject;
using engine::Transform;
using engine::Value;
using framework::FrameworkUtility;

namespace {

using RelayDamageChannel = framework::GlobalEventChannel<void(Transform*, Transform*, float)>;
using RelayDeathChannel = framework::GlobalEventChannel<void(Transform*)>;

using Registry = ColliderRegistry<DamageReceiver>;

// An element of a Detonate argument: a transform, or none. Anything else is not a source.
std::optional<Transform*> AsSource(const Value& element) {
  // An empty element is a valid answer, a null transform inside the optional, while nullopt means
  // the argument cannot be used. Detonate tests only the optional, so the two must stay distinct.
  if (!element.HasValue()) return nullptr;
  engine::Object* object = element.AsObject();
  if (object == nullptr) {
    // A reference that is unset or destroyed is none; any other value is no source at all.
    return element.type()->as_object != nullptr ? std::optional<Transform*>(nullptr) : std::nullopt;
  }
  if (auto* transform = dynamic_cast<Transform*>(object)) return transform;
  return std::nullopt;
}

}  // namespace

LANTERN_STATIC_RESET(DamageReceiver) { Registry::DiscardShared(); }

LANTERN_REGISTER(DamageReceiver) {
  LANTERN_FIELD(FullHealth);
  LANTERN_FIELD(DeathPrefabs);
  LANTERN_FIELD(DeathDelayMin);
  LANTERN_FIELD(DeathDelayMax);
  LANTERN_FIELD(RemainingHealth);
  LANTERN_FIELD(InstantDeath);
  LANTERN_FIELD(DyingSound);
  LANTERN_FIELD(CollisionDamageThreshold);
  LANTERN_FIELD(CollisionDamageFactor);
  LANTERN_FIELD(RespawnEnabled);
  LANTERN_FIELD(RespawnDelayMin);
  LANTERN_FIELD(RespawnDelayMax);
  LANTERN_FIELD(RespawnClearRadius);
  LANTERN_FIELD(ReappearSound);
  LANTERN_FIELD(ObsoleteReference);
  // The message forms of overloaded operations.
  t.Method<static_cast<void (DamageReceiver::*)(float)>(&DamageReceiver::Damage)>(kDamageMessage);
  LANTERN_CALLABLE(Detonate);
  t.Method<static_cast<void (DamageReceiver::*)()>(&DamageReceiver::Die)>(kDieMessage);
  LANTERN_CALLABLE(Reset);
}

void DamageReceiver::Awake() {
  Audio = GetComponent<engine::AudioSource>();
  RemainingHealth = FullHealth;
  MigrateLegacySettings();
  // Replaces an entry left by an earlier lookup, such as a stored "none" from before this receiver
  // existed. Colliders on child objects are not entered here; GetForCollider adds them when they
  // are first asked for.
  if (auto* collider = GetComponent<engine::Collider>()) Registry::Shared().Store(collider, this);
}

// Damage -------------------------------------------------------------------------------------------

void DamageReceiver::Damage(float amount) { Damage(DamageRecord(amount)); }

void DamageReceiver::Damage(const DamageRecord& record) { ReceiveDamage(record); }

// The checks run in order and the first that fails names the outcome, with the health untouched.
DamageReceiver::DamageOutcome DamageReceiver::ReceiveDamage(const DamageRecord& record) {
  if (!isActiveAndEnabled()) return DamageOutcome::Ignored;
  if (!framework::AuthorityFlag::IsAuthority()) return DamageOutcome::NoAuthority;
  if (RemainingHealth <= 0) return DamageOutcome::AlreadyDead;

  // Stored only when set, so a hit without a source keeps the earlier culprits. This has to come
  // before the own-bullet test, which reads source_.
  if (record.Source) source_ = record.Source.get();
  if (record.Originator) originator_ = record.Originator.get();
  // The stored field, not the defaulting Source(): an object is not hurt by its own bullets.
  if (record.Kind == DamageRecord::kBullet && source_.get() == transform()) return DamageOutcome::OwnBullet;

  // The upper bound matters for healing: with FullHealth 1 and 0.5 left, a damage of -2 gives 2.5,
  // cut to 1. There is no lower bound, so health may end below zero, and the tests for death
  // therefore use <= 0.
  RemainingHealth = std::min(RemainingHealth - record.Damage, FullHealth);

  if (framework::AuthorityFlag::Networked && record.Source) {
    // A record made with a source alone credits that source; the channel refuses a null culprit.
    Transform* culprit = record.Originator ? record.Originator.get() : record.Source.get();
    RelayDamageChannel::Send(kRelayDamageEvent, transform()->root(), culprit, record.Damage);
  }

  // From here on further hits, healing included, return AlreadyDead, so hits start one death only,
  // even while the timer is still running.
  if (RemainingHealth <= 0) {
    if (InstantDeath)
      SendMessage(kDieMessage, engine::SendMessageOptions::RequireReceiver);
    else
      framework::TimerScheduler::Schedule(engine::Random::Range(DeathDelayMin, DeathDelayMax),
                                          framework::TimerCallback::Bind<&DamageReceiver::SendDie>(this, "SendDie"));
  }
  return DamageOutcome::Taken;
}

void DamageReceiver::SendDie() { SendMessage(kDieMessage, engine::SendMessageOptions::RequireReceiver); }

void DamageReceiver::OnCollisionEnter(const engine::Collision& collision) {
  // The speed enters squared, so doubling it makes the strength four times as large. At a relative
  // speed of 12 the strength is 144 * 0.1 = 14.4, above the default threshold of 10, and a factor
  // of 0.5 turns it into 7.2 damage.
  const float strength = collision.relativeVelocity().sqrMagnitude() * kImpactStrengthFactor;
  // Written as a negated comparison so that a strength that is not a number is turned away too.
  if (!(strength > CollisionDamageThreshold)) return;
  const float damage = strength * CollisionDamageFactor;
  // With the default factor of 0 every collision ends here; a negative factor cannot heal.
  if (damage <= 0) return;
  // Works out the result before the hit is dealt, because ReceiveDamage reads the flag to decide
  // whether death waits for the random delay.
  if (RemainingHealth - damage <= 0) InstantDeath = true;
  Transform* other = collision.collider() ? collision.collider()->transform() : nullptr;
  Damage(DamageRecord(damage, other, other, DamageRecord::kImpact));
}

// Death --------------------------------------------------------------------------------------------

void DamageReceiver::Detonate(const Value& sources) {
  // The argument is taken whole or not at all: both elements are converted before anything is
  // stored, so a bad second one leaves the remembered sources as they were.
  const auto* elements = sources.TryAs<std::vector<Value>>();
  std::optional<Transform*> source, originator;
  if (elements != nullptr && elements->size() == 2) {
    source = AsSource((*elements)[0]);
    originator = AsSource((*elements)[1]);
  }
  if (!source || !originator) {
    engine::Debug::LogWarning(fmt::format(kDetonateWarningFormat, ToString()));
    return;
  }
  source_ = *source;
  originator_ = *originator;
  Die();
}

void DamageReceiver::Die(Transform* source) {
  source_ = source;
  originator_ = source;
  Die();
}

// Looks at neither health nor authority, so a direct call or Detonate kills an object at full
// health. A receiver that is inactive or disabled ignores it, which also stops a second Die after
// the object has been deactivated.
void DamageReceiver::Die() {
  if (!isActiveAndEnabled()) return;
  // The sound needs the object's audio source and the prefabs need its pose, so both come before
  // the removal.
  PlayDyingSound();
  SpawnDeathPrefabs(true);
  if (Respawner() == nullptr) {
    FrameworkUtility::Destroy(gameObject());
  } else {
    // This object will come back, and would otherwise return with the old holes on it.
    RemoveAttachedDecals();
    FrameworkUtility::SetActive(gameObject(), false);
  }
  // A flag set by a killing impact must not take away the delay of the next death.
  InstantDeath = false;
  AnnounceDeath();
}

void DamageReceiver::PlayDyingSound() {
  if (!Audio || !DyingSound) return;
  // Ties the sound to the game's speed: at a time scale of 0.5 it plays at half pitch.
  Audio->SetPitch(engine::Time::timeScale());
  Audio->PlayOneShot(DyingSound);
}

void DamageReceiver::SpawnDeathPrefabs(bool tellSource) {
  for (const auto& prefab : DeathPrefabs) {
    if (!prefab) continue;
    auto* spawned = dynamic_cast<GameObject*>(
        FrameworkUtility::Instantiate(prefab.get(), transform()->position(), transform()->rotation()));
    if (spawned == nullptr || !tellSource) continue;
    // Uses Originator() and not the field, so a death without a known culprit is credited to the
    // dead object itself. A prefab that does not handle the event is fine.
    SourceChannel::Send(spawned->transform(), kSetSourceEvent, Originator(),
                        framework::TargetEventOptions::ReceiverOptional);
  }
}

void DamageReceiver::AnnounceDeath() {
  // Die can run without authority, so the test that ReceiveDamage makes for hits is needed here
  // again.
  if (framework::AuthorityFlag::Networked && framework::AuthorityFlag::IsAuthority())
    RelayDeathChannel::Send(kRelayDeathEvent, transform()->root());
}

void DamageReceiver::Reset() {
  RemainingHealth = FullHealth;
  source_ = nullptr;
  originator_ = nullptr;
}

bool DamageReceiver::IsBulletHole(const GameObject& object) const {
  // The class is looked up by name, which spares this code a dependency on it. If no such type is
  // found, nothing counts as a hole.
  const engine::Type* hole = engine::Type::Find(kBulletHoleClass);
  return hole != nullptr && object.GetComponent(*hole) != nullptr;
}

void DamageReceiver::RemoveAttachedDecals() {
  // Holes are collected first and destroyed after the walk, so the tree does not change while it
  // is being visited. Starting at the children keeps the receiver's own object out.
  std::vector<GameObject*> holes;
  for (Transform* child : transform()->children())
    child->gameObject()->VisitTree(true, [&](const GameObject* g) {
      if (IsBulletHole(*g)) holes.push_back(g->transform()->gameObject());
      return true;
    });
  for (GameObject* hole : holes) FrameworkUtility::Destroy(hole);
}

// Sources and lookups ------------------------------------------------------------------------------

Transform* DamageReceiver::Source() {
  if (!source_) source_ = transform();
  return source_.get();
}

Transform* DamageReceiver::Originator() {
  if (!originator_) originator_ = transform();
  return originator_.get();
}

TimedRespawn* DamageReceiver::Respawner() {
  // A null result is not kept, so a respawner added later, as MigrateLegacySettings does, is found
  // by the next call.
  if (!respawner_) respawner_ = GetComponent<TimedRespawn>();
  return respawner_.get();
}

DamageReceiver* DamageReceiver::GetForCollider(const engine::Collider* collider) {
  if (!engine::Object::IsAlive(collider)) return nullptr;
  Registry& registry = Registry::Shared();
  DamageReceiver* found = nullptr;
  if (registry.Find(collider, found)) return found;
  // The walk starts at the collider's own object, so the nearest receiver wins. A receiver added
  // above a collider after its first lookup is not seen until that collider's entry is gone.
  for (Transform* t = collider->transform(); t != nullptr && found == nullptr; t = t->parent())
    found = t->gameObject()->GetComponent<DamageReceiver>();
  registry.Store(collider, found);
  return found;
}

void DamageReceiver::ClearColliderRegistry() { Registry::Shared().Clear(); }

size_t DamageReceiver::RegisteredColliderCount() {
  // Counting must not create the table and its scene-load hook, so this does not go through
  // Shared().
  const Registry* registry = Registry::SharedIfMade();
  return registry ? registry->size() : 0;
}

// Older set-ups ------------------------------------------------------------------------------------

TimedRespawn* DamageReceiver::AddLegacyRespawner() { return gameObject()->AddComponent<TimedRespawn>(); }

// Runs on awake and again from ConvertSceneReceivers. The settings are cleared at the end, so a
// second run finds none and adds nothing.
bool DamageReceiver::MigrateLegacySettings() {
  if (ObsoleteReference) engine::Debug::LogWarning(fmt::format(kObsoleteReferenceWarningFormat, ToString()));

  std::vector<std::string> set;
  if (RespawnEnabled) set.emplace_back("RespawnEnabled");
  // Exact comparison works because the marker is assigned and never computed. A delay of 0 counts
  // as set.
  if (RespawnDelayMin != kUnsetSetting) set.emplace_back("RespawnDelayMin");
  if (RespawnDelayMax != kUnsetSetting) set.emplace_back("RespawnDelayMax");
  if (RespawnClearRadius != kUnsetSetting) set.emplace_back("RespawnClearRadius");
  const bool obsoleteSound = ReappearSound && !PlaysReappearSound();
  if (obsoleteSound) set.emplace_back("ReappearSound");
  // One setting is enough to go on, even when RespawnEnabled is false.
  if (set.empty()) return false;
  engine::Debug::LogWarning(fmt::format(kLegacySettingsWarningFormat, ToString(), fmt::join(set, ", ")));

  bool added = false;
  // A respawner that is already there keeps its own values; the old settings are then dropped and
  // the answer is false.
  if (GetComponent<TimedRespawn>() == nullptr) {
    TimedRespawn* respawner = AddLegacyRespawner();
    added = respawner != nullptr;
    if (respawner != nullptr) {
      // Only values that were set are copied. With just RespawnDelayMin at 3, the new respawner
      // gets 3 and keeps its own defaults for the rest.
      if (RespawnDelayMin != kUnsetSetting) respawner->RespawnDelayMin = RespawnDelayMin;
      if (RespawnDelayMax != kUnsetSetting) respawner->RespawnDelayMax = RespawnDelayMax;
      if (RespawnClearRadius != kUnsetSetting) respawner->SpawnCheckRadius = RespawnClearRadius;
      if (obsoleteSound) respawner->ReappearSound = ReappearSound;
    }
  }
  RespawnEnabled = false;
  RespawnDelayMin = kUnsetSetting;
  RespawnDelayMax = kUnsetSetting;
  RespawnClearRadius = kUnsetSetting;
  if (obsoleteSound) ReappearSound = nullptr;
  return added;
}

int DamageReceiver::ConvertSceneReceivers() {
  for (PlayerDamageReceiver* old : Object::FindObjectsOfType<PlayerDamageReceiver>()) {
    // The search also returns receivers of the derived class, which need no conversion.
    if (old->GetType().Is(FirstPersonDamageReceiver::StaticType())) continue;
    GameObject* player = old->gameObject();
    if (player->GetComponent<framework::FirstPersonEventHub>() == nullptr) continue;
    // The settings are read before the old receiver goes, and it goes before the new one attaches
    // to the hub: its detaching would otherwise unbind the health the new one just bound.
    std::vector<std::pair<const engine::FieldInfo*, Value>> settings;
    // The list comes from the base type, so each field read here also exists on the derived
    // receiver that replaces the old one.
    for (const engine::FieldInfo* field : PlayerDamageReceiver::StaticType().Fields())
      if (field->IsPublic() && !field->is_static) settings.emplace_back(field, field->Get(old));
    Object::DestroyImmediate(old);
    auto* fresh = player->AddComponent<FirstPersonDamageReceiver>();
    for (const auto& [field, value] : settings) field->Set(fresh, value);
  }
  int added = 0;
  // Comes after the conversion so that fresh receivers, which now hold the copied settings, are
  // migrated too.
  for (DamageReceiver* receiver : Object::FindObjectsOfType<DamageReceiver>())
    if (receiver->MigrateLegacySettings()) ++added;
  return added;
}

}  // namespace gameplay
