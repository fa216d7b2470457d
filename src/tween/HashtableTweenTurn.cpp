// Rotate tweens: an object turns towards given angles, from given angles back to where it was, or
// by an offset in degrees or in whole turns. A towards turn takes the short way round on each
// axis; an offset turn adds up its steps about the axes of `space`, so a full offset lands on the
// orientation it started from turned by exactly the offset. A body with a rigid body turns in the
// physics step.

#include "engine/physics/Rigidbody.h"
#include "tween/HashtableTween.h"
#include "tween/TweenArgs.h"

namespace tween {

using engine::GameObject;
using engine::Hashtable;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

void HashtableTween::TurnTowards(GameObject* target, const Vector3& rotation, float time) {
  TurnTowards(target, PairsToTable(TweenKeys::kRotation, rotation, TweenKeys::kTime, time));
}

void HashtableTween::TurnTowards(GameObject* target, Hashtable args) {
  args = NormalizeArgs(args);
  TweenArgs::FreezeTransform(args, TweenKeys::kRotation);
  EnlistAs(target, args, TweenKinds::kTurn, TweenModes::kTo);
}

void HashtableTween::TurnFrom(GameObject* target, const Vector3& rotation, float time) {
  TurnFrom(target, PairsToTable(TweenKeys::kRotation, rotation, TweenKeys::kTime, time));
}

// The jump happens at the call, before any delay; the tween then turns back to the present angles.
void HashtableTween::TurnFrom(GameObject* target, Hashtable args) {
  args = NormalizeArgs(args);
  Transform& t = *engine::Ref<GameObject>(target)->transform();
  const bool local = TweenArgs::Flag(args, TweenKeys::kLocalSpace, TweenDefaults.LocalSpace);
  const Vector3 present = local ? t.localEulerAngles() : t.eulerAngles();
  const Vector3 from = TweenArgs::VectorOrComponents(args, TweenKeys::kRotation, &Transform::eulerAngles, present);
  if (local)
    t.SetLocalEulerAngles(from);
  else
    t.SetEulerAngles(from);
  args.Set(TweenKeys::kRotation, present);
  EnlistAs(target, args, TweenKinds::kTurn, TweenModes::kTo);
}

void HashtableTween::TurnOffset(GameObject* target, const Vector3& amount, float time) {
  TurnOffset(target, PairsToTable(TweenKeys::kAmount, amount, TweenKeys::kTime, time));
}

void HashtableTween::TurnOffset(GameObject* target, Hashtable args) {
  EnlistAs(target, NormalizeArgs(args), TweenKinds::kTurn, TweenModes::kAdd);
}

void HashtableTween::TurnBy(GameObject* target, const Vector3& amount, float time) {
  TurnBy(target, PairsToTable(TweenKeys::kAmount, amount, TweenKeys::kTime, time));
}

void HashtableTween::TurnBy(GameObject* target, Hashtable args) { EnlistAs(target, NormalizeArgs(args), TweenKinds::kTurn, TweenModes::kBy); }

void HashtableTween::PrepareTurn() {
  const Vector3 start = localSpace ? cachedTransform->localEulerAngles() : cachedTransform->eulerAngles();
  // A transform stands for its world angles, also in local space.
  Vector3 end = TweenArgs::VectorOrComponents(args, TweenKeys::kRotation, &Transform::eulerAngles, start);
  // One correction only: an end more than 540 degrees away keeps more than half a turn.
  for (int i = 0; i < 3; ++i) end[i] = AngleLerp(start[i], end[i], 1);
  vector3Values = {start, end, start};
  if (args.ContainsKey(TweenKeys::kSpeed)) duration = Vector3::Distance(start, end) / args.Get<float>(TweenKeys::kSpeed);
}

void HashtableTween::HandTurnToBody(const Quaternion& before) {
  afterStep = cachedTransform->eulerAngles();
  cachedTransform->SetRotation(before);
  engine::Ref<engine::Rigidbody>(GetComponent<engine::Rigidbody>())->MoveRotation(Quaternion::Euler(afterStep));
}

void HashtableTween::ApplyTurn() {
  const Quaternion before = cachedTransform->rotation();
  beforeStep = before.eulerAngles();
  vector3Values[2] = EaseVector3();
  // Bouncing and elastic curves would leave the last step short of (or past) the end.
  const Quaternion turned = Quaternion::Euler(percentage == 1.0f ? vector3Values[1] : vector3Values[2]);
  if (localSpace)
    cachedTransform->SetLocalRotation(turned);
  else
    cachedTransform->SetRotation(turned);
  if (physics) HandTurnToBody(before);
}

void HashtableTween::PrepareTurnOffsetTimes(float factor) {
  const Vector3 start = cachedTransform->eulerAngles();
  Vector3 end = start;
  if (args.ContainsKey(TweenKeys::kAmount))
    end += args.Get<Vector3>(TweenKeys::kAmount) * factor;
  else
    TweenArgs::AddComponents(args, end, factor);
  // The fourth value is where the previous step left the turn.
  vector3Values = {start, end, start, start};
  if (args.ContainsKey(TweenKeys::kSpeed)) duration = Vector3::Distance(start, end) / args.Get<float>(TweenKeys::kSpeed);
}

void HashtableTween::PrepareTurnOffset() { PrepareTurnOffsetTimes(1); }

void HashtableTween::PrepareTurnBy() { PrepareTurnOffsetTimes(360); }

void HashtableTween::ApplyTurnOffset() {
  const Quaternion before = cachedTransform->rotation();
  beforeStep = before.eulerAngles();
  vector3Values[2] = EaseVector3();
  cachedTransform->Rotate(vector3Values[2] - vector3Values[3], space);
  vector3Values[3] = vector3Values[2];
  if (physics) HandTurnToBody(before);
}

}  // namespace tween
