#pragma once
// A door that ends the level when the player comes within 5 units: the player's look control goes
// off and the door's view takes over, a sound plays, the screen fades and the next scene loads.
// While the player is farther than 5 units it keeps the player's look control on, every frame,
// also after its sequence has run. Exactly 5 units does neither.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace progress {

class LookControl;

class ExitDoor : public engine::Behaviour {
  LANTERN_OBJECT(ExitDoor, engine::Behaviour)

  static constexpr float kReach = 5.0f;
  static constexpr float kViewSensitivityX = 0.5f;
  static constexpr float kViewSensitivityY = 1.0f;
  static constexpr float kViewSeconds = 4.0f;
  static constexpr float kFadeSeconds = 2.0f;
  static constexpr float kEndSeconds = 1.0f;

  engine::Ref<engine::Transform> player;
  // What the door's own object keeps facing.
  engine::Ref<engine::Transform> lookTarget;
  engine::Ref<engine::AudioClip> doorSound;
  engine::Ref<engine::AudioSource> soundSource;
  // Where the door's own object jumps when the sequence starts.
  engine::Ref<engine::Transform> viewPoint;
  // Its object's look control is switched on by the sequence.
  engine::Ref<engine::Component> controlOnHolder;
  // Its object's look control is on while the player is away, off once the sequence starts.
  engine::Ref<engine::Component> controlOffHolder;
  // Never re-arms.
  bool armed = true;
  // Its object's Camera goes off when the sequence starts.
  engine::Ref<engine::Component> playerCamera;
  engine::Ref<engine::GameObject> sequenceCamera;
  engine::Ref<engine::GameObject> firstShown;
  engine::Ref<engine::GameObject> promptFirst;
  engine::Ref<engine::GameObject> promptSecond;
  engine::Ref<engine::GameObject> removeFirst;
  engine::Ref<engine::GameObject> removeSecond;
  engine::Ref<engine::GameObject> endShownFirst;
  engine::Ref<engine::GameObject> endShownSecond;

  void Start() override;
  void Update() override;

 private:
  static LookControl& ControlOf(const engine::Ref<engine::Component>& holder);
  float PlayerDistance() const;
  engine::Coroutine DoorSequence();
  engine::Coroutine FinalStep();

  engine::Ref<engine::Transform> own_;
};

}  // namespace progress
