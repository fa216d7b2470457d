#include "engine/math/Quaternion.h"

#include <cmath>

namespace engine {
namespace {

// Below this cos(x) the yaw and roll axes are too close to tell apart from float input: the roll
// is then folded into the yaw. Chosen where the error of folding equals the float noise in z.
constexpr double kGimbalCos = 3e-4;

float WrapDegrees(double radians) {
  double deg = std::fmod(radians * (180.0 / 3.14159265358979323846), 360.0);
  if (deg < 0.0) deg += 360.0;
  auto f = static_cast<float>(deg);
  // A value just below 360 can round up to it in float; + 0 turns -0 into 0.
  return f >= 360.0f ? 0.0f : f + 0.0f;
}

// Rotation matrix with the columns right, up and forward (each unit, at right angles).
Quaternion FromBasis(const Vector3& r, const Vector3& u, const Vector3& f) {
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quaternion q;
  // Divide by the largest of the four candidates so the square root never nears zero.
  if (trace > 0.0f) {
    float s = Mathf::Sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = Mathf::Sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = Mathf::Sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = Mathf::Sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return Quaternion::Normalize(q);
}

Vector3 AnyPerpendicular(const Vector3& n) {
  Vector3 p = Vector3::Cross(n, Vector3::right());
  if (p.sqrMagnitude() < 1e-6f) p = Vector3::Cross(n, Vector3::up());
  return p.normalized();
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
  float hx = x * Mathf::Deg2Rad * 0.5f;
  float hy = y * Mathf::Deg2Rad * 0.5f;
  float hz = z * Mathf::Deg2Rad * 0.5f;
  Quaternion qx(Mathf::Sin(hx), 0.0f, 0.0f, Mathf::Cos(hx));
  Quaternion qy(0.0f, Mathf::Sin(hy), 0.0f, Mathf::Cos(hy));
  Quaternion qz(0.0f, 0.0f, Mathf::Sin(hz), Mathf::Cos(hz));
  return qy * qx * qz;
}

Vector3 Quaternion::eulerAngles() const {
  // Double precision: the decomposition loses digits near the poles that float cannot spare.
  double qx = x, qy = y, qz = z, qw = w;
  double n = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
  if (n < 1e-30) return Vector3::zero();
  qx /= n;
  qy /= n;
  qz /= n;
  qw /= n;
  // Entries of the rotation matrix R = Ry * Rx * Rz.
  double r00 = 1.0 - 2.0 * (qy * qy + qz * qz);
  double r02 = 2.0 * (qx * qz + qw * qy);
  double r10 = 2.0 * (qx * qy + qw * qz);
  double r11 = 1.0 - 2.0 * (qx * qx + qz * qz);
  double r12 = 2.0 * (qy * qz - qw * qx);
  double r20 = 2.0 * (qx * qz - qw * qy);
  double r22 = 1.0 - 2.0 * (qx * qx + qy * qy);
  double cosX = std::sqrt(r10 * r10 + r11 * r11);
  double ax = std::atan2(-r12, cosX);
  double ay, az;
  if (cosX > kGimbalCos) {
    ay = std::atan2(r02, r22);
    az = std::atan2(r10, r11);
  } else {
    ay = std::atan2(-r20, r00);
    az = 0.0;
  }
  return {WrapDegrees(ax), WrapDegrees(ay), WrapDegrees(az)};
}

Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis) {
  float mag = axis.magnitude();
  if (mag <= Vector3::kEpsilon) return identity();
  float half = angle * Mathf::Deg2Rad * 0.5f;
  float s = Mathf::Sin(half) / mag;
  return {axis.x * s, axis.y * s, axis.z * s, Mathf::Cos(half)};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
  Quaternion q = Mathf::Abs(w) > 1.0f ? normalized() : *this;
  angle = 2.0f * Mathf::Acos(Mathf::Clamp(q.w, -1.0f, 1.0f)) * Mathf::Rad2Deg;
  float s = Mathf::Sqrt(Mathf::Max(0.0f, 1.0f - q.w * q.w));
  if (s > 0.000001f) {
    axis = {q.x / s, q.y / s, q.z / s};
  } else {
    axis = Vector3::right();
  }
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& upwards) {
  Vector3 f = forward.normalized();
  if (f == Vector3::zero()) return identity();
  Vector3 r = Vector3::Cross(upwards, f);
  float rMag = r.magnitude();
  // Looking along upwards (or with a zero upwards): no roll is defined, take the shortest turn.
  if (rMag <= Vector3::kEpsilon) return FromToRotation(Vector3::forward(), f);
  r /= rMag;
  Vector3 u = Vector3::Cross(f, r);
  return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(const Vector3& fromDirection, const Vector3& toDirection) {
  Vector3 f = fromDirection.normalized();
  Vector3 t = toDirection.normalized();
  if (f == Vector3::zero() || t == Vector3::zero()) return identity();
  float d = Vector3::Dot(f, t);
  if (d >= 1.0f - kEpsilon) return identity();
  if (d <= -1.0f + kEpsilon) return AngleAxis(180.0f, AnyPerpendicular(f));
  Vector3 c = Vector3::Cross(f, t);
  float s = Mathf::Sqrt((1.0f + d) * 2.0f);
  return Normalize({c.x / s, c.y / s, c.z / s, s * 0.5f});
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
  float n = Dot(q, q);
  if (n == 0.0f) return q;
  return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  float dot = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
  return dot > 1.0f - kEpsilon ? 0.0f : Mathf::Acos(dot) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  Quaternion to = b;
  float d = Dot(a, b);
  // q and -q are the same rotation; go the shorter way.
  if (d < 0.0f) {
    to = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  float wa, wb;
  if (d > 0.9995f) {
    // Nearly equal: sin(theta) would be ~0, and a straight blend is as exact.
    wa = 1.0f - t;
    wb = t;
  } else {
    float theta = Mathf::Acos(d);
    float sinTheta = Mathf::Sin(theta);
    wa = Mathf::Sin((1.0f - t) * theta) / sinTheta;
    wb = Mathf::Sin(t * theta) / sinTheta;
  }
  return Normalize({a.x * wa + to.x * wb, a.y * wa + to.y * wb, a.z * wa + to.z * wb, a.w * wa + to.w * wb});
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
  float wa = 1.0f - t;
  float wb = t * sign;
  return Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
  float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
  float mag = Mathf::Sqrt(Dot(q, q));
  if (mag < Mathf::Epsilon) return identity();
  return {q.x / mag, q.y / mag, q.z / mag, q.w / mag};
}

}  // namespace engine
