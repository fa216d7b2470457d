/*
 * Decides whether a prop may open and records when its item has opened it. The owner calls Restore
 * first, then asks the Chosen and Flag tests, and calls Unlock on opening; from then on lockMode
 * is Free and the tests no longer matter to it.
 */
#include "interaction/doors/PropLock.h"

#include "engine/audio/AudioSource.h"
#include "engine/prefs/PlayerPrefs.h"
#include "interaction/PromptLabel.h"
#include "interaction/Required.h"
#include "interaction/items/ChosenItem.h"
#include "progress/inventory/InventoryManager.h"
#include "progress/saved/SaveFlags.h"

namespace interaction {

void PropLock::Restore() {
  unlocked = !saveKey.empty() && engine::PlayerPrefs::GetInt(saveKey) == 1;
  // Overrides the mode set in the scene, so a remembered prop starts out free.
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
  // The order matters: the item test above needs the choice that Take forgets, and saving
  // afterwards stores the inventory as Take left it.
  ChosenItem::Take(removeItem);
  progress::InventoryManager::Save();
  return true;
}

// The owner, the texts and this lock are used by reference across the wait, so they must outlive
// the routine.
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

// The run-time `unlocked` is no setting.
LANTERN_RECORD(PropLock) {
  LANTERN_RECORD_FIELD(removeItem);
  LANTERN_RECORD_FIELD(saveKey);
  LANTERN_RECORD_FIELD(lockedSound);
  LANTERN_RECORD_FIELD(lockedTexts);
  LANTERN_RECORD_FIELD(wrongItemTexts);
  LANTERN_RECORD_FIELD(lockMode);
  LANTERN_RECORD_FIELD(lockModeLabels);
  LANTERN_RECORD_FIELD(requiredItem);
  LANTERN_RECORD_FIELD(requiredFlagKey);
}

}  // namespace interaction
