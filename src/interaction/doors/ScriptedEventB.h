#pragma once
// A door, lid or drawer that the player opens and closes: two clips of a legacy Animation with a
// sound each, optionally closing by itself after a delay. Its lock (PropLock) may keep it shut
// for good, until the player uses an item on it, or until a saved flag is set; a locked door
// answers with a sound and a short message. It also answers an inspect request. The interaction
// raycaster reads `usable` on objects of tag H (the first part of that tag).

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "interaction/doors/PropLock.h"
#include "interaction/examine/ExamineScheme.h"
#include "interaction/raycaster/InteractionVocabulary.h"

#include <string>

namespace interaction {

class ScriptedEventB : public engine::Behaviour {
  LANTERN_OBJECT(ScriptedEventB, engine::Behaviour)

  // The open clip's default is the text of the door's action message.
  static constexpr const char* kOpenClip = InteractionVocabulary::kActionH;
  static constexpr const char* kCloseClip = "Close";
  static constexpr const char* kCloseAfterDelay = "CloseAfterDelay";

  // Its messageTime also times the lock's messages.
  ExamineScheme inspect;
  std::string openClip = kOpenClip;
  std::string closeClip = kCloseClip;
  // Closes by itself autoCloseDelay seconds after each opening; Close then does nothing, so in
  // Free mode every second Interact only flips isOpen back, silently.
  bool autoClose = false;
  float autoCloseDelay = 3.0f;
  // Set by the scene only; the component itself never reads it.
  bool usable = false;
  // Carries the Animation that plays the clips.
  engine::Ref<engine::GameObject> animatedObject;
  // Played once on the own AudioSource, when set.
  engine::Ref<engine::AudioClip> openSound;
  engine::Ref<engine::AudioClip> closeSound;
  PropLock lock;
  // The toggle state of a free door; it starts closed.
  bool isOpen = false;

  void Start() override;

  // The use message reaches it: the lock's test, then open or close.
  void Interact();
  void Open();
  void Close();

  engine::Coroutine CloseAfterDelay();
  engine::Coroutine ShowLocked() { return lock.Feedback(*this, lock.lockedTexts, inspect.messageTime); }
  engine::Coroutine ShowWrongItem() { return lock.Feedback(*this, lock.wrongItemTexts, inspect.messageTime); }

  // The door's action message reaches it.
  void Inspect() { inspect.Inspect(*this); }
  engine::Coroutine InspectRoutineA() { return inspect.RoutineA(); }
  engine::Coroutine InspectRoutineB() { return inspect.RoutineB(); }

 private:
  void PlayClip(const std::string& clip) const;
};

}  // namespace interaction
