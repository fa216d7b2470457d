/*
 * Provides 2-D vector arithmetic, angles, interpolation and damped motion, as small value
 * operations that mostly return new vectors. Lengths are compared squared where possible, so the
 * square root is taken only when a real length is needed. Very short vectors are handled by
 * thresholds rather than by dividing by a tiny length. SmoothDamp is the one function that carries
 * state between calls, through the velocity its caller keeps.
 */
#pragma once
// A 2-D vector or point (screen positions, GUI, touches, noise coordinates). Equality is
// approximate, as on the platform.

#include "engine/math/Mathf.h"

#include <stdexcept>

namespace engine {

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  static constexpr float kEpsilon = 0.00001f;
  // Compared with a product of two lengths in Angle, hence far smaller than kEpsilon, which is
  // compared with a single length.
  static constexpr float kEpsilonNormalSqrt = 1e-15f;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  constexpr float& operator[](int i) {
    switch (i) {
      case 0: return x;
      case 1: return y;
      default: throw std::out_of_range("Invalid Vector2 index!");
    }
  }
  // The cast lets both overloads share one switch; the element is only read here, so a const
  // vector is not modified. A bad index throws as above.
  constexpr float operator[](int i) const { return const_cast<Vector2&>(*this)[i]; }

  static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
  static constexpr Vector2 one() { return {1.0f, 1.0f}; }
  static constexpr Vector2 up() { return {0.0f, 1.0f}; }
  static constexpr Vector2 down() { return {0.0f, -1.0f}; }
  static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
  static constexpr Vector2 right() { return {1.0f, 0.0f}; }

  float sqrMagnitude() const { return x * x + y * y; }
  float magnitude() const { return Mathf::Sqrt(x * x + y * y); }
  // Vectors of length 1e-5 or less become zero instead of being divided by a tiny number; callers
  // must allow for a result that is not of unit length. (3, 4) has length 5 and gives (0.6, 0.8).
  Vector2 normalized() const {
    float mag = magnitude();
    return mag > kEpsilon ? Vector2(x / mag, y / mag) : zero();
  }
  void Normalize() { *this = normalized(); }
  void Scale(const Vector2& s) {
    x *= s.x;
    y *= s.y;
  }

  constexpr Vector2& operator+=(const Vector2& b) { x += b.x; y += b.y; return *this; }
  constexpr Vector2& operator-=(const Vector2& b) { x -= b.x; y -= b.y; return *this; }
  constexpr Vector2& operator*=(float d) { x *= d; y *= d; return *this; }
  constexpr Vector2& operator/=(float d) { x /= d; y /= d; return *this; }

