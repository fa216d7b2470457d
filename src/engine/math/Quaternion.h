#pragma once
// A rotation as a unit quaternion. Euler angles are in degrees and applied Z, then X, then Y in
// the left-handed, y-up world, so Euler(0, 90, 0) turns forward into right. Equality is by dot
// product: two rotations are equal when Dot > 1 - kEpsilon.

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

#include <stdexcept>

namespace engine {

struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  static constexpr float kEpsilon = 0.000001f;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  constexpr float& operator[](int i) {
    switch (i) {
      case 0: return x;
      case 1: return y;
      case 2: return z;
      case 3: return w;
      default: throw std::out_of_range("Invalid Quaternion index!");
    }
  }
  constexpr float operator[](int i) const { return const_cast<Quaternion&>(*this)[i]; }

  static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

  static Quaternion Euler(float x, float y, float z);
  static Quaternion Euler(const Vector3& euler) { return Euler(euler.x, euler.y, euler.z); }
  // Each angle in [0, 360). At x = +-90 (gimbal lock) the roll is folded into y and z is 0.
  Vector3 eulerAngles() const;
  void SetEulerAngles(const Vector3& euler) { *this = Euler(euler); }

  // Degrees about axis (normalised here); identity for a zero axis.
  static Quaternion AngleAxis(float angle, const Vector3& axis);
  // Angle in degrees in [0, 360]; axis (1, 0, 0) when there is no rotation.
  void ToAngleAxis(float& angle, Vector3& axis) const;
  // Looks along forward with the top towards upwards; identity for a zero forward.
  static Quaternion LookRotation(const Vector3& forward, const Vector3& upwards = Vector3::up());
  // The shortest rotation that turns fromDirection into toDirection.
  static Quaternion FromToRotation(const Vector3& fromDirection, const Vector3& toDirection);
  static Quaternion Inverse(const Quaternion& q);

  static float Dot(const Quaternion& a, const Quaternion& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  // Degrees between two rotations, in [0, 180].
  static float Angle(const Quaternion& a, const Quaternion& b);

  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  // Component-wise blend along the shorter way, normalised: faster than Slerp, uneven in speed.
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);

  // Identity when the length is too small to give a direction.
  static Quaternion Normalize(const Quaternion& q);
  Quaternion normalized() const { return Normalize(*this); }
  void Normalize() { *this = Normalize(*this); }
};

// Rotation b first, then a.
constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
          a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Rotates the point or direction v.
constexpr Vector3 operator*(const Quaternion& q, const Vector3& v) {
  // v + w t + q.xyz x t, with t = 2 q.xyz x v.
  float tx = 2.0f * (q.y * v.z - q.z * v.y);
  float ty = 2.0f * (q.z * v.x - q.x * v.z);
  float tz = 2.0f * (q.x * v.y - q.y * v.x);
  return {v.x + q.w * tx + (q.y * tz - q.z * ty), v.y + q.w * ty + (q.z * tx - q.x * tz),
          v.z + q.w * tz + (q.x * ty - q.y * tx)};
}

constexpr bool operator==(const Quaternion& a, const Quaternion& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w > 1.0f - Quaternion::kEpsilon;
}
constexpr bool operator!=(const Quaternion& a, const Quaternion& b) { return !(a == b); }

}  // namespace engine
