#pragma once
// The lock of a door or a turnable prop: free, locked for good, locked until the player uses a
// given inventory item on it, or locked until a saved flag is set. A prop opened with its item
// remembers across runs that it was unlocked and may take the item. A locked prop answers with a
// sound and a short message; both props register those two routines (RegisterLockFeedback)
// under the names below, since they are started by name.
//
// In scene files the lock is one object of its settings by name: {"lockMode": "NeedsItem",
// "requiredItem": "Brass key", "saveKey": "cellar.door", "lockedTexts": {"english": "Locked."}}.

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/reflection/Record.h"
#include "engine/reflection/Value.h"
#include "interaction/LanguageTexts.h"

#include <string>
#include <vector>

namespace interaction {

enum class LockMode { Free = 0, Locked = 1, NeedsItem = 2, NeedsFlag = 3 };

struct PropLock {
  static constexpr const char* kFreeLabel = "Free";
  static constexpr const char* kLockedLabel = "Locked";
  static constexpr const char* kNeedsItemLabel = "Needs an item";
  static constexpr const char* kNeedsFlagLabel = "Needs a saved flag";
  static constexpr const char* kShowLocked = "ShowLocked";
  static constexpr const char* kShowWrongItem = "ShowWrongItem";

  // The unlocking item leaves the inventory.
  bool removeItem = false;
  // Where the unlock is remembered. Empty: never written nor read, so props left without a key
  // do not free each other.
  std::string saveKey;
  // Played by both feedback routines.
  engine::Ref<engine::AudioClip> lockedSound;
  LanguageTexts lockedTexts;
  LanguageTexts wrongItemTexts;
  // Any value but the four: the prop does nothing.
  LockMode lockMode = LockMode::Free;
  // Editor labels; not read at run time.
  std::vector<std::string> lockModeLabels{kFreeLabel, kLockedLabel, kNeedsItemLabel, kNeedsFlagLabel};
  // The item key (the item's name in the language it was stored in) that opens a NeedsItem prop.
  std::string requiredItem;
  // A NeedsFlag prop opens while the store holds the int 1 here.
  std::string requiredFlagKey;
  // Run time: opened with its item, or the saved flag says so.
  bool unlocked = false;

  // At start: only a stored 1 under saveKey frees the prop (2 does not).
  void Restore();
  bool ChosenIsRequired() const;
  // Something is chosen, and it is not the required item.
  bool ChosenIsWrong() const;
  bool FlagSet() const;
  // Runs when the chosen item is the required one and the prop is still locked: remembers the
  // unlock, frees the prop, takes the item when `removeItem`, forgets the choice and saves the
  // inventory. True when it ran. An empty requiredItem counts as chosen while nothing is.
  bool Unlock();

  // Empties the line, plays lockedSound, shows the texts for `seconds` and empties the line again.
  engine::Coroutine Feedback(engine::Behaviour& owner, const LanguageTexts& texts, float seconds) const;

  // The clip once at full volume on the owner's AudioSource, which the scene must give it; nothing
  // without a clip.
  static void PlayOneShot(engine::Behaviour& owner, engine::AudioClip* clip);

  LANTERN_RECORD_FIELDS();
};

// In an owner's registration block. The owner declares
//   engine::Coroutine ShowLocked();  engine::Coroutine ShowWrongItem();
// each forwarding to Feedback with its texts.
template <typename C>
void RegisterLockFeedback(engine::TypeBuilder<C>& t) {
  t.template Method<&C::ShowLocked>(PropLock::kShowLocked);
  t.template Method<&C::ShowWrongItem>(PropLock::kShowWrongItem);
}

}  // namespace interaction

LANTERN_ENUM_NAMES(interaction::LockMode, {{"Free", 0}, {"Locked", 1}, {"NeedsItem", 2}, {"NeedsFlag", 3}});
