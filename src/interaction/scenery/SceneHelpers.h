#pragma once
// The single-purpose components that level scenes put on objects: timed removal, an animation
// state's speed, the player's layer and tag, floating, a delayed show, a randomly appearing
// object, a kept rotation, following the ground, a mirrored reflection probe, a collider-sized
// child and an orbit.

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/ReflectionProbe.h"

#include <string>
#include <vector>

namespace interaction {

class TimedSelfDestruct : public engine::Behaviour {
  LANTERN_OBJECT(TimedSelfDestruct, engine::Behaviour)

  float lifetime = 5.1f;
  float elapsed = 0;

  void Update() override;
};

class AnimationStateSpeed : public engine::Behaviour {
  LANTERN_OBJECT(AnimationStateSpeed, engine::Behaviour)

  float speed = 0.2f;
  std::string stateName;

  void Start() override;
};

// Puts the object and its direct children on the player's layer, and tags the children as the
// player; the object keeps its own tag.
class PlayerTagSetter : public engine::Behaviour {
  LANTERN_OBJECT(PlayerTagSetter, engine::Behaviour)

  static constexpr int kPlayerLayer = 8;

  void Start() override;
};

// Swings along the parent's z axis around the parent's origin; local x and y are held at 0.
class FloatingMotion : public engine::Behaviour {
  LANTERN_OBJECT(FloatingMotion, engine::Behaviour)

  float period = 1.0f;
  float amplitude = 1.0f;

  void Start() override;
  void Update() override;

 private:
  engine::Ref<engine::Transform> cached_;
  float elapsed_ = 0;
};

// Shows and hides a target by named messages; ShowLater shows it after `showDelay` unless Cancel
// comes first.
class DelayedShow : public engine::Behaviour {
  LANTERN_OBJECT(DelayedShow, engine::Behaviour)

  static constexpr const char* kShowMethod = "Show";

  engine::Ref<engine::GameObject> target;
  float showDelay = 0.3f;

  void Hide();
  void Show();
  void ShowLater();
  void Cancel();
};

// Shows its target now and then for a moment, with a random sound, for ever.
class BlinkingObject : public engine::Behaviour {
  LANTERN_OBJECT(BlinkingObject, engine::Behaviour)

  float minPause = 5.0f;
  float maxPause = 30.0f;
  float minShowAfterSound = 0.05f;
  float maxShowAfterSound = 0.1f;
  engine::Ref<engine::GameObject> target;
  std::vector<engine::Ref<engine::AudioClip>> clips;

  void Start() override;

 private:
  engine::Coroutine Blink();
};

// Holds the world rotation the object started with, whatever its parents do.
class RotationKeeper : public engine::Behaviour {
  LANTERN_OBJECT(RotationKeeper, engine::Behaviour)

  void Start() override;
  void Update() override;

 private:
  engine::Quaternion rotation_;
};

// Keeps the object at a height above the ground under where it started (or above an anchor).
class GroundFollower : public engine::Behaviour {
  LANTERN_OBJECT(GroundFollower, engine::Behaviour)

  float heightOffset = 1.0f;
  engine::Ref<engine::GameObject> anchor;
  engine::Vector3 startPosition;

  void Start() override;
  void Update() override;
};

// Mirrors the main camera at height 0 and captures from there, for reflections on a floor.
class ReflectionProbeFollower : public engine::Behaviour {
  LANTERN_OBJECT(ReflectionProbeFollower, engine::Behaviour)

  void Start() override;
  void Update() override;

 private:
  engine::Ref<engine::ReflectionProbe> probe_;
  engine::Ref<engine::Transform> camera_;
};

// Takes the world size of the first collider above it as its local scale.
class ParentColliderScaler : public engine::Behaviour {
  LANTERN_OBJECT(ParentColliderScaler, engine::Behaviour)

  void Start() override;

 private:
  engine::Ref<engine::Collider> collider_;
};

// 20 degrees a second around the vertical through `center`.
class OrbitSpinner : public engine::Behaviour {
  LANTERN_OBJECT(OrbitSpinner, engine::Behaviour)

  static constexpr float kDegreesPerSecond = 20.0f;

  engine::Ref<engine::Transform> center;

  void Update() override;
};

}  // namespace interaction