  static float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
  static float Distance(const Vector2& a, const Vector2& b) {
    return Vector2(a.x - b.x, a.y - b.y).magnitude();
  }
  // Unsigned angle in degrees, 0 when either vector is too short to have a direction.
  static float Angle(const Vector2& from, const Vector2& to) {
    // One square root of the product gives the product of both lengths.
    float denominator = Mathf::Sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < kEpsilonNormalSqrt) return 0.0f;
    // Rounding can push the cosine of parallel vectors slightly past 1, where the arc cosine is
    // undefined.
    float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return Mathf::Acos(dot) * Mathf::Rad2Deg;
  }
  // Positive when the turn from 'from' to 'to' is counter-clockwise.
  static float SignedAngle(const Vector2& from, const Vector2& to) {
    // The sign comes from the 2-D cross product: from (1, 0) to (0, 1) it is 1 * 1 - 0 * 0 = 1, so
    // the result is +90.
    return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
  }
  static Vector2 Lerp(const Vector2& a, const Vector2& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  // t outside [0, 1] extrapolates along the line: t = 2 lands as far beyond b as b is from a.
  static Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
    float dx = target.x - current.x;
    float dy = target.y - current.y;
    float sqDist = dx * dx + dy * dy;
    // The zero test prevents a division by zero below. The sign test is needed because squaring
    // would hide a negative step, which is meant to move away from target.
    if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta)) return target;
    float dist = Mathf::Sqrt(sqDist);
    // Unit direction times the step: from (0, 0) towards (3, 4) with a step of 1 gives (0.6, 0.8).
    return {current.x + dx / dist * maxDistanceDelta, current.y + dy / dist * maxDistanceDelta};
  }
  // normal must have unit length, as it is not normalised here. (1, -1) against (0, 1) gives f = 2
  // and the result (1, 1).
  static Vector2 Reflect(const Vector2& direction, const Vector2& normal) {
    float f = -2.0f * Dot(normal, direction);
    return {f * normal.x + direction.x, f * normal.y + direction.y};
  }
  static Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
  static Vector2 ClampMagnitude(const Vector2& v, float maxLength) {
    float sqr = v.sqrMagnitude();
    // Comparing squares avoids the square root for vectors already short enough. (6, 8) limited to
    // 5 becomes (3, 4).
    if (sqr > maxLength * maxLength) {
      float mag = Mathf::Sqrt(sqr);
      return {v.x / mag * maxLength, v.y / mag * maxLength};
    }
    return v;
  }
  static Vector2 Min(const Vector2& a, const Vector2& b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
  static Vector2 Max(const Vector2& a, const Vector2& b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
  // The default deltaTime is evaluated anew at each call, so it follows the current frame.
  static Vector2 SmoothDamp(const Vector2& current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                            float maxSpeed = Mathf::Infinity, float deltaTime = Time::deltaTime());
};

constexpr Vector2 operator+(const Vector2& a, const Vector2& b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vector2 operator-(const Vector2& a, const Vector2& b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vector2 operator-(const Vector2& a) { return {-a.x, -a.y}; }
// Multiplies component by component; use Dot for the scalar product.
constexpr Vector2 operator*(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
constexpr Vector2 operator/(const Vector2& a, const Vector2& b) { return {a.x / b.x, a.y / b.y}; }
constexpr Vector2 operator*(const Vector2& a, float d) { return {a.x * d, a.y * d}; }
constexpr Vector2 operator*(float d, const Vector2& a) { return {a.x * d, a.y * d}; }
constexpr Vector2 operator/(const Vector2& a, float d) { return {a.x / d, a.y / d}; }
// Equal when the difference is shorter than 1e-5.
constexpr bool operator==(const Vector2& a, const Vector2& b) {
  float dx = a.x - b.x;
  float dy = a.y - b.y;
  // The limit is 1e-5 squared, which saves a square root. This equality is not transitive: x
  // values of 0, 0.000008 and 0.000016 match their neighbours, but the first and last differ, so
  // do not build hashing or ordering on it.
  return dx * dx + dy * dy < 9.99999944e-11f;
}
constexpr bool operator!=(const Vector2& a, const Vector2& b) { return !(a == b); }

// Moves current towards target like a critically damped spring. The caller must keep
// currentVelocity between calls and pass it back unchanged. A deltaTime of 0 leaves the position
// and velocity as they were, apart from rounding.
inline Vector2 Vector2::SmoothDamp(const Vector2& current, Vector2 target, Vector2& currentVelocity,
                                   float smoothTime, float maxSpeed, float deltaTime) {
  // The floor keeps omega finite when smoothTime is zero or negative.
  smoothTime = Mathf::Max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  // Approximates e^-x without calling an exponential: x = 1 gives 1 / 2.715 = 0.368. For x >= 0 it
  // stays within (0, 1], so long frames do not make the motion blow up.
  float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float changeX = current.x - target.x;
  float changeY = current.y - target.y;
  // Saved because target is overwritten below, while the overshoot test needs the real goal.
  Vector2 originalTo = target;
  float maxChange = maxSpeed * smoothTime;
  float maxChangeSq = maxChange * maxChange;
  float sqDist = changeX * changeX + changeY * changeY;
  // Limits the offset as a vector, so its direction is kept; limiting each axis alone would bend
  // the path. With maxSpeed 10 and smoothTime 0.5 the offset is at most 5.
  if (sqDist > maxChangeSq) {
    float mag = Mathf::Sqrt(sqDist);
    changeX = changeX / mag * maxChange;
    changeY = changeY / mag * maxChange;
  }
  target.x = current.x - changeX;
  target.y = current.y - changeY;
  float tempX = (currentVelocity.x + omega * changeX) * deltaTime;
  float tempY = (currentVelocity.y + omega * changeY) * deltaTime;
  // Must follow both temp values, which are computed from the old velocity.
  currentVelocity.x = (currentVelocity.x - omega * tempX) * exp;
  currentVelocity.y = (currentVelocity.y - omega * tempY) * exp;
  Vector2 output(target.x + (changeX + tempX) * exp, target.y + (changeY + tempY) * exp);
  // Overshoot guard; the velocity is set to zero (see Mathf::SmoothDamp).
  float origMinusCurrentX = originalTo.x - current.x;
  float origMinusCurrentY = originalTo.y - current.y;
  float outMinusOrigX = output.x - originalTo.x;
  float outMinusOrigY = output.y - originalTo.y;
  // A positive dot product means the output lies beyond the goal as seen from current. Along one
  // axis, going from 0 to 10 with an output of 10.2 gives 10 * 0.2 = 2, so the output snaps to 10.
  if (origMinusCurrentX * outMinusOrigX + origMinusCurrentY * outMinusOrigY > 0.0f) {
    output = originalTo;
    currentVelocity = zero();
  }
  return output;
}

}  // namespace engine
