/*
 * Turns the prop with the player's view in a cycle of decide, capture, follow and commit.
 * EvaluateLock sets engaged from the lock, CaptureReference stores the player's yaw as the zero
 * point, Update rewrites the prop's rotation each frame while engaged is true, and ReleaseTurn
 * makes the reached angle the next base. The angle is computed from baseAngle and the captured
 * yaw, not added up frame by frame, so rounding does not pile up.
 */
#include "interaction/doors/ScriptedEventC.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "interaction/Required.h"
#include "interaction/items/ChosenItem.h"
#include "progress/saved/GameTags.h"

namespace interaction {

void ScriptedEventC::Start() {
  turnDirection = -1;
  player = Required(engine::GameObject::FindWithTag(progress::GameTags::kPlayer)).transform();
  const engine::Vector3 euler = transform()->eulerAngles();
  // Pitch and roll are kept as found and written back in Update, so only the yaw changes.
  startX = euler.x;
  baseAngle = euler.y;
  startZ = euler.z;
  yawDelta = 0;
  lock.Restore();
}

void ScriptedEventC::Update() {
  if (!engaged) return;
  playerYaw = player->eulerAngles().y;
  // Euler yaws wrap at 360: the change is taken the short way round, so crossing north is a
  // small turn and not a jump to a limit.
  yawDelta = engine::Mathf::DeltaAngle(referenceYaw, playerYaw) * turnDirection;
  // With baseAngle 0, a capture at 10 and the player now at 350, the short way round is -20,
  // reversed to 20 and doubled to 40; at 310 it would be 120, held at the default limit of 90.
  currentAngle = engine::Mathf::Clamp(baseAngle + yawDelta * turnFactor, minAngle, maxAngle);
  transform()->SetEulerAngles(engine::Vector3(startX, currentAngle, startZ));
  lock.Unlock();
}

void ScriptedEventC::EvaluateLock() {
  switch (lock.lockMode) {
    case LockMode::Free: engaged = true; break;
    case LockMode::Locked: engaged = false; break;
    // An empty requiredItem engages while nothing is chosen.
    case LockMode::NeedsItem: engaged = lock.ChosenIsRequired(); break;
    case LockMode::NeedsFlag: engaged = lock.FlagSet(); break;
  }
}

void ScriptedEventC::CaptureReference() {
  if (engaged) referenceYaw = player->eulerAngles().y;
}

void ScriptedEventC::ReleaseTurn() {
  switch (lock.lockMode) {
    case LockMode::Locked: StartCoroutine(PropLock::kShowLocked); break;
    case LockMode::NeedsItem:
      if (lock.ChosenIsWrong()) StartCoroutine(PropLock::kShowWrongItem);
      if (ChosenItem::IsEmpty()) StartCoroutine(PropLock::kShowLocked);
      break;
    case LockMode::NeedsFlag:
      if (!engaged) StartCoroutine(PropLock::kShowLocked);
      break;
    case LockMode::Free: break;
  }
  if (!engaged) return;
  // The clamped angle is kept, so the part of a turn past a limit is not added to the base.
  baseAngle = currentAngle;
  yawDelta = 0;
  lock.Unlock();
}

LANTERN_REGISTER(ScriptedEventC) {
  LANTERN_FIELD(turnFactor);
  LANTERN_FIELD(minAngle);
  LANTERN_FIELD(maxAngle);
  LANTERN_FIELD(inspect);
  LANTERN_FIELD(usable);
  LANTERN_FIELD(lock);
  LANTERN_FIELD(startX);
  LANTERN_FIELD(baseAngle);
  LANTERN_FIELD(startZ);
  LANTERN_FIELD(referenceYaw);
  LANTERN_FIELD(currentAngle);
  LANTERN_FIELD(playerYaw);
  LANTERN_FIELD(yawDelta);
  LANTERN_FIELD(player);
  LANTERN_FIELD(engaged);
  LANTERN_FIELD(turnDirection);
  LANTERN_CALLABLE(EvaluateLock);
  LANTERN_CALLABLE(CaptureReference);
  LANTERN_CALLABLE(ReleaseTurn);
  RegisterLockFeedback(t);
  RegisterInspectEntries(t);
}

}  // namespace interaction
