/*
 * Builds transform and projection matrices, then inverts, multiplies and applies them to points
 * and vectors. Elements are reached by (row, col), so the formulas read like the written maths
 * whatever the storage order. The factories start from a zeroed or identity matrix and set just
 * the entries that differ, so that starting value is part of each result. The determinant and the
 * inverse share one set of 2x2 minors, and a determinant of exactly zero ends the inversion early.
 * Three ways of applying a matrix to a Vector3 differ in whether they use the translation column
 * and the bottom row.
 */
#include "engine/math/Matrix4x4.h"

namespace engine {

// Scales first, then rotates, then translates: each of the first three columns is a rotated axis
// multiplied by that axis's scale. q must have unit length, as it is not normalised here. For a 90
// degree turn about y, q.y = q.w = 0.7071, so r(0, 2) = 2 * (0 + 0.5) = 1 and forward (0, 0, 1)
// lands on (1, 0, 0).
Matrix4x4 Matrix4x4::TRS(const Vector3& pos, const Quaternion& q, const Vector3& s) {
  float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  Matrix4x4 r;
  r(0, 0) = (1.0f - 2.0f * (yy + zz)) * s.x;
  r(1, 0) = 2.0f * (xy + wz) * s.x;
  r(2, 0) = 2.0f * (xz - wy) * s.x;
  r(0, 1) = 2.0f * (xy - wz) * s.y;
  r(1, 1) = (1.0f - 2.0f * (xx + zz)) * s.y;
  r(2, 1) = 2.0f * (yz + wx) * s.y;
  r(0, 2) = 2.0f * (xz + wy) * s.z;
  r(1, 2) = 2.0f * (yz - wx) * s.z;
  r(2, 2) = (1.0f - 2.0f * (xx + yy)) * s.z;
  r(0, 3) = pos.x;
  r(1, 3) = pos.y;
  r(2, 3) = pos.z;
  // The rest of the bottom row keeps its zeros, so w stays 1 for points and MultiplyPoint3x4 can
  // be used on the result.
  r(3, 3) = 1.0f;
  return r;
}

Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float zNear, float zFar) {
  // Cotangent of half the field of view: 90 degrees gives 1 / tan(45) = 1.
  float f = 1.0f / Mathf::Tan(fov * Mathf::Deg2Rad * 0.5f);
  // Negative when zFar > zNear, which gives the depth terms their signs. With zNear = 1 and zFar =
  // 3 the two terms are -2 and -3: z = -1 gives -1 / 1 = -1, and z = -3 gives 3 / 3 = 1.
  float depth = zNear - zFar;
  Matrix4x4 r;
  r(0, 0) = f / aspect;
  r(1, 1) = f;
  r(2, 2) = (zFar + zNear) / depth;
  r(2, 3) = 2.0f * zFar * zNear / depth;
  // Copies -z into w, so the later divide shrinks distant points. r(3, 3) must stay 0 for this.
  r(3, 2) = -1.0f;
  return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
  // Identity supplies r(3, 3) = 1, so w stays 1 and no perspective divide is needed.
  Matrix4x4 r = identity();
  // Each pair of limits must differ, since their difference is a divisor. With left = 0 and right
  // = 800 the scale is 0.0025 and the offset -1, which sends 0 to -1 and 800 to 1.
  r(0, 0) = 2.0f / (right - left);
  r(1, 1) = 2.0f / (top - bottom);
  r(2, 2) = -2.0f / (zFar - zNear);
  r(0, 3) = -(right + left) / (right - left);
  r(1, 3) = -(top + bottom) / (top - bottom);
  r(2, 3) = -(zFar + zNear) / (zFar - zNear);
  return r;
}

Matrix4x4 Matrix4x4::transpose() const {
  // A separate result, because writing in place would overwrite elements still to be read.
  Matrix4x4 r;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) r(row, col) = (*this)(col, row);
  return r;
}

namespace {
// The 2x2 minors of the top two rows (s) and of the bottom two rows (c), which both the
// determinant and the inverse are built from.
struct Minors {
  // Numbered by column pair: 01, 02, 03, 12, 13, 23. The c minors use the same order, so s and c
  // with indices adding up to 5 cover complementary columns.
  float s0, s1, s2, s3, s4, s5;
  float c0, c1, c2, c3, c4, c5;
  explicit Minors(const Matrix4x4& a)
      : s0(a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1)),
        s1(a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2)),
        s2(a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3)),
        s3(a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2)),
        s4(a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3)),
        s5(a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3)),
        c0(a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1)),
        c1(a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2)),
        c2(a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3)),
        c3(a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2)),
        c4(a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3)),
        c5(a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3)) {}
  // Each top minor multiplies the bottom minor of the other two columns; the sign follows the
  // parity of the column order, hence the minus on s1 and s4.
  float determinant() const { return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0; }
};
}  // namespace

