// Scale tweens: an object's local scale grows or shrinks towards a scale, from a scale back to
// the one it had, by a factor or by an offset per axis. The scale is always the transform's: a
// rigid body changes nothing.

#include "tween/HashtableTween.h"
#include "tween/TweenArgs.h"

namespace tween {

using engine::GameObject;
using engine::Hashtable;
using engine::Transform;
using engine::Vector3;

void HashtableTween::ResizeTowards(GameObject* target, const Vector3& scale, float time) {
  ResizeTowards(target, PairsToTable(TweenKeys::kScale, scale, TweenKeys::kTime, time));
}

void HashtableTween::ResizeTowards(GameObject* target, Hashtable args) {
  args = NormalizeArgs(args);
  // The tween takes the scale the transform has at the call.
  TweenArgs::FreezeTransform(args, TweenKeys::kScale);
  EnlistAs(target, args, TweenKinds::kScale, TweenModes::kTo);
}

void HashtableTween::ResizeFrom(GameObject* target, const Vector3& scale, float time) {
  ResizeFrom(target, PairsToTable(TweenKeys::kScale, scale, TweenKeys::kTime, time));
}

// The jump happens at the call, before any delay; the tween then returns to the present scale.
void HashtableTween::ResizeFrom(GameObject* target, Hashtable args) {
  args = NormalizeArgs(args);
  Transform& t = *engine::Ref<GameObject>(target)->transform();
  const Vector3 present = t.localScale();
  t.SetLocalScale(TweenArgs::VectorOrComponents(args, TweenKeys::kScale, &Transform::localScale, present));
  args.Set(TweenKeys::kScale, present);
  EnlistAs(target, args, TweenKinds::kScale, TweenModes::kTo);
}

void HashtableTween::ResizeBy(GameObject* target, const Vector3& amount, float time) {
  ResizeBy(target, PairsToTable(TweenKeys::kAmount, amount, TweenKeys::kTime, time));
}

void HashtableTween::ResizeBy(GameObject* target, Hashtable args) {
  EnlistAs(target, NormalizeArgs(args), TweenKinds::kScale, TweenModes::kBy);
}

void HashtableTween::ResizeOffset(GameObject* target, const Vector3& amount, float time) {
  ResizeOffset(target, PairsToTable(TweenKeys::kAmount, amount, TweenKeys::kTime, time));
}

void HashtableTween::ResizeOffset(GameObject* target, Hashtable args) {
  EnlistAs(target, NormalizeArgs(args), TweenKinds::kScale, TweenModes::kAdd);
}

namespace {

// The start and end scales, and the scale of the last step; with `speed`, the duration that
// covers the distance between the two scales taken as points.
void SetEnds(std::vector<Vector3>& values, float& duration, const Hashtable& args, const Vector3& start,
             const Vector3& end) {
  values = {start, end, start};
  if (args.ContainsKey(TweenKeys::kSpeed)) duration = Vector3::Distance(start, end) / args.Get<float>(TweenKeys::kSpeed);
}

}  // namespace

void HashtableTween::PrepareResize() {
  const Vector3 start = cachedTransform->localScale();
  SetEnds(vector3Values, duration, args, start,
          TweenArgs::VectorOrComponents(args, TweenKeys::kScale, &Transform::localScale, start));
}

void HashtableTween::PrepareResizeBy() {
  const Vector3 start = cachedTransform->localScale();
  Vector3 end = start;
  if (args.ContainsKey(TweenKeys::kAmount)) {
    end = Vector3::Scale(start, args.Get<Vector3>(TweenKeys::kAmount));
  } else {
    Vector3 factor(1, 1, 1);
    TweenArgs::ReplaceComponents(args, factor);
    end = Vector3::Scale(start, factor);
  }
  SetEnds(vector3Values, duration, args, start, end);
}

void HashtableTween::PrepareResizeOffset() {
  const Vector3 start = cachedTransform->localScale();
  Vector3 end = start;
  if (args.ContainsKey(TweenKeys::kAmount))
    end += args.Get<Vector3>(TweenKeys::kAmount);
  else
    TweenArgs::AddComponents(args, end, 1);
  SetEnds(vector3Values, duration, args, start, end);
}

void HashtableTween::ApplyResize() {
  vector3Values[2] = EaseVector3();
  // Bouncing and elastic curves would leave the last step short of (or past) the end.
  cachedTransform->SetLocalScale(percentage == 1.0f ? vector3Values[1] : vector3Values[2]);
}

}  // namespace tween
