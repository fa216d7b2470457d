// The immediate per-frame steps: each call moves one property of an object a single critically
// damped step toward a target, with the frame's time, no speed limit and no velocity carried
// over, so a caller that calls every frame follows a target that may move. They make no
// component, list nothing in the registry and send nothing.

#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "tween/HashtableTween.h"
#include "tween/TweenArgs.h"
#include "tween/TweenSurface.h"

#include <vector>

namespace tween {

using engine::Color;
using engine::GameObject;
using engine::Hashtable;
using engine::Mathf;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

// The share of `time` that the look step smooths over when no `aimtime` is given.
constexpr float kFaceTimeShare = 0.15f;

float Smooth(float current, float target, float smoothTime) {
  // SmoothDamp reads and updates a velocity through this reference. As a local it starts at zero
  // and is dropped on return, so the result depends on the arguments and the frame's time, not on
  // earlier calls.
  float velocity = 0;
  return Mathf::SmoothDamp(current, target, velocity, smoothTime);
}

Vector3 Smooth(const Vector3& current, const Vector3& target, float smoothTime) {
  return Vector3(Smooth(current.x, target.x, smoothTime), Smooth(current.y, target.y, smoothTime),
                 Smooth(current.z, target.z, smoothTime));
}

// Each angle goes the short way round: from 350 towards 10 it rises through 360 instead of falling
// back through 180. Plain Smooth would take the long way, so angles must come through here.
Vector3 SmoothAngles(const Vector3& current, const Vector3& target, float smoothTime) {
  Vector3 out;
  for (int i = 0; i < 3; ++i) {
    float velocity = 0;
    out[i] = Mathf::SmoothDampAngle(current[i], target[i], velocity, smoothTime);
  }
  return out;
}

}  // namespace

// The typed overloads of the steps just pack their arguments into a table and call the table
// overload, so both forms follow the same rules.
void HashtableTween::TintStep(GameObject* target, const Color& color, float time) {
  TintStep(target, PairsToTable(TweenKeys::kColor, color, TweenKeys::kTime, time));
}

// Knows no `amount` or `alpha`: those are the fade step's.
void HashtableTween::TintStep(GameObject* target, Hashtable args) {
  // Turns int and double values into float and lower-cases the keys, which the typed reads below
  // rely on: a `time` of 2 arrives as 2.0f. The result is a new table.
  args = NormalizeArgs(args);
  GameObject& object = *engine::Ref<GameObject>(target);
  // On unless the table says otherwise. Each child's call does the same for its own children, so
  // the whole subtree steps, every object from its own present colour.
  if (TweenArgs::Flag(args, TweenKeys::kRecurseChildren, true)) {
    const std::vector<Transform*> children = object.transform()->children();
    for (Transform* child : children) TintStep(child->gameObject(), args);
  }
  const float s = TweenArgs::FollowTime(args);
  TweenSurface surface(object);
  const Color current = surface.MainColor();
  // Starting from the present colour keeps the channels that the table leaves out where they are:
  // with only `a` = 0, a surface at (1, 0.5, 0, 1) heads for (1, 0.5, 0, 0). A whole `color` wins
  // over single channels.
  Color goal = current;
  if (args.ContainsKey(TweenKeys::kColor))
    goal = args.Get<Color>(TweenKeys::kColor);
  else
    TweenArgs::ReplaceChannels(args, goal);
  surface.SetMainColor(Color(Smooth(current.r, goal.r, s), Smooth(current.g, goal.g, s), Smooth(current.b, goal.b, s),
                             Smooth(current.a, goal.a, s)));
}

void HashtableTween::FadeAlphaStep(GameObject* target, float alpha, float time) {
  FadeAlphaStep(target, PairsToTable(TweenKeys::kAlpha, alpha, TweenKeys::kTime, time));
}

// Cleaned first, so that an `Alpha` spelled with a capital is read as well.
void HashtableTween::FadeAlphaStep(GameObject* target, Hashtable args) {
  args = NormalizeArgs(args);
  // TintStep reads single channels, not `alpha`, so the value is handed on under the channel's
  // key. If the table also holds a `color`, TintStep takes that colour whole, its alpha included.
  // The found pointer leads into the table being changed, hence the copy.
  if (const engine::Value* alpha = args.Find(TweenKeys::kAlpha)) args.Set(TweenKeys::kA, engine::Value(*alpha));
  TintStep(target, args);
}

