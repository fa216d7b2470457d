#include "progress/saved/SavedStateRestorer.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "progress/saved/GameTags.h"
#include "progress/saved/SaveFlags.h"

namespace progress {

using engine::PlayerPrefs;

const std::array<RestorerKind, 4> SavedStateRestorer::kKinds = {
    RestorerKind{[](const SavedStateRestorer& r) { return PlayerPrefs::GetFloat(r.stateKey) == r.expectedFloat; }},
    RestorerKind{[](const SavedStateRestorer& r) { return PlayerPrefs::GetInt(r.stateKey) == r.expectedInt; }},
    RestorerKind{[](const SavedStateRestorer& r) { return PlayerPrefs::GetString(r.stateKey) == r.expectedText; }},
    RestorerKind{[](const SavedStateRestorer& r) { return SaveFlags::GetBool(r.stateKey) == r.expectedFlag; }},
};

void SavedStateRestorer::Start() { CheckSavedState(); }

void SavedStateRestorer::CheckSavedState() {
  if (mode != kCheckAtStart) return;
  if (kind < 0 || kind >= static_cast<int>(kKinds.size())) return;
  if (!kKinds[static_cast<size_t>(kind)].matches(*this)) return;
  if (action == kHide) Hide();
  else if (action == kSendMessage) Send();
}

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

void SavedStateRestorer::OnCollisionEnter(const engine::Collision& collision) {
  engine::Rigidbody* body = collision.rigidbody();
  engine::Collider* collider = collision.collider();
  Entered(body ? body->gameObject() : collider ? collider->gameObject() : nullptr);
}

LANTERN_REGISTER(SavedStateRestorer) {
  t.Field("mode", &SavedStateRestorer::mode);
  t.Field("byPlayerTag", &SavedStateRestorer::byPlayerTag);
  t.Field("specificObject", &SavedStateRestorer::specificObject);
  t.Field("stateKey", &SavedStateRestorer::stateKey);
  t.Field("kind", &SavedStateRestorer::kind);
  t.Field("expectedFloat", &SavedStateRestorer::expectedFloat);
  t.Field("expectedInt", &SavedStateRestorer::expectedInt);
  t.Field("expectedText", &SavedStateRestorer::expectedText);
  t.Field("expectedFlag", &SavedStateRestorer::expectedFlag);
  t.Field("action", &SavedStateRestorer::action);
  t.Field("messageTarget", &SavedStateRestorer::messageTarget);
  t.Field("messageName", &SavedStateRestorer::messageName);
  t.Field("hideSelf", &SavedStateRestorer::hideSelf);
  t.Field("targets", &SavedStateRestorer::targets);
  t.Method<&SavedStateRestorer::CheckSavedState>("CheckSavedState");
}

}  // namespace progress
