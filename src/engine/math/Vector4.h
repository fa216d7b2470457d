/*
 * A plain value type of four floats, defined wholly inline. Normalize, the one-argument Scale and
 * the compound assignments change the object in place, while the static functions and free
 * operators return new values. w counts like the other components in lengths, dot products and
 * comparisons, and nothing here divides by it.
 */
#pragma once
// A 4-D vector: homogeneous points for matrices and plain four-component values.

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

#include <stdexcept>

namespace engine {

struct Vector4 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  static constexpr float kEpsilon = 0.00001f;

  constexpr Vector4() = default;
  constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  // w stays 0, so the result behaves as a direction: the translation of an affine matrix does not
  // move it.
  constexpr Vector4(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  // w = 0 unless given: pass 1 for a point.
  constexpr explicit Vector4(const Vector3& v, float w_ = 0.0f) : x(v.x), y(v.y), z(v.z), w(w_) {}
  // Drops w without dividing by it: (2, 4, 6, 2) gives (2, 4, 6), not (1, 2, 3). After a
  // perspective projection the caller has to divide first.
  constexpr explicit operator Vector3() const { return {x, y, z}; }

  constexpr float& operator[](int i) {
    switch (i) {
      case 0: return x;
      case 1: return y;
      case 2: return z;
      case 3: return w;
      default: throw std::out_of_range("Invalid Vector4 index!");
    }
  }
  // The cast lets the const form share the range check above; the element is only read and
  // returned by value.
  constexpr float operator[](int i) const { return const_cast<Vector4&>(*this)[i]; }

  static constexpr Vector4 zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
  static constexpr Vector4 one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

  float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
  float magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }
  Vector4 normalized() const {
    float mag = magnitude();
    // Lengths of 1e-5 or less give zero instead of a division by almost nothing. Since w counts,
    // (3, 0, 0, 4) has length 5 and becomes (0.6, 0, 0, 0.8).
    return mag > kEpsilon ? Vector4(x / mag, y / mag, z / mag, w / mag) : zero();
  }
  void Normalize() { *this = normalized(); }
  void Scale(const Vector4& s) {
    x *= s.x;
    y *= s.y;
    z *= s.z;
    w *= s.w;
  }

  constexpr Vector4& operator+=(const Vector4& b) { x += b.x; y += b.y; z += b.z; w += b.w; return *this; }
  constexpr Vector4& operator-=(const Vector4& b) { x -= b.x; y -= b.y; z -= b.z; w -= b.w; return *this; }
  constexpr Vector4& operator*=(float d) { x *= d; y *= d; z *= d; w *= d; return *this; }
  constexpr Vector4& operator/=(float d) { x /= d; y /= d; z /= d; w /= d; return *this; }

  static float Dot(const Vector4& a, const Vector4& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  static float Distance(const Vector4& a, const Vector4& b) {
    return Vector4(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w).magnitude();
  }
  static Vector4 Lerp(const Vector4& a, const Vector4& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  // A t outside 0 to 1 extrapolates: between 0 and 10, t = 1.5 gives 15.
  static Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
  }
  static Vector4 MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta) {
    Vector4 to(target.x - current.x, target.y - current.y, target.z - current.z, target.w - current.w);
    float sqDist = to.sqrMagnitude();
    // The zero test also keeps the division below from dividing by zero. The sign is checked
    // before squaring because a step of -5 would otherwise pass as 25; a negative step moves away
    // from target instead.
    if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta)) return target;
    float dist = Mathf::Sqrt(sqDist);
    // From the origin towards (3, 0, 0, 4) the distance is 5, so a step of 1 lands on (0.6, 0, 0,
    // 0.8).
    return {current.x + to.x / dist * maxDistanceDelta, current.y + to.y / dist * maxDistanceDelta,
            current.z + to.z / dist * maxDistanceDelta, current.w + to.w / dist * maxDistanceDelta};
  }
  static Vector4 Project(const Vector4& a, const Vector4& b) {
    float sqr = Dot(b, b);
    if (sqr < Mathf::Epsilon) return zero();
    // Dividing by the squared length means b need not be a unit vector: a = (2, 3, 0, 0) on b =
    // (4, 0, 0, 0) gives f = 8 / 16 and the result (2, 0, 0, 0).
    float f = Dot(a, b) / sqr;
    return {b.x * f, b.y * f, b.z * f, b.w * f};
  }
  static Vector4 Scale(const Vector4& a, const Vector4& b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
  // Works per component, so the result may equal neither input: x and y of (1, 5) and (3, 2) give
  // (1, 2).
  static Vector4 Min(const Vector4& a, const Vector4& b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
  }
  static Vector4 Max(const Vector4& a, const Vector4& b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
  }
};

constexpr Vector4 operator+(const Vector4& a, const Vector4& b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
constexpr Vector4 operator-(const Vector4& a, const Vector4& b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
constexpr Vector4 operator-(const Vector4& a) { return {-a.x, -a.y, -a.z, -a.w}; }
constexpr Vector4 operator*(const Vector4& a, float d) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
constexpr Vector4 operator*(float d, const Vector4& a) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
constexpr Vector4 operator/(const Vector4& a, float d) { return {a.x / d, a.y / d, a.z / d, a.w / d}; }
// Equal when the difference is shorter than 1e-5.
constexpr bool operator==(const Vector4& a, const Vector4& b) {
  float dx = a.x - b.x;
  float dy = a.y - b.y;
  float dz = a.z - b.z;
  float dw = a.w - b.w;
  // Compares squared lengths to avoid a root. Such equality is not transitive: x values 0, 0.8e-5
  // and 1.6e-5 match their neighbours, but the first and last differ. A NaN component makes a
  // vector unequal even to itself.
  return dx * dx + dy * dy + dz * dz + dw * dw < 9.99999944e-11f;
}
constexpr bool operator!=(const Vector4& a, const Vector4& b) { return !(a == b); }

}  // namespace engine
