#include "interaction/doors/PropLock.h"

#include "engine/audio/AudioSource.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/RecordForm.h"
#include "interaction/PromptLabel.h"
#include "interaction/Required.h"
#include "interaction/items/ChosenItem.h"
#include "progress/inventory/InventoryManager.h"
#include "progress/saved/SaveFlags.h"

namespace interaction {

void PropLock::Restore() {
  unlocked = !saveKey.empty() && engine::PlayerPrefs::GetInt(saveKey) == 1;
  if (unlocked) lockMode = LockMode::Free;
}

bool PropLock::ChosenIsRequired() const { return ChosenItem::Key() == requiredItem; }

bool PropLock::ChosenIsWrong() const { return !ChosenItem::IsEmpty() && !ChosenIsRequired(); }

bool PropLock::FlagSet() const { return engine::PlayerPrefs::GetInt(requiredFlagKey) == 1; }

bool PropLock::Unlock() {
  if (!ChosenIsRequired() || unlocked) return false;
  unlocked = true;
  if (!saveKey.empty()) progress::SaveFlags::SetBool(saveKey, true);
  lockMode = LockMode::Free;
  ChosenItem::Take(removeItem);
  progress::InventoryManager::Save();
  return true;
}

engine::Coroutine PropLock::Feedback(engine::Behaviour& owner, const LanguageTexts& texts, float seconds) const {
  PromptLabel::Clear();
  PlayOneShot(owner, lockedSound);
  PromptLabel::Show(texts);
  co_await engine::WaitForSeconds(seconds);
  PromptLabel::Clear();
}

void PropLock::PlayOneShot(engine::Behaviour& owner, engine::AudioClip* clip) {
  if (clip != nullptr) Required(owner.GetComponent<engine::AudioSource>()).PlayOneShot(clip, 1.0f);
}

}  // namespace interaction

namespace {

// The run-time `unlocked` is no setting.
constexpr auto kLockFields = [](auto& l, auto&& field) {
  return field("removeItem", l.removeItem) && field("saveKey", l.saveKey) && field("lockedSound", l.lockedSound) &&
         field("lockedTexts", l.lockedTexts) && field("wrongItemTexts", l.wrongItemTexts) &&
         field("lockMode", l.lockMode) && field("lockModeLabels", l.lockModeLabels) &&
         field("requiredItem", l.requiredItem) && field("requiredFlagKey", l.requiredFlagKey);
};
using LockForm = engine::RecordForm<interaction::PropLock, decltype(kLockFields)>;

}  // namespace

LANTERN_FILE_FORM(interaction::PropLock, LockForm::Read, LockForm::Write);