void HashtableTween::AudioLevelsStep(GameObject* target, float volume, float pitch, float time) {
  AudioLevelsStep(target,
                  PairsToTable(TweenKeys::kVolume, volume, TweenKeys::kPitch, pitch, TweenKeys::kTime, time));
}

void HashtableTween::AudioLevelsStep(GameObject* target, Hashtable args) {
  args = NormalizeArgs(args);
  GameObject& object = *engine::Ref<GameObject>(target);
  const float s = TweenArgs::FollowTime(args);
  // A source named in the table replaces the object's own. If the key is there but yields no
  // source, the object's own is not tried: the step logs an error and changes nothing.
  engine::AudioSource* source = args.ContainsKey(TweenKeys::kSoundSource)
                                    ? TweenArgs::ObjectIn<engine::AudioSource>(args[TweenKeys::kSoundSource])
                                    : object.GetComponent<engine::AudioSource>();
  if (source == nullptr) {
    engine::Debug::LogError(fmt::format(kStepNoSourceFormat, object.ToString()));
    return;
  }
  // A missing volume or pitch takes the source's present value as its target, so that property has
  // nowhere to go and stays as it is.
  const float volume = args.ContainsKey(TweenKeys::kVolume) ? args.Get<float>(TweenKeys::kVolume) : source->volume();
  const float pitch = args.ContainsKey(TweenKeys::kPitch) ? args.Get<float>(TweenKeys::kPitch) : source->pitch();
  source->SetVolume(Smooth(source->volume(), volume, s));
  source->SetPitch(Smooth(source->pitch(), pitch, s));
}

void HashtableTween::TurnStep(GameObject* target, const Vector3& rotation, float time) {
  TurnStep(target, PairsToTable(TweenKeys::kRotation, rotation, TweenKeys::kTime, time));
}

void HashtableTween::TurnStep(GameObject* target, Hashtable args) {
  args = NormalizeArgs(args);
  Transform& t = *engine::Ref<GameObject>(target)->transform();
  // Kept for the rigid body case at the end, where the transform must be put back as it was.
  const Quaternion before = t.rotation();
  const float s = TweenArgs::FollowTime(args);
  const bool local = TweenArgs::Flag(args, TweenKeys::kLocalSpace, TweenDefaults.LocalSpace);
  const Vector3 start = local ? t.localEulerAngles() : t.eulerAngles();
  // Unlike the scale and position steps, the goal does not fall back to the present value: without
  // a `rotation` the object turns towards zero angles. A value of the wrong type throws before the
  // transform is touched.
  Vector3 goal = Vector3::zero();
  if (args.ContainsKey(TweenKeys::kRotation) && !TweenArgs::ReadVector(args, TweenKeys::kRotation, &Transform::eulerAngles, goal))
    throw engine::InvalidCastException("Specified cast is not valid: 'rotation' is neither a Vector3 nor a Transform");
  const Vector3 turned = SmoothAngles(start, goal, s);
  if (local)
    t.SetLocalEulerAngles(turned);
  else
    t.SetEulerAngles(turned);
  // The physics step performs the turn.
  if (auto* body = target->GetComponent<engine::Rigidbody>()) {
    // The body needs a world rotation, while the step may have been made in local angles. Writing
    // the transform and reading it back does the conversion; the old rotation is then restored, so
    // that the body makes the turn from there.
    const Vector3 reached = t.eulerAngles();
    t.SetRotation(before);
    body->MoveRotation(Quaternion::Euler(reached));
  }
}

void HashtableTween::ResizeStep(GameObject* target, const Vector3& scale, float time) {
  ResizeStep(target, PairsToTable(TweenKeys::kScale, scale, TweenKeys::kTime, time));
}

void HashtableTween::ResizeStep(GameObject* target, Hashtable args) {
  args = NormalizeArgs(args);
  Transform& t = *engine::Ref<GameObject>(target)->transform();
  const float s = TweenArgs::FollowTime(args);
  const Vector3 start = t.localScale();
  // The present scale is passed as the base for whatever the table does not give.
  const Vector3 goal = TweenArgs::VectorOrComponents(args, TweenKeys::kScale, &Transform::localScale, start);
  t.SetLocalScale(Smooth(start, goal, s));
}

