// Move tweens: an object moves towards a position, from a position back to where it was, by an
// offset along the axes of `space`, or along the curve of a path. A body with a rigid body is
// moved in the physics step. With `alignwithpath` the object faces the way it goes: a path tween
// faces a point a little ahead on its curve, a straight move its end; the late update turns it.

#include "engine/core/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "tween/HashtableTween.h"
#include "tween/TweenArgs.h"

#include <algorithm>

namespace tween {

using engine::GameObject;
using engine::Hashtable;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

void HashtableTween::TranslateTowards(GameObject* target, const Vector3& position, float time) {
  TranslateTowards(target, PairsToTable(TweenKeys::kPosition, position, TweenKeys::kTime, time));
}

void HashtableTween::TranslateTowards(GameObject* target, Hashtable args) {
  args = NormalizeArgs(args);
  // The tween goes where the transform is at the call and does not follow it.
  TweenArgs::FreezeTransform(args, TweenKeys::kPosition);
  EnlistAs(target, args, TweenKinds::kTranslate, TweenModes::kTo);
}

void HashtableTween::TranslateFrom(GameObject* target, const Vector3& position, float time) {
  TranslateFrom(target, PairsToTable(TweenKeys::kPosition, position, TweenKeys::kTime, time));
}

// The jump happens at the call, before any delay; the tween then moves back to the present
// position, along the path given with the present position as its last point.
void HashtableTween::TranslateFrom(GameObject* target, Hashtable args) {
  args = NormalizeArgs(args);
  Transform& t = *engine::Ref<GameObject>(target)->transform();
  const bool local = TweenArgs::Flag(args, TweenKeys::kLocalSpace, TweenDefaults.LocalSpace);
  const Vector3 present = local ? t.localPosition() : t.position();
  Vector3 from = present;
  if (args.ContainsKey(TweenKeys::kPath)) {
    std::vector<Vector3> points = TweenArgs::ReadPath(args);
    if (points.empty() || points.back() != present) points.push_back(present);
    from = points.front();
    args.Set(TweenKeys::kPath, engine::Array<Vector3>(std::move(points)));
  } else {
    from = TweenArgs::VectorOrComponents(args, TweenKeys::kPosition, &Transform::position, present);
    args.Set(TweenKeys::kPosition, present);
  }
  if (local)
    t.SetLocalPosition(from);
  else
    t.SetPosition(from);
  EnlistAs(target, args, TweenKinds::kTranslate, TweenModes::kTo);
}

void HashtableTween::TranslateOffset(GameObject* target, const Vector3& amount, float time) {
  TranslateOffset(target, PairsToTable(TweenKeys::kAmount, amount, TweenKeys::kTime, time));
}

void HashtableTween::TranslateOffset(GameObject* target, Hashtable args) {
  EnlistAs(target, NormalizeArgs(args), TweenKinds::kTranslate, TweenModes::kAdd);
}

void HashtableTween::TranslateBy(GameObject* target, const Vector3& amount, float time) {
  TranslateBy(target, PairsToTable(TweenKeys::kAmount, amount, TweenKeys::kTime, time));
}

void HashtableTween::TranslateBy(GameObject* target, Hashtable args) {
  EnlistAs(target, NormalizeArgs(args), TweenKinds::kTranslate, TweenModes::kBy);
}

void HashtableTween::Prime(GameObject* target) { TranslateBy(target, Vector3::zero(), 0); }

void HashtableTween::PlaceAt(const Vector3& position) {
  if (localSpace)
    cachedTransform->SetLocalPosition(position);
  else
    cachedTransform->SetPosition(position);
}

void HashtableTween::HandMoveToBody() {
  afterStep = cachedTransform->position();
  cachedTransform->SetPosition(beforeStep);
  engine::Ref<engine::Rigidbody>(GetComponent<engine::Rigidbody>())->MovePosition(afterStep);
}

void HashtableTween::PrepareTranslate() {
  const Vector3 start = localSpace ? cachedTransform->localPosition() : cachedTransform->position();
  // A transform stands for its world position, also in local space.
  const Vector3 end = TweenArgs::VectorOrComponents(args, TweenKeys::kPosition, &Transform::position, start);
  if (TweenArgs::Flag(args, TweenKeys::kAlignWithPath, false)) args.Set(TweenKeys::kAimTarget, end);
  vector3Values = {start, end, start};
  if (args.ContainsKey(TweenKeys::kSpeed)) duration = Vector3::Distance(start, end) / args.Get<float>(TweenKeys::kSpeed);
}

void HashtableTween::ApplyTranslate() {
  beforeStep = cachedTransform->position();
  vector3Values[2] = EaseVector3();
  // Bouncing and elastic curves would leave the last step short of (or past) the end.
  PlaceAt(percentage == 1.0f ? vector3Values[1] : vector3Values[2]);
  if (physics) HandMoveToBody();
}

// The curve runs from where the object is onto the path, unless it stands on the first point
// already or `startatpath` is false; then it starts on the first point.
void HashtableTween::PreparePath() {
  std::vector<Vector3> points = TweenArgs::ReadPath(args);
  if (points.size() < 2) {
    engine::Debug::LogError(fmt::format(kTweenPathTooShortFormat, ToString(), points.size()));
    Retire();
    return;
  }
  const Vector3 here = localSpace ? cachedTransform->localPosition() : cachedTransform->position();
  if (TweenArgs::Flag(args, TweenKeys::kStartAtPath, true) && here != points.front()) points.insert(points.begin(), here);
  vector3Values = SplineControlPoints(points);
  spline = TweenSpline(vector3Values);
  // Measured on the control points themselves, the mirrored ends included: longer than the
  // curve, and the duration is what scenes are timed on.
  if (args.ContainsKey(TweenKeys::kSpeed)) duration = MeasurePath(vector3Values) / args.Get<float>(TweenKeys::kSpeed);
}

void HashtableTween::ApplyPath() {
  beforeStep = cachedTransform->position();
  PlaceAt(spline.PointAt(engine::Mathf::Clamp01(Ease(0, 1, percentage))));
  if (TweenArgs::Flag(args, TweenKeyIds::kAlignWithPath, false)) {
    const float ahead = args.ContainsKey(TweenKeyIds::kAheadFraction) ? args.Get<float>(TweenKeyIds::kAheadFraction)
                                                                      : TweenDefaults.AheadFraction;
    const float t = Ease(0, 1, std::min(1.0f, percentage + ahead));
    WriteStepValue(kAimTargetAt, spline.PointAt(engine::Mathf::Clamp01(t)));
  }
  if (physics) HandMoveToBody();
}

void HashtableTween::PrepareTranslateOffset() {
  const Vector3 start = cachedTransform->position();
  Vector3 end = start;
  if (args.ContainsKey(TweenKeys::kAmount))
    end += args.Get<Vector3>(TweenKeys::kAmount);
  else
    TweenArgs::AddComponents(args, end, 1);
  if (TweenArgs::Flag(args, TweenKeys::kAlignWithPath, false)) args.Set(TweenKeys::kAimTarget, end);
  // Where the previous step left the move, and the angles the move's axes keep.
  vector3Values = {start, end, start, start, cachedTransform->eulerAngles()};
  if (args.ContainsKey(TweenKeys::kSpeed)) duration = Vector3::Distance(start, end) / args.Get<float>(TweenKeys::kSpeed);
}

// The increments add up to the offset. While the object faces an aim, each increment is made
// along the axes the object had when the tween began, not those the facing gives it.
void HashtableTween::ApplyTranslateOffset() {
  beforeStep = cachedTransform->position();
  const bool aims = stepPlaces_.Find(args, kAimTargetAt) != nullptr;
  const Quaternion facing = cachedTransform->rotation();
  if (aims) cachedTransform->SetEulerAngles(vector3Values[4]);
  vector3Values[2] = EaseVector3();
  cachedTransform->Translate(vector3Values[2] - vector3Values[3], space);
  vector3Values[3] = vector3Values[2];
  if (aims) cachedTransform->SetRotation(facing);
  if (physics) HandMoveToBody();
}

}  // namespace tween
