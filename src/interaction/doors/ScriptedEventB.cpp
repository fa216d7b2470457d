/*
 * Opens and closes an animated prop according to its lock. Interact branches on the lock mode and
 * either starts a refusal message or calls Open, which plays the clip and then tries Unlock. A
 * successful Unlock frees the lock, so later uses take the Free branch, where isOpen alternates
 * between Open and Close.
 */
#include "interaction/doors/ScriptedEventB.h"

#include "engine/animation/Animation.h"
#include "interaction/Required.h"
#include "interaction/items/ChosenItem.h"

namespace interaction {

void ScriptedEventB::Start() {
  isOpen = false;
  lock.Restore();
}

void ScriptedEventB::Interact() {
  switch (lock.lockMode) {
    case LockMode::Free:
      isOpen = !isOpen;
      if (isOpen)
        Open();
      else
        Close();
      break;
    case LockMode::Locked: StartCoroutine(PropLock::kShowLocked); break;
    case LockMode::NeedsItem:
      // Three tests on their own: with an empty requiredItem and nothing chosen, the second and
      // the third both hold, and the door both complains and opens.
      if (lock.ChosenIsWrong()) StartCoroutine(PropLock::kShowWrongItem);
      if (ChosenItem::IsEmpty()) StartCoroutine(PropLock::kShowLocked);
      if (lock.ChosenIsRequired()) Open();
      break;
    case LockMode::NeedsFlag:
      if (lock.FlagSet())
        Open();
      else
        StartCoroutine(PropLock::kShowLocked);
      break;
  }
}

// Shared by every mode that lets the player through, so the item is used up here and not in
// Interact.
void ScriptedEventB::Open() {
  PropLock::PlayOneShot(*this, openSound);
  PlayClip(openClip);
  if (autoClose) StartCoroutine(kCloseAfterDelay);
  // The NeedsItem branch does not toggle isOpen. Setting it here makes the next use, now in the
  // Free branch, count as a close.
  if (lock.Unlock()) isOpen = true;
}

void ScriptedEventB::Close() {
  // With autoClose the closing belongs to CloseAfterDelay alone.
  if (autoClose) return;
  PropLock::PlayOneShot(*this, closeSound);
  PlayClip(closeClip);
}

// Plays the closing sound and clip itself, because Close returns early when autoClose is set. The
// delay counts from the start of opening: at 5 seconds, a 2-second opening clip leaves the prop
// open for 3.
engine::Coroutine ScriptedEventB::CloseAfterDelay() {
  co_await engine::WaitForSeconds(autoCloseDelay);
  PropLock::PlayOneShot(*this, closeSound);
  PlayClip(closeClip);
}

void ScriptedEventB::PlayClip(const std::string& clip) const {
  Required(animatedObject->GetComponent<engine::Animation>()).CrossFade(clip);
}

LANTERN_REGISTER(ScriptedEventB) {
  LANTERN_FIELD(inspect);
  LANTERN_FIELD(openClip);
  LANTERN_FIELD(closeClip);
  LANTERN_FIELD(autoClose);
  LANTERN_FIELD(autoCloseDelay);
  LANTERN_FIELD(usable);
  LANTERN_FIELD(animatedObject);
  LANTERN_FIELD(openSound);
  LANTERN_FIELD(closeSound);
  LANTERN_FIELD(lock);
  LANTERN_FIELD(isOpen);
  LANTERN_CALLABLE(Interact);
  LANTERN_CALLABLE_ALIAS(Interact, InteractionVocabulary::kUse);
  LANTERN_CALLABLE(Open);
  LANTERN_CALLABLE(Close);
  LANTERN_CALLABLE(CloseAfterDelay);
  // Interact starts ShowLocked and ShowWrongItem by name, which works only with this registration.
  RegisterLockFeedback(t);
  RegisterInspectEntries(t, InteractionVocabulary::kActionH);
}

}  // namespace interaction
