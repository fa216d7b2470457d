/*
 * Checks Matrix4x4 against the vector and quaternion operations it stands for. TRS scales first,
 * then rotates, then translates, and its translation sits in column 3. The inverse, the product of
 * the separate matrices and the row and column access are all held against that one matrix.
 * Projections are tested by sending points on the edges of the view volume to the edges of the
 * clip cube.
 */
#include "engine/math/Matrix4x4.h"

#include <gtest/gtest.h>

namespace {

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;
using engine::Vector4;

void ExpectNearMatrix(const Matrix4x4& a, const Matrix4x4& b, float tolerance) {
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) EXPECT_NEAR(a(row, col), b(row, col), tolerance) << row << "," << col;
}

TEST(Matrix4x4Test, TrsMapsAndInverseMapsBack) {
  const Vector3 pos(1, -2, 3);
  const Quaternion rot = Quaternion::Euler(30, -45, 60);
  const Vector3 scale(2, 0.5f, 3);
  const Matrix4x4 m = Matrix4x4::TRS(pos, rot, scale);
  const Vector3 p(0.3f, 4, -1);

  EXPECT_EQ(m.MultiplyPoint3x4(p), pos + rot * Vector3::Scale(scale, p));
  // The bottom row is 0, 0, 0, 1, so the divide by w in MultiplyPoint changes nothing here.
  EXPECT_EQ(m.MultiplyPoint(p), m.MultiplyPoint3x4(p));
  EXPECT_EQ(m.MultiplyVector(p), rot * Vector3::Scale(scale, p));
  EXPECT_EQ(m.inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p);
  ExpectNearMatrix(m * m.inverse(), Matrix4x4::identity(), 1e-5f);
  ExpectNearMatrix(m.inverse() * m, Matrix4x4::identity(), 1e-5f);
  // The determinant is the product of the scales, 2 * 0.5 * 3; rotation and translation leave it
  // alone.
  EXPECT_NEAR(m.determinant(), 3.0f, 1e-5f);
  ExpectNearMatrix(Matrix4x4::Translate(pos) * Matrix4x4::Rotate(rot) * Matrix4x4::Scale(scale), m, 1e-6f);
  // A pure rotation's inverse is its transpose.
  ExpectNearMatrix(Matrix4x4::Rotate(rot).transpose(), Matrix4x4::Rotate(rot).inverse(), 1e-6f);

  EXPECT_EQ(m.GetColumn(3), Vector4(1, -2, 3, 1));
  EXPECT_EQ(m.GetRow(3), Vector4(0, 0, 0, 1));
  EXPECT_EQ(m * Vector4(p, 1.0f), Vector4(m.MultiplyPoint3x4(p), 1.0f));
  Matrix4x4 edited = m;
  edited.SetRow(1, {5, 6, 7, 8});
  edited.SetColumn(0, {1, 2, 3, 4});
  // Row 1 and column 0 share one element, and the later SetColumn wins, hence 2 and not 5.
  EXPECT_EQ(edited.GetRow(1), Vector4(2, 6, 7, 8));
  EXPECT_EQ(edited(3, 0), 4.0f);
}

TEST(Matrix4x4Test, SingularInverseIsZero) {
  Matrix4x4 flat = Matrix4x4::Scale({1, 0, 1});
  EXPECT_EQ(flat.determinant(), 0.0f);
  // With zero tolerance each element must be exactly 0, so no infinity or NaN may come out of the
  // zero determinant.
  ExpectNearMatrix(flat.inverse(), Matrix4x4::zero(), 0.0f);
}

TEST(Matrix4x4Test, ProjectionsMapTheViewVolumeToClipCube) {
  Matrix4x4 persp = Matrix4x4::Perspective(90, 2.0f, 1.0f, 100.0f);
  // The view looks along negative z: the near plane at -1 maps to -1 and the far plane at -100 to
  // 1.
  EXPECT_EQ(persp.MultiplyPoint({0, 0, -1}), Vector3(0, 0, -1));
  EXPECT_NEAR(persp.MultiplyPoint({0, 0, -100}).z, 1.0f, 1e-5f);
  // 90 degrees vertical: the top edge at depth d is at y = d; aspect 2 doubles the width.
  EXPECT_EQ(persp.MultiplyPoint({20, 10, -10}), Vector3(1, 1, persp.MultiplyPoint({0, 0, -10}).z));

  Matrix4x4 ortho = Matrix4x4::Ortho(-4, 4, -2, 2, 0.5f, 10.0f);
  EXPECT_EQ(ortho.MultiplyPoint({4, -2, -0.5f}), Vector3(1, -1, -1));
  EXPECT_EQ(ortho.MultiplyPoint({0, 0, -10}), Vector3(0, 0, 1));
}

}  // namespace