// Cofactor expansion by the 2x2 minors of the top two and the bottom two rows.
Matrix4x4 Matrix4x4::inverse() const {
  const Matrix4x4& a = *this;
  const Minors m(a);
  // Structured bindings go by declaration order, so reordering the members of Minors would
  // silently swap these values.
  const auto [s0, s1, s2, s3, s4, s5, c0, c1, c2, c3, c4, c5] = m;
  float det = m.determinant();
  // An exact test that guards the division below; a nearly singular matrix still passes and yields
  // very large entries.
  if (det == 0.0f) return zero();
  float inv = 1.0f / det;
  Matrix4x4 r;
  // The entries are transposed cofactors over the determinant. Result columns 0 and 1 combine rows
  // 1 and 0 with the c minors, columns 2 and 3 combine rows 3 and 2 with the s minors. For a scale
  // of (2, 1, 1), det is 2 and this entry is 1 * 1 * 0.5 = 0.5.
  r(0, 0) = (a(1, 1) * c5 - a(1, 2) * c4 + a(1, 3) * c3) * inv;
  r(0, 1) = (-a(0, 1) * c5 + a(0, 2) * c4 - a(0, 3) * c3) * inv;
  r(0, 2) = (a(3, 1) * s5 - a(3, 2) * s4 + a(3, 3) * s3) * inv;
  r(0, 3) = (-a(2, 1) * s5 + a(2, 2) * s4 - a(2, 3) * s3) * inv;
  r(1, 0) = (-a(1, 0) * c5 + a(1, 2) * c2 - a(1, 3) * c1) * inv;
  r(1, 1) = (a(0, 0) * c5 - a(0, 2) * c2 + a(0, 3) * c1) * inv;
  r(1, 2) = (-a(3, 0) * s5 + a(3, 2) * s2 - a(3, 3) * s1) * inv;
  r(1, 3) = (a(2, 0) * s5 - a(2, 2) * s2 + a(2, 3) * s1) * inv;
  r(2, 0) = (a(1, 0) * c4 - a(1, 1) * c2 + a(1, 3) * c0) * inv;
  r(2, 1) = (-a(0, 0) * c4 + a(0, 1) * c2 - a(0, 3) * c0) * inv;
  r(2, 2) = (a(3, 0) * s4 - a(3, 1) * s2 + a(3, 3) * s0) * inv;
  r(2, 3) = (-a(2, 0) * s4 + a(2, 1) * s2 - a(2, 3) * s0) * inv;
  r(3, 0) = (-a(1, 0) * c3 + a(1, 1) * c1 - a(1, 2) * c0) * inv;
  r(3, 1) = (a(0, 0) * c3 - a(0, 1) * c1 + a(0, 2) * c0) * inv;
  r(3, 2) = (-a(3, 0) * s3 + a(3, 1) * s1 - a(3, 2) * s0) * inv;
  r(3, 3) = (a(2, 0) * s3 - a(2, 1) * s1 + a(2, 2) * s0) * inv;
  return r;
}

float Matrix4x4::determinant() const { return Minors(*this).determinant(); }

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
  const Matrix4x4& a = *this;
  float x = a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3);
  float y = a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3);
  float z = a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3);
  // The transformed w must not be 0; under a Perspective matrix it is 0 for points with z = 0.
  float w = 1.0f / (a(3, 0) * p.x + a(3, 1) * p.y + a(3, 2) * p.z + a(3, 3));
  return {x * w, y * w, z * w};
}

Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
  const Matrix4x4& a = *this;
  // Matches MultiplyPoint when the bottom row is (0, 0, 0, 1), as TRS and Ortho leave it, but not
  // for a Perspective matrix.
  return {a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3),
          a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3),
          a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3)};
}

Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
  const Matrix4x4& a = *this;
  // Column 3 is left out, so translation has no effect on directions. The result is not
  // renormalised and carries any scale.
  return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z, a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
          a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
}

// The product applies b first, then a. Translating by 1 after scaling by 2 takes x = 1 to 3; the
// opposite order gives 4.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
  Matrix4x4 r;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col)
      r(row, col) = a(row, 0) * b(0, col) + a(row, 1) * b(1, col) + a(row, 2) * b(2, col) + a(row, 3) * b(3, col);
  return r;
}

// Keeps the resulting w without dividing by it, so the caller gets clip coordinates from a
// projection.
Vector4 operator*(const Matrix4x4& a, const Vector4& v) {
  return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z + a(0, 3) * v.w,
          a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z + a(1, 3) * v.w,
          a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z + a(2, 3) * v.w,
          a(3, 0) * v.x + a(3, 1) * v.y + a(3, 2) * v.z + a(3, 3) * v.w};
}

}  // namespace engine
