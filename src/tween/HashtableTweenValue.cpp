// Value tweens: a float, Vector2, Vector3, Color or Rect that belongs to no component, eased from
// `from` to `to` and handed each frame to the message named by `updatecall`, which applies it.

#include "engine/core/Debug.h"
#include "engine/math/Mathf.h"
#include "tween/HashtableTween.h"

namespace tween {

using engine::Color;
using engine::Hashtable;
using engine::Rect;
using engine::Value;
using engine::Vector2;
using engine::Vector3;

namespace {

// The mode named by the type of the start value; empty for any other type.
std::string_view ValueModeOf(const Value& from) {
  // The type alone picks the mode, so a table needs no mode of its own. The tests are for the
  // exact type held and convert nothing.
  if (from.Is<Vector2>()) return TweenModes::kPair;
  if (from.Is<Vector3>()) return TweenModes::kTriple;
  if (from.Is<Rect>()) return TweenModes::kRectangle;
  if (from.Is<float>()) return TweenModes::kScalar;
  if (from.Is<Color>()) return TweenModes::kColor;
  return {};
}

}  // namespace

void HashtableTween::AnimateValue(engine::GameObject* target, Hashtable args) {
  args = NormalizeArgs(args);
  // All three keys are checked before anything is read from the table. A call that fails here or
  // in a check below logs an error and enlists nothing.
  if (!args.ContainsKey(TweenKeys::kUpdateCall) || !args.ContainsKey(TweenKeys::kFrom) ||
      !args.ContainsKey(TweenKeys::kTo)) {
    engine::Debug::LogError(kValueArgumentsMissing);
    return;
  }
  const Value& from = args[TweenKeys::kFrom];
  const Value& to = args[TweenKeys::kTo];
  const std::string_view valueMode = ValueModeOf(from);
  if (valueMode.empty()) {
    engine::Debug::LogError(fmt::format(kValueTypeFormat, from.TypeShownName()));
    return;
  }
  // An empty `to` has a null type, so that is tested before its id is read; `from` has a type by
  // now, since a mode was found for it. The two must match exactly because the prepare methods
  // read both as the same type: a float `from` with a Vector3 `to` ends here.
  if (to.type() == nullptr || to.type()->id != from.type()->id) {
    engine::Debug::LogError(fmt::format(kValueEndTypeFormat, to.TypeShownName(), from.TypeShownName()));
    return;
  }
  // Setting keys may move the entries, so `from` and `to` are not read past this point.
  args.Set(TweenKeys::kKind, TweenKinds::kValue);
  // `valueMode` views one of the TweenModes names, not an entry of the table, so it can still be
  // used after the Set above.
  args.Set(TweenKeys::kMode, valueMode);
  if (!args.ContainsKey(TweenKeys::kEase)) args.Set(TweenKeys::kEase, TweenEaseKind::Linear);
  Enlist(target, args);
}

// Shared last step of the apply methods. At a percentage of exactly 1 it hands on the stored end
// instead of the eased value, because an easing curve may not land on the end; at any other
// percentage the eased value goes out.
template <typename T>
void HashtableTween::HandOn(const T& end, const T& current) {
  WriteStepValue(kUpdateArgAt, percentage == 1.0f ? end : current);
}

void HashtableTween::PrepareFloatValue() {
  floatValues = {args.Get<float>(TweenKeys::kFrom), args.Get<float>(TweenKeys::kTo), 0.0f};
  // A given speed replaces the duration. The distance is taken without its sign, so a falling
  // value lasts as long as a rising one: from 10 to 4 at speed 3 gives 6 / 3 = 2.
  if (args.ContainsKey(TweenKeys::kSpeed))
    duration = engine::Mathf::Abs(floatValues[1] - floatValues[0]) / args.Get<float>(TweenKeys::kSpeed);
}

void HashtableTween::ApplyFloatValue() {
  floatValues[2] = Ease(floatValues[0], floatValues[1], percentage);
  HandOn(floatValues[1], floatValues[2]);
}

void HashtableTween::PrepareVector2Value() {
  vector2Values = {args.Get<Vector2>(TweenKeys::kFrom), args.Get<Vector2>(TweenKeys::kTo), Vector2()};
  if (args.ContainsKey(TweenKeys::kSpeed)) {
    // Both points are lifted to z = 0 so that the Vector3 distance serves for the plane: (0, 0) to
    // (3, 4) at speed 2 gives 5 / 2 = 2.5.
    const Vector3 start(vector2Values[0].x, vector2Values[0].y, 0.0f);
    const Vector3 end(vector2Values[1].x, vector2Values[1].y, 0.0f);
    duration = Vector3::Distance(start, end) / args.Get<float>(TweenKeys::kSpeed);
  }
}

void HashtableTween::ApplyVector2Value() {
  const Vector2& a = vector2Values[0];
  const Vector2& b = vector2Values[1];
  vector2Values[2] = Vector2(Ease(a.x, b.x, percentage), Ease(a.y, b.y, percentage));
  HandOn(vector2Values[1], vector2Values[2]);
}

void HashtableTween::PrepareVector3Value() {
  vector3Values = {args.Get<Vector3>(TweenKeys::kFrom), args.Get<Vector3>(TweenKeys::kTo), Vector3()};
  if (args.ContainsKey(TweenKeys::kSpeed))
    duration = Vector3::Distance(vector3Values[0], vector3Values[1]) / args.Get<float>(TweenKeys::kSpeed);
}

void HashtableTween::ApplyVector3Value() {
  // References into the same list that receives the result: slots 0 and 1 stay as prepared, and
  // only slot 2 changes from step to step.
  const Vector3& a = vector3Values[0];
  const Vector3& b = vector3Values[1];
  vector3Values[2] = Vector3(Ease(a.x, b.x, percentage), Ease(a.y, b.y, percentage), Ease(a.z, b.z, percentage));
  HandOn(vector3Values[1], vector3Values[2]);
}

// Colours and rectangles take no `speed`: they last `time`.
void HashtableTween::PrepareColorValue() {
  // Colours are held as rows of start, end and current; a value tween fills just one row, which
  // ApplyColorValue reads as row 0.
  colorValues = {{args.Get<Color>(TweenKeys::kFrom), args.Get<Color>(TweenKeys::kTo), Color()}};
}

void HashtableTween::ApplyColorValue() {
  auto& row = colorValues[0];
  row[2] = Color(Ease(row[0].r, row[1].r, percentage), Ease(row[0].g, row[1].g, percentage),
                 Ease(row[0].b, row[1].b, percentage), Ease(row[0].a, row[1].a, percentage));
  HandOn(row[1], row[2]);
}

void HashtableTween::PrepareRectValue() {
  rectValues = {args.Get<Rect>(TweenKeys::kFrom), args.Get<Rect>(TweenKeys::kTo), Rect()};
}

void HashtableTween::ApplyRectValue() {
  const Rect& a = rectValues[0];
  const Rect& b = rectValues[1];
  // Position and size are eased separately with the same percentage, so a width from 10 to 20 is
  // 15 where the curve is halfway.
  rectValues[2] = Rect(Ease(a.x, b.x, percentage), Ease(a.y, b.y, percentage), Ease(a.width, b.width, percentage),
                       Ease(a.height, b.height, percentage));
  HandOn(rectValues[1], rectValues[2]);
}

}  // namespace tween