void HashtableTween::TranslateStep(GameObject* target, const Vector3& position, float time) {
  TranslateStep(target, PairsToTable(TweenKeys::kPosition, position, TweenKeys::kTime, time));
}

void HashtableTween::TranslateStep(GameObject* target, Hashtable args) {
  args = NormalizeArgs(args);
  Transform& t = *engine::Ref<GameObject>(target)->transform();
  const Vector3 before = t.position();
  const float s = TweenArgs::FollowTime(args);
  const bool local = TweenArgs::Flag(args, TweenKeys::kLocalSpace, TweenDefaults.LocalSpace);
  // Start, goal and the write at the end must share one space, so the same flag picks the local or
  // the world position in both places.
  const Vector3 start = local ? t.localPosition() : t.position();
  const Vector3 goal = TweenArgs::VectorOrComponents(args, TweenKeys::kPosition, &Transform::position, start);
  const Vector3 moved = Smooth(start, goal, s);
  // Turned before it moves, the object faces the point it is about to reach.
  if (TweenArgs::Flag(args, TweenKeys::kAlignWithPath, false)) args.Set(TweenKeys::kAimTarget, moved);
  // The aim may be the caller's or the point set just above, which replaces the caller's. FaceStep
  // gets the same table, so `aimtime` and `time` there also set the pace of the turn.
  if (args.ContainsKey(TweenKeys::kAimTarget)) FaceStep(target, args);
  if (local)
    t.SetLocalPosition(moved);
  else
    t.SetPosition(moved);
  // The physics step performs the move.
  if (auto* body = target->GetComponent<engine::Rigidbody>()) {
    // Reading back gives the world position even after a local move, as MovePosition needs. Only
    // the position is restored: a turn made by FaceStep stays on the transform.
    const Vector3 reached = t.position();
    t.SetPosition(before);
    body->MovePosition(reached);
  }
}

void HashtableTween::FaceStep(GameObject* target, const Vector3& point, float time) {
  FaceStep(target, PairsToTable(TweenKeys::kAimTarget, point, TweenKeys::kTime, time));
}

// A running move's table, read here every frame, is clean already: it is read as it stands, with
// no copy.
void HashtableTween::FaceStep(GameObject* target, Hashtable args) {
  if (!IsClean(args)) args = NormalizeArgs(args);
  GameObject& object = *engine::Ref<GameObject>(target);
  Transform& t = *object.transform();
  // `aimtime` comes first, then a share of `time`, then the default. A `time` of 2 gives 2 * 0.15
  // = 0.3, times the follow factor; the default is used without that factor.
  float s = TweenDefaults.FollowTime;
  if (const engine::Value* aimTime = args.Find(TweenKeyIds::kAimTime))
    s = aimTime->As<float>() * TweenDefaults.FollowFactor;
  else if (const engine::Value* time = args.Find(TweenKeyIds::kTime))
    s = time->As<float>() * kFaceTimeShare * TweenDefaults.FollowFactor;
  const Vector3 start = t.eulerAngles();
  // Checked before the probe turn, so a table without an aim leaves the rotation untouched.
  if (!args.ContainsKey(TweenKeyIds::kAimTarget)) {
    engine::Debug::LogError(fmt::format(kStepNoAimTargetFormat, object.ToString()));
    return;
  }
  // The probe turn is undone within the call.
  const Quaternion rotation = t.rotation();
  // LookAtAim turns the transform itself, so the angles that face the aim are read from it
  // afterwards. `start` must be read before this, or the smoothing would begin at its own goal.
  TweenArgs::LookAtAim(t, args);
  const Vector3 aim = t.eulerAngles();
  t.SetRotation(rotation);
  t.SetEulerAngles(SmoothAngles(start, aim, s));
  // The restriction works on the smoothed result, not on the goal: it is given the angles from
  // before the step and those just reached.
  if (args.ContainsKey(TweenKeyIds::kAxis)) t.SetEulerAngles(TweenArgs::RestrictToAxis(args, start, t.eulerAngles()));
}

}  // namespace tween
