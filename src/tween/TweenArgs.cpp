/*
 * Turns the loosely typed entries of an argument table into the vectors, colours, flags and points
 * that tweens calculate with. Wherever a Transform may stand in for a value, TransformIn decides
 * whether one is there, and the vector readers, the freezing and the aiming build on its answer.
 * Missing optional entries fall back to a value passed by the caller or to a default. Nothing is
 * kept between calls, and FreezeTransform is the one function here that writes to the table.
 */
#include "tween/TweenArgs.h"

#include "tween/TweenDefaults.h"
#include "tween/TweenKeys.h"

namespace tween {

using engine::Color;
using engine::Hashtable;
using engine::Transform;
using engine::Value;
using engine::Vector3;

namespace {
// The order matters: an index into this list is also the index of the vector component that the
// loops below read or write.
constexpr std::string_view kComponentKeys[] = {TweenKeys::kX, TweenKeys::kY, TweenKeys::kZ};
}  // namespace

Transform* TweenArgs::TransformIn(const Value* value) {
  if (value == nullptr || !HoldsReferenceTo<Transform>(*value)) return nullptr;
  // Going through Ref and dereferencing it, instead of returning the cast pointer directly, is
  // what makes a destroyed transform throw.
  return &*engine::Ref<Transform>(engine::ObjectCast<Transform>(value->AsObject()));
}

bool TweenArgs::ReadVector(const Hashtable& args, std::string_view key, TransformVector of, Vector3& out) {
  const Value* v = args.Find(key);
  if (v == nullptr) return false;
  if (const Vector3* vector = v->TryAs<Vector3>()) {
    out = *vector;
    return true;
  }
  const Transform* t = TransformIn(v);
  if (t == nullptr) return false;
  out = (t->*of)();
  return true;
}

void TweenArgs::ReplaceComponents(const Hashtable& args, Vector3& v) {
  // Components that are not in the table keep what the caller passed: (1, 2, 3) with only `y` = 5
  // becomes (1, 5, 3).
  for (int i = 0; i < 3; ++i)
    if (args.ContainsKey(kComponentKeys[i])) v[i] = args.Get<float>(kComponentKeys[i]);
}

Vector3 TweenArgs::VectorOrComponents(const Hashtable& args, std::string_view key, TransformVector of, Vector3 v) {
  // The key wins over single components. If it holds neither a Vector3 nor a Transform, `v` comes
  // back as passed and `x`, `y`, `z` are not consulted.
  if (args.ContainsKey(key))
    ReadVector(args, key, of, v);
  else
    ReplaceComponents(args, v);
  return v;
}

void TweenArgs::FreezeTransform(Hashtable& args, std::string_view key) {
  const Transform* t = TransformIn(args.Find(key));
  if (t == nullptr) return;
  const Vector3 position = t->position();
  const Vector3 rotation = t->eulerAngles();
  const Vector3 scale = t->localScale();
  // All three keys are written whichever one held the transform, so entries already under the
  // other two are overwritten.
  args.Set(TweenKeys::kPosition, position);
  args.Set(TweenKeys::kRotation, rotation);
  args.Set(TweenKeys::kScale, scale);
}

void TweenArgs::AddComponents(const Hashtable& args, Vector3& v, float factor) {
  // With the factor 360 of a turn given in whole turns, `y` = 0.5 adds 180 to an angle of 30 and
  // gives 210.
  for (int i = 0; i < 3; ++i)
    if (args.ContainsKey(kComponentKeys[i])) v[i] += args.Get<float>(kComponentKeys[i]) * factor;
}

void TweenArgs::ReplaceChannels(const Hashtable& args, Color& c) {
  if (args.ContainsKey(TweenKeys::kR)) c.r = args.Get<float>(TweenKeys::kR);
  if (args.ContainsKey(TweenKeys::kG)) c.g = args.Get<float>(TweenKeys::kG);
  if (args.ContainsKey(TweenKeys::kB)) c.b = args.Get<float>(TweenKeys::kB);
  if (args.ContainsKey(TweenKeys::kA)) c.a = args.Get<float>(TweenKeys::kA);
}

bool TweenArgs::Flag(const Hashtable& args, std::string_view key, bool absent) {
  return args.ContainsKey(key) ? args.Get<bool>(key) : absent;
}

// Finds the entry once by a ready-made key; ApplyPath reads its flag this way on each step.
bool TweenArgs::Flag(const Hashtable& args, Hashtable::Key key, bool absent) {
  const Value* v = args.Find(key);
  return v != nullptr ? v->As<bool>() : absent;
}

bool TweenArgs::LookAtAim(Transform& transform, const Hashtable& args) {
  const Value* given = args.Find(TweenKeyIds::kUp);
  const Vector3 up = given != nullptr ? given->As<Vector3>() : Vector3::up();
  const Value& aim = args[TweenKeyIds::kAimTarget];
  if (const Vector3* point = aim.TryAs<Vector3>()) {
    transform.LookAt(*point, up);
    return true;
  }
  const Transform* t = TransformIn(&aim);
  if (t == nullptr) return false;
  transform.LookAt(t, up);
  return true;
}

Vector3 TweenArgs::RestrictToAxis(const Hashtable& args, const Vector3& before, const Vector3& after) {
  const Value* axis = args.Find(TweenKeyIds::kAxis);
  if (axis == nullptr) return after;
  const std::string& name = axis->As<std::string>();
  // With `before` (10, 20, 30), `after` (40, 50, 60) and the axis `y`, the result is (10, 50, 30).
  for (int i = 0; i < 3; ++i) {
    if (name != kComponentKeys[i]) continue;
    Vector3 restricted = before;
    restricted[i] = after[i];
    return restricted;
  }
  return after;
}

std::vector<Vector3> TweenArgs::ReadPath(const Hashtable& args) {
  const Value& path = args[TweenKeys::kPath];
  // The caller gets a vector of its own, so adding points to it, as TranslateFrom does, leaves the
  // array in the table unchanged.
  if (const auto* points = path.TryAs<engine::Array<Vector3>>()) return points->items();
  if (const auto* transforms = path.TryAs<engine::Array<engine::Ref<Transform>>>()) return PositionsOf(transforms->items());
  throw engine::InvalidCastException("Specified cast is not valid: 'path' is neither an array of Vector3 nor of Transform");
}

std::vector<Vector3> TweenArgs::PositionsOf(std::span<const engine::Ref<Transform>> path) {
  std::vector<Vector3> points;
  points.reserve(path.size());
  for (const engine::Ref<Transform>& t : path) points.push_back(t->position());
  return points;
}

float TweenArgs::FollowTime(const Hashtable& args) {
  // The factor scales only a `time` that was given; the default is used as it stands.
  return args.ContainsKey(TweenKeys::kTime) ? args.Get<float>(TweenKeys::kTime) * TweenDefaults.FollowFactor
                                            : TweenDefaults.FollowTime;
}

}  // namespace tween
