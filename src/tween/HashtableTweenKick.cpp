// Kick and jitter tweens: a decaying swing, or a random shake that shrinks to nothing, of an
// object's position, rotation or scale, which leaves the object where it started: both the swing
// and the shake's range are 0 at the end. They step on the raw percentage, without easing.

#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "tween/HashtableTween.h"
#include "tween/TweenArgs.h"

namespace tween {

using engine::GameObject;
using engine::Hashtable;
using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

namespace {

// One period of the swing lasts this share of the tween.
constexpr float kKickPeriod = 0.3f;

void EnlistKick(GameObject* target, Hashtable args, std::string_view mode) {
  args = HashtableTween::NormalizeArgs(args);
  // Whatever the caller gave: a kick does not ease.
  args.Set(TweenKeys::kEase, TweenEaseKind::None);
  HashtableTween::EnlistAs(target, args, TweenKinds::kKick, mode);
}

void EnlistJitter(GameObject* target, Hashtable args, std::string_view mode) {
  HashtableTween::EnlistAs(target, HashtableTween::NormalizeArgs(args), TweenKinds::kJitter, mode);
}

Hashtable AmountTable(const Vector3& amount, float time) {
  return HashtableTween::PairsToTable(TweenKeys::kAmount, amount, TweenKeys::kTime, time);
}

}  // namespace

float HashtableTween::KickCurve(float amplitude, float percentage) {
  if (percentage == 0 || percentage == 1) return 0;
  return amplitude * Mathf::Pow(2, -10 * percentage) * Mathf::Sin(percentage * 6.2831855f / kKickPeriod);
}

void HashtableTween::KickPosition(GameObject* target, const Vector3& amount, float time) {
  KickPosition(target, AmountTable(amount, time));
}
void HashtableTween::KickPosition(GameObject* target, Hashtable args) { EnlistKick(target, args, TweenModes::kPosition); }
void HashtableTween::KickRotation(GameObject* target, const Vector3& amount, float time) {
  KickRotation(target, AmountTable(amount, time));
}
void HashtableTween::KickRotation(GameObject* target, Hashtable args) { EnlistKick(target, args, TweenModes::kRotation); }
void HashtableTween::KickScale(GameObject* target, const Vector3& amount, float time) {
  KickScale(target, AmountTable(amount, time));
}
void HashtableTween::KickScale(GameObject* target, Hashtable args) { EnlistKick(target, args, TweenModes::kScale); }

void HashtableTween::JitterPosition(GameObject* target, const Vector3& amount, float time) {
  JitterPosition(target, AmountTable(amount, time));
}
void HashtableTween::JitterPosition(GameObject* target, Hashtable args) {
  EnlistJitter(target, args, TweenModes::kPosition);
}
void HashtableTween::JitterRotation(GameObject* target, const Vector3& amount, float time) {
  JitterRotation(target, AmountTable(amount, time));
}
void HashtableTween::JitterRotation(GameObject* target, Hashtable args) {
  EnlistJitter(target, args, TweenModes::kRotation);
}
void HashtableTween::JitterScale(GameObject* target, const Vector3& amount, float time) {
  JitterScale(target, AmountTable(amount, time));
}
void HashtableTween::JitterScale(GameObject* target, Hashtable args) { EnlistJitter(target, args, TweenModes::kScale); }

Vector3 HashtableTween::Amplitude() const {
  if (args.ContainsKey(TweenKeys::kAmount)) return args.Get<Vector3>(TweenKeys::kAmount);
  Vector3 amplitude = Vector3::zero();
  TweenArgs::ReplaceComponents(args, amplitude);
  return amplitude;
}

Vector3 HashtableTween::KickOffset(const Vector3& amplitude) const {
  return Vector3(KickCurve(amplitude.x, percentage), KickCurve(amplitude.y, percentage),
                 KickCurve(amplitude.z, percentage));
}

// Drawn x, then y, then z, so that a seeded run shakes the same way.
Vector3 HashtableTween::JitterOffset(const Vector3& amplitude) const {
  Vector3 offset;
  for (int i = 0; i < 3; ++i) {
    const float range = amplitude[i] * (1 - percentage);
    offset[i] = engine::Random::Range(-range, range);
  }
  return offset;
}

// Kick position: the amplitude, the offset of this step and of the one before, and the angles
// whose axes the swing keeps while the object faces an aim.
void HashtableTween::PrepareKickPosition() {
  vector3Values = {Amplitude(), Vector3::zero(), Vector3::zero(), cachedTransform->eulerAngles()};
}

// Each step moves by the change of the swing, so the steps add up to the swing of the last one:
// nothing at the end.
void HashtableTween::ApplyKickPosition() {
  beforeStep = cachedTransform->position();
  const bool aims = stepPlaces_.Find(args, kAimTargetAt) != nullptr;
  const Quaternion facing = cachedTransform->rotation();
  if (aims) cachedTransform->SetEulerAngles(vector3Values[3]);
  vector3Values[1] = KickOffset(vector3Values[0]);
  cachedTransform->Translate(vector3Values[1] - vector3Values[2], space);
  vector3Values[2] = vector3Values[1];
  if (aims) cachedTransform->SetRotation(facing);
  if (physics) HandMoveToBody();
}

// Kick rotation: the amplitude, the offset of this step and of the one before.
void HashtableTween::PrepareKickRotation() { vector3Values = {Amplitude(), Vector3::zero(), Vector3::zero()}; }

void HashtableTween::ApplyKickRotation() {
  const Quaternion before = cachedTransform->rotation();
  beforeStep = before.eulerAngles();
  vector3Values[1] = KickOffset(vector3Values[0]);
  cachedTransform->Rotate(vector3Values[1] - vector3Values[2], space);
  vector3Values[2] = vector3Values[1];
  if (physics) HandTurnToBody(before);
}

// Kick and jitter scale, jitter position and rotation: the start value, the amplitude and the
// offset of the last step.
void HashtableTween::PrepareKickScale() {
  vector3Values = {cachedTransform->localScale(), Amplitude(), Vector3::zero()};
}

void HashtableTween::ApplyKickScale() {
  vector3Values[2] = KickOffset(vector3Values[1]);
  cachedTransform->SetLocalScale(vector3Values[0] + vector3Values[2]);
}

void HashtableTween::PrepareJitterPosition() {
  const Vector3 start = localSpace ? cachedTransform->localPosition() : cachedTransform->position();
  vector3Values = {start, Amplitude(), Vector3::zero()};
}

void HashtableTween::ApplyJitterPosition() {
  beforeStep = cachedTransform->position();
  vector3Values[2] = JitterOffset(vector3Values[1]);
  PlaceAt(vector3Values[0] + vector3Values[2]);
  if (physics) HandMoveToBody();
}

void HashtableTween::PrepareJitterRotation() {
  vector3Values = {cachedTransform->eulerAngles(), Amplitude(), Vector3::zero()};
}

void HashtableTween::ApplyJitterRotation() {
  const Quaternion before = cachedTransform->rotation();
  beforeStep = before.eulerAngles();
  cachedTransform->SetEulerAngles(vector3Values[0]);
  vector3Values[2] = JitterOffset(vector3Values[1]);
  cachedTransform->Rotate(vector3Values[2], space);
  if (physics) HandTurnToBody(before);
}

void HashtableTween::PrepareJitterScale() {
  vector3Values = {cachedTransform->localScale(), Amplitude(), Vector3::zero()};
}

void HashtableTween::ApplyJitterScale() {
  vector3Values[2] = JitterOffset(vector3Values[1]);
  cachedTransform->SetLocalScale(vector3Values[0] + vector3Values[2]);
}

}  // namespace tween
