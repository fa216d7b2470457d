/*
 * Holds the longer Vector3 operations: turning one vector towards another, interpolating along an
 * arc, orthonormalising a pair and damped smoothing. RotateTowards and Slerp split both inputs
 * into unit direction and length, turn the direction through TurnTowards, then scale it by a
 * separately computed length. Inputs too short to have a direction fall back to straight-line
 * movement. Nothing is remembered between calls, so the caller of SmoothDamp must keep the
 * velocity and pass it back each step.
 */
#include "engine/math/Vector3.h"

namespace engine {
namespace {

// Rotation of v about the unit axis k by angle radians (Rodrigues).
Vector3 RotateAbout(const Vector3& v, const Vector3& k, float angle) {
  float c = Mathf::Cos(angle);
  float s = Mathf::Sin(angle);
  return v * c + Vector3::Cross(k, v) * s + k * (Vector3::Dot(k, v) * (1.0f - c));
}

// Some unit vector at right angles to the unit vector n.
Vector3 AnyPerpendicular(const Vector3& n) {
  Vector3 p = Vector3::Cross(n, Vector3::right());
  // The first product vanishes as n nears the x axis, where up is almost perpendicular to n and
  // gives a usable length. For n = (0, 0, 1) the first already gives (0, 1, 0).
  if (p.sqrMagnitude() < 1e-6f) p = Vector3::Cross(n, Vector3::up());
  return p.normalized();
}

// Turns the unit direction a towards the unit direction b by angle radians.
Vector3 TurnTowards(const Vector3& a, const Vector3& b, float angle) {
  Vector3 axis = Vector3::Cross(a, b);
  // For unit inputs this is the sine of the angle between them, so it nears zero for equal
  // directions as well as opposite ones.
  float axisMag = axis.magnitude();
  // Opposite directions: every perpendicular axis is as short a way round as any other.
  axis = axisMag > Vector3::kEpsilon ? axis / axisMag : AnyPerpendicular(a);
  return RotateAbout(a, axis, angle);
}

}  // namespace

Vector3 Vector3::RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                               float maxMagnitudeDelta) {
  float currentMag = current.magnitude();
  float targetMag = target.magnitude();
  if (currentMag <= kEpsilon || targetMag <= kEpsilon) return MoveTowards(current, target, maxMagnitudeDelta);
  Vector3 from = current / currentMag;
  Vector3 to = target / targetMag;
  // Rounding can push the dot product of two unit vectors just past 1, where Acos would return
  // NaN.
  float angle = Mathf::Acos(Mathf::Clamp(Dot(from, to), -1.0f, 1.0f));
  float newMag = Mathf::MoveTowards(currentMag, targetMag, maxMagnitudeDelta);
  // Within reach the exact target direction is used, so repeated calls settle on it without
  // overshooting.
  if (angle <= maxRadiansDelta) return to * newMag;
  return TurnTowards(from, to, maxRadiansDelta) * newMag;
}

Vector3 Vector3::Slerp(const Vector3& a, const Vector3& b, float t) {
  t = Mathf::Clamp01(t);
  float aMag = a.magnitude();
  float bMag = b.magnitude();
  if (aMag <= kEpsilon || bMag <= kEpsilon) return LerpUnclamped(a, b, t);
  Vector3 from = a / aMag;
  Vector3 to = b / bMag;
  float angle = Mathf::Acos(Mathf::Clamp(Dot(from, to), -1.0f, 1.0f));
  // From (2, 0, 0) to (0, 4, 0) at t = 0.5, the direction turns 45 degrees and the length is 3,
  // giving about (2.12, 2.12, 0).
  return TurnTowards(from, to, angle * t) * Mathf::LerpUnclamped(aMag, bMag, t);
}

void Vector3::OrthoNormalize(Vector3& normal, Vector3& tangent) {
  float mag = normal.magnitude();
  normal = mag > kEpsilon ? normal / mag : right();
  // Removing the part along normal works only because normal already has unit length. Normal (0,
  // 2, 0) and tangent (3, 4, 0) become (0, 1, 0) and (3, 0, 0), then (1, 0, 0).
  tangent -= normal * Dot(normal, tangent);
  mag = tangent.magnitude();
  tangent = mag > kEpsilon ? tangent / mag : AnyPerpendicular(normal);
}

Vector3 Vector3::SmoothDamp(const Vector3& current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
  smoothTime = Mathf::Max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float changeX = current.x - target.x;
  float changeY = current.y - target.y;
  float changeZ = current.z - target.z;
  // target is overwritten below with a point no farther than maxChange away; the overshoot test
  // needs the real one.
  Vector3 originalTo = target;
  float maxChange = maxSpeed * smoothTime;
  float maxChangeSq = maxChange * maxChange;
  float sqDist = changeX * changeX + changeY * changeY + changeZ * changeZ;
  if (sqDist > maxChangeSq) {
    float mag = Mathf::Sqrt(sqDist);
    changeX = changeX / mag * maxChange;
    changeY = changeY / mag * maxChange;
    changeZ = changeZ / mag * maxChange;
  }
  target.x = current.x - changeX;
  target.y = current.y - changeY;
  target.z = current.z - changeZ;
  float tempX = (currentVelocity.x + omega * changeX) * deltaTime;
  float tempY = (currentVelocity.y + omega * changeY) * deltaTime;
  float tempZ = (currentVelocity.z + omega * changeZ) * deltaTime;
  currentVelocity.x = (currentVelocity.x - omega * tempX) * exp;
  currentVelocity.y = (currentVelocity.y - omega * tempY) * exp;
  currentVelocity.z = (currentVelocity.z - omega * tempZ) * exp;
  Vector3 output(target.x + (changeX + tempX) * exp, target.y + (changeY + tempY) * exp,
                 target.z + (changeZ + tempZ) * exp);
  // Overshoot guard; the velocity is set to zero (see Mathf::SmoothDamp).
  float origMinusCurrentX = originalTo.x - current.x;
  float origMinusCurrentY = originalTo.y - current.y;
  float origMinusCurrentZ = originalTo.z - current.z;
  float outMinusOrigX = output.x - originalTo.x;
  float outMinusOrigY = output.y - originalTo.y;
  float outMinusOrigZ = output.z - originalTo.z;
  // A positive dot product means output lies beyond the target as seen from current: going from 0
  // to 10 and landing on 10.5 gives 10 * 0.5 = 5.
  if (origMinusCurrentX * outMinusOrigX + origMinusCurrentY * outMinusOrigY + origMinusCurrentZ * outMinusOrigZ >
      0.0f) {
    output = originalTo;
    currentVelocity = zero();
  }
  return output;
}

}  // namespace engine
