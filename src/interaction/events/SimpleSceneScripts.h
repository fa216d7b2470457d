#pragma once
// The small scene scripts that the levels scatter about: an object shown a while after the level
// starts, a used prop that plays a sound and switches objects, a toggle, a script that removes its
// object. Each answers the use message with its first entry, `Play`; later entries carry names
// of their own, given beside each class, for the scene's relays and senders.

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "interaction/events/SceneSteps.h"

namespace interaction {

// Shows its target, with all its children, in every frame once more than `delay` seconds of frame
// time have summed up.
class TimedActivator : public engine::Behaviour {
  LANTERN_OBJECT(TimedActivator, engine::Behaviour)

  steps::ObjectField target;
  float delay = 2.0f;
  float elapsed = 0;

  void Update() override;
};

// Ten seconds after its entry, switches on the target's first-person input (player::FirstPersonInput),
// giving the player the controls back after an opening scene.
class DelayedBehaviourEnable : public engine::Behaviour {
  LANTERN_OBJECT(DelayedBehaviourEnable, engine::Behaviour)

  static constexpr const char* kEnableLater = "EnableLater";

  steps::ObjectField target;

  void Play() { StartCoroutine(kEnableLater); }
  engine::Coroutine EnableLater();
};

class WaitThenShow : public engine::Behaviour {
  LANTERN_OBJECT(WaitThenShow, engine::Behaviour)

  static constexpr const char* kShowLater = "ShowLater";

  steps::ObjectField target;

  void Play() { StartCoroutine(kShowLater); }
  engine::Coroutine ShowLater();
};

// Shows an object for four seconds with the used object's collider off meanwhile.
class TemporaryReveal : public engine::Behaviour {
  LANTERN_OBJECT(TemporaryReveal, engine::Behaviour)

  static constexpr const char* kReveal = "Reveal";

  steps::ObjectField revealed;
  steps::ObjectField colliderObject;

  void Play() { StartCoroutine(kReveal); }
  engine::Coroutine Reveal();
};

class SelfDestroy : public engine::Behaviour {
  LANTERN_OBJECT(SelfDestroy, engine::Behaviour)

  float delay = 0;

  void Play();
};

class SelfDestroyDelayed : public engine::Behaviour {
  LANTERN_OBJECT(SelfDestroyDelayed, engine::Behaviour)

  static constexpr const char* kSecondEntry = "Rest";

  float delay = 5.0f;

  void Play();
  void Rest() {}
};

// Stops the target's animation on the first entry, plays its current clip on the next.
class AnimationPlayToggle : public engine::Behaviour {
  LANTERN_OBJECT(AnimationPlayToggle, engine::Behaviour)

  bool playing = true;
  steps::ObjectField target;

  void Play();
};

// Hides the target with its children on the first entry, shows it on the next.
class RecursiveActiveToggle : public engine::Behaviour {
  LANTERN_OBJECT(RecursiveActiveToggle, engine::Behaviour)

  bool active = true;
  steps::ObjectField target;

  void Play();
};

class SoundObjectSwitch : public engine::Behaviour {
  LANTERN_OBJECT(SoundObjectSwitch, engine::Behaviour)

  steps::ObjectField hideFirst;
  steps::ObjectField hideSecond;
  steps::ObjectField showFirst;
  steps::ObjectField showSecond;
  steps::ObjectField showThird;
  steps::SoundField sound;
  steps::ObjectField soundSource;

  void Play();
};

class SoundObjectSwap : public engine::Behaviour {
  LANTERN_OBJECT(SoundObjectSwap, engine::Behaviour)

  steps::ObjectField shown;
  steps::ObjectField hidden;
  steps::SoundField sound;
  steps::ComponentField soundSource;

  void Play();
};

// Also serves the second scene component with the same fields and entry.
class SoundObjectReveal : public engine::Behaviour {
  LANTERN_OBJECT(SoundObjectReveal, engine::Behaviour)

  steps::ObjectField shown;
  steps::SoundField sound;
  steps::ComponentField soundSource;

  void Play();
};

class SoundObjectHide : public engine::Behaviour {
  LANTERN_OBJECT(SoundObjectHide, engine::Behaviour)

  steps::ObjectField soundSource;
  steps::SoundField sound;
  steps::ObjectField hidden;

  void Play();
};

class SoundAnimationPlayer : public engine::Behaviour {
  LANTERN_OBJECT(SoundAnimationPlayer, engine::Behaviour)

  steps::ObjectField target;
  steps::ClipField animationClip;
  steps::SoundField sound;

  void Play();
};

class SoundAnimationPair : public engine::Behaviour {
  LANTERN_OBJECT(SoundAnimationPair, engine::Behaviour)

  static constexpr const char* kSecondEntry = "PlaySecond";

  steps::ObjectField target;
  steps::ClipField firstAnimation;
  steps::SoundField firstSound;
  steps::SoundField secondSound;
  steps::ClipField secondAnimation;

  void Play();
  void PlaySecond();
};

class ObjectStateSwitch : public engine::Behaviour {
  LANTERN_OBJECT(ObjectStateSwitch, engine::Behaviour)

  steps::ObjectField first;
  steps::ObjectField second;
  steps::ObjectField third;
  steps::ObjectField fourth;
  steps::ObjectField fifth;

  void Play();
};

class ObjectSwitchPair : public engine::Behaviour {
  LANTERN_OBJECT(ObjectSwitchPair, engine::Behaviour)

  static constexpr const char* kSecondEntry = "PlaySecond";

  steps::ObjectField first;
  steps::ObjectField second;
  steps::ObjectField third;
  steps::ObjectField fourth;
  steps::ObjectField fifth;

  void Play();
  void PlaySecond();
};

class CameraPairDisabler : public engine::Behaviour {
  LANTERN_OBJECT(CameraPairDisabler, engine::Behaviour)

  steps::ComponentField firstCamera;
  steps::ComponentField secondCamera;

  void Play();
};

// Placeholders the scenes still carry; they do nothing.
class EmptyBehaviour : public engine::Behaviour {
  LANTERN_OBJECT(EmptyBehaviour, engine::Behaviour)

  void Start() override {}
  void Update() override {}
};

class EmptyBehaviourB : public engine::Behaviour {
  LANTERN_OBJECT(EmptyBehaviourB, engine::Behaviour)

  void Start() override {}
  void Update() override {}
};

}  // namespace interaction
