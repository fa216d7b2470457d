// Look tweens: an object turns until its forward axis points at an aim, a transform's position or
// a world point, found when the tween begins by a probe turn that is undone within the call (so
// it is never drawn). The from form looks at the aim at once and turns back with a rotate tween.

#include "engine/core/Debug.h"
#include "tween/HashtableTween.h"
#include "tween/TweenArgs.h"

namespace tween {

using engine::GameObject;
using engine::Hashtable;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

void HashtableTween::FaceTowards(GameObject* target, const Vector3& point, float time) {
  FaceTowards(target, PairsToTable(TweenKeys::kAimTarget, point, TweenKeys::kTime, time));
}

void HashtableTween::FaceTowards(GameObject* target, Hashtable args) {
  args = NormalizeArgs(args);
  // Nothing of the look reads these: they make a second tween at the same transform differ from
  // the first (and replace it) once the transform has moved or turned.
  if (const Transform* aim = TweenArgs::TransformIn(args.Find(TweenKeys::kAimTarget))) {
    args.Set(TweenKeys::kPosition, aim->position());
    args.Set(TweenKeys::kRotation, aim->eulerAngles());
  }
  EnlistAs(target, args, TweenKinds::kFace, TweenModes::kTo);
}

void HashtableTween::FaceFrom(GameObject* target, const Vector3& point, float time) {
  FaceFrom(target, PairsToTable(TweenKeys::kAimTarget, point, TweenKeys::kTime, time));
}

void HashtableTween::FaceFrom(GameObject* target, Hashtable args) {
  args = NormalizeArgs(args);
  GameObject& object = *engine::Ref<GameObject>(target);
  if (!args.ContainsKey(TweenKeys::kAimTarget)) {
    engine::Debug::LogError(fmt::format(kFaceFromNoAimTargetFormat, object.ToString()));
    return;
  }
  Transform& t = *object.transform();
  const Vector3 before = t.eulerAngles();
  TweenArgs::LookAtAim(t, args);
  if (args.ContainsKey(TweenKeys::kAxis)) t.SetEulerAngles(TweenArgs::RestrictToAxis(args, before, t.eulerAngles()));
  // The turn back is a rotate tween; it takes no ease kind of its own.
  args.Set(TweenKeys::kRotation, before);
  EnlistAs(target, args, TweenKinds::kTurn, TweenModes::kTo);
}

void HashtableTween::PrepareFace() {
  const Vector3 start = cachedTransform->eulerAngles();
  vector3Values = {start, start, start};
  if (!args.ContainsKey(TweenKeys::kAimTarget)) {
    engine::Debug::LogError(fmt::format(kNoAimTargetFormat, ToString()));
    Retire();
    return;
  }
  const Quaternion rotation = cachedTransform->rotation();
  TweenArgs::LookAtAim(*cachedTransform, args);
  Vector3 end = TweenArgs::RestrictToAxis(args, start, cachedTransform->eulerAngles());
  cachedTransform->SetRotation(rotation);
  // Each axis the short way round.
  for (int i = 0; i < 3; ++i) {
    if (end[i] - start[i] < -180.0f)
      end[i] += 360.0f;
    else if (end[i] - start[i] > 180.0f)
      end[i] -= 360.0f;
  }
  vector3Values[1] = end;
  if (args.ContainsKey(TweenKeys::kSpeed)) duration = Vector3::Distance(start, end) / args.Get<float>(TweenKeys::kSpeed);
}

// No landing on the end at percentage 1 and no rigid-body variant: a look turns the transform.
void HashtableTween::ApplyFace() {
  vector3Values[2] = EaseVector3();
  const Quaternion turned = Quaternion::Euler(vector3Values[2]);
  if (localSpace)
    cachedTransform->SetLocalRotation(turned);
  else
    cachedTransform->SetRotation(turned);
}

}  // namespace tween
