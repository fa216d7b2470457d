/*
 * Two paths lead to the same two actions. At start, or when called by name, the saved value is
 * compared through the kKinds table; on contact, Entered judges the object that touched and does
 * not look at the saved value. Both paths end in Hide or Send, and nothing here writes to the
 * store.
 */
#include "progress/saved/SavedStateRestorer.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "progress/saved/GameTags.h"
#include "progress/saved/SaveFlags.h"

namespace progress {

using engine::PlayerPrefs;

// The position in this array is the meaning of `kind`, so reordering it changes what existing
// scenes compare. Floats must be exactly equal. An expected flag of false also matches a key that
// was never stored, because GetBool reads that as false.
const std::array<RestorerKind, 4> SavedStateRestorer::kKinds = {
    RestorerKind{[](const SavedStateRestorer& r) { return PlayerPrefs::GetFloat(r.stateKey) == r.expectedFloat; }},
    RestorerKind{[](const SavedStateRestorer& r) { return PlayerPrefs::GetInt(r.stateKey) == r.expectedInt; }},
    RestorerKind{[](const SavedStateRestorer& r) { return PlayerPrefs::GetString(r.stateKey) == r.expectedText; }},
    RestorerKind{[](const SavedStateRestorer& r) { return SaveFlags::GetBool(r.stateKey) == r.expectedFlag; }},
};

void SavedStateRestorer::Start() { CheckSavedState(); }

void SavedStateRestorer::CheckSavedState() {
  if (mode != kCheckAtStart) return;
  // Must come before the cast to an unsigned index: a kind of -1 would otherwise become a huge
  // one.
  if (kind < 0 || kind >= static_cast<int>(kKinds.size())) return;
  if (!kKinds[static_cast<size_t>(kind)].matches(*this)) return;
  if (action == kHide) Hide();
  else if (action == kSendMessage) Send();
}

// hideSelf takes precedence: when it is set, the target list is not touched. Empty entries in the
// list are skipped.
void SavedStateRestorer::Hide() {
  if (hideSelf) {
    gameObject()->SetActive(false);
    return;
  }
  for (const auto& t : targets)
    if (t) t->SetActive(false);
}

void SavedStateRestorer::Send() const {
  if (messageTarget) messageTarget->SendMessage(messageName, engine::SendMessageOptions::RequireReceiver);
}

// Hiding depends on who entered, by the player tag or by identity with specificObject; sending a
// message does not look at the object at all.
void SavedStateRestorer::Entered(engine::GameObject* other) {
  if (action == kHide) {
    if (!other) return;
    const bool match = byPlayerTag ? other->CompareTag(GameTags::kPlayer) : other == specificObject.get();
    if (match) Hide();
  } else if (action == kSendMessage) {
    Send();
  }
}

void SavedStateRestorer::OnTriggerEnter(engine::Collider* other) { Entered(other ? other->gameObject() : nullptr); }

// Prefers the rigidbody's object over the collider's, so a hit on a child collider is judged by
// the object that carries the body.
void SavedStateRestorer::OnCollisionEnter(const engine::Collision& collision) {
  engine::Rigidbody* body = collision.rigidbody();
  engine::Collider* collider = collision.collider();
  Entered(body ? body->gameObject() : collider ? collider->gameObject() : nullptr);
}

LANTERN_REGISTER(SavedStateRestorer) {
  LANTERN_FIELD(mode);
  LANTERN_FIELD(byPlayerTag);
  LANTERN_FIELD(specificObject);
  LANTERN_FIELD(stateKey);
  LANTERN_FIELD(kind);
  LANTERN_FIELD(expectedFloat);
  LANTERN_FIELD(expectedInt);
  LANTERN_FIELD(expectedText);
  LANTERN_FIELD(expectedFlag);
  LANTERN_FIELD(action);
  LANTERN_FIELD(messageTarget);
  LANTERN_FIELD(messageName);
  LANTERN_FIELD(hideSelf);
  LANTERN_FIELD(targets);
  LANTERN_CALLABLE(CheckSavedState);
}

}  // namespace progress
