#pragma once
// A prop that the player turns about its vertical axis (a wheel, a valve, a hinged panel) by
// turning the view: while engaged, its yaw follows the player's yaw change since the capture,
// reversed and doubled, between two limits. Its lock (PropLock) decides whether it engages; a
// locked prop answers with a sound and a short message, and engaging it with the required item
// unlocks it for good. It also answers an inspect request, with no collider to switch. The
// interaction raycaster reads `usable` on objects of tag H (the second part of that tag).
//
// The scene's senders call EvaluateLock before CaptureReference (the capture needs `engaged`).

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "interaction/doors/PropLock.h"
#include "interaction/examine/ExamineScheme.h"

namespace interaction {

class ScriptedEventC : public engine::Behaviour {
  LANTERN_OBJECT(ScriptedEventC, engine::Behaviour)

  // Degrees of prop yaw per degree of player yaw.
  float turnFactor = 2.0f;
  float minAngle = 0;
  float maxAngle = 90;
  // Its messageTime also times the lock's messages; its inspectColliderObject is not used.
  ExamineScheme inspect;
  // Set by the scene only; the component itself never reads it.
  bool usable = false;
  PropLock lock;

  // Run time. Angles are Euler angles in degrees.
  float startX = 0;
  // The yaw a turn starts from: the start yaw at first, then each committed turn.
  float baseAngle = 0;
  float startZ = 0;
  // The player's yaw at capture.
  float referenceYaw = 0;
  // The clamped yaw last applied.
  float currentAngle = 0;
  float playerYaw = 0;
  float yawDelta = 0;
  engine::Ref<engine::Transform> player;
  bool engaged = false;
  float turnDirection = -1;

  // Without an object of the player tag the start ends with an error and the prop never turns.
  void Start() override;
  void Update() override;

  void EvaluateLock();
  void CaptureReference();
  // The lock's feedback; while engaged, the turn so far becomes the base of the next one, and
  // the required item unlocks the prop.
  void ReleaseTurn();

  engine::Coroutine ShowLocked() { return lock.Feedback(*this, lock.lockedTexts, inspect.messageTime); }
  engine::Coroutine ShowWrongItem() { return lock.Feedback(*this, lock.wrongItemTexts, inspect.messageTime); }

  void Inspect() { inspect.Inspect(*this); }
  engine::Coroutine InspectRoutineA() { return inspect.RoutineA(); }
  engine::Coroutine InspectRoutineB() { return inspect.RoutineB(false); }
};

}  // namespace interaction
