/*
 * Checks vector arithmetic against small tables and hand-worked values, from equality and
 * normalizing to turning and damping. Expectations on whole vectors go through operator==, which
 * accepts differences shorter than about 1e-5, so the tolerance the first test fixes underlies the
 * later ones. Where that tolerance would hide a mistake, components or lengths are compared
 * instead. The tests share no state and can run in any order.
 */
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include <gtest/gtest.h>

namespace {

using engine::Mathf;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

TEST(VectorTest, EqualityComparesTheLengthOfTheDifference) {
  struct Case {
    Vector3 offset;
    bool equal;
  };
  // Each component of the last row is below 1e-5, but the difference is longer than that.
  const Case cases[] = {{{9.9e-6f, 0, 0}, true}, {{1.01e-5f, 0, 0}, false}, {{0, -9e-6f, 0}, true},
                        {{6e-6f, 6e-6f, 6e-6f}, false}};
  const Vector3 base(1.0f, 2.0f, 3.0f);
  for (const Case& c : cases) {
    // Comparing against zero keeps each tiny offset exact. In the last row the difference is 6e-6
    // * sqrt(3), about 1.04e-5, which is just too long to count as equal.
    EXPECT_EQ(Vector3::zero() == c.offset, c.equal) << c.offset.x << " " << c.offset.y << " " << c.offset.z;
    EXPECT_EQ(Vector3::zero() != c.offset, !c.equal);
  }
  // Floats near 3 are about 2.4e-7 apart, so an offset of 5e-6 survives the addition and the two
  // sides really differ.
  EXPECT_TRUE(base == base + Vector3(0, 0, 5e-6f));
  EXPECT_TRUE(Vector2(1, 1) == Vector2(1, 1 + 5e-6f));
  EXPECT_FALSE(Vector4(1, 1, 1, 1) == Vector4(1, 1, 1, 1.0001f));
}

TEST(VectorTest, NormalizedOfTinyVectorIsZero) {
  struct Case {
    Vector3 in;
    Vector3 out;
  };
  // The cut-off is inclusive: a length of 1e-5 still gives zero, while 2e-5 is scaled up to a full
  // unit vector.
  const Case cases[] = {{{1e-6f, 0, 0}, Vector3::zero()},
                        {{1e-5f, 0, 0}, Vector3::zero()},
                        {{2e-5f, 0, 0}, Vector3::right()},
                        {{0, 0, -3}, Vector3::back()}};
  for (const Case& c : cases) {
    Vector3 n = c.in.normalized();
    // Components are compared exactly because operator== would be too lenient here: 1e-6 returned
    // unchanged would pass as zero.
    EXPECT_EQ(n.x, c.out.x);
    EXPECT_EQ(n.y, c.out.y);
    EXPECT_EQ(n.z, c.out.z);
  }
  Vector3 v(0, 3, 4);
  v.Normalize();
  EXPECT_FLOAT_EQ(v.magnitude(), 1.0f);
  EXPECT_EQ(Vector2(1e-6f, 0).normalized().x, 0.0f);
}

TEST(VectorTest, CrossIsLeftHanded) {
  EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
  EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
  EXPECT_EQ(Vector3::Cross(Vector3::forward(), Vector3::right()), Vector3::up());
  EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::right()), Vector3::back());
  // Worked by components: 2*6 - 3*5 = -3, 3*4 - 1*6 = 6, 1*5 - 2*4 = -3.
  Vector3 c = Vector3::Cross({1, 2, 3}, {4, 5, 6});
  EXPECT_EQ(c, Vector3(-3, 6, -3));
}

TEST(VectorTest, AngleInDegrees) {
  struct Case {
    Vector3 from, to;
    float angle;
  };
  const Case cases[] = {{Vector3::right(), Vector3::up(), 90.0f},
                        {Vector3::right(), Vector3::right() * 5.0f, 0.0f},
                        {Vector3::right(), Vector3::left(), 180.0f},
                        {{1, 1, 0}, Vector3::right(), 45.0f},
                        {{1e-8f, 0, 0}, Vector3::up(), 90.0f},  // short, but still a direction
                        {{1e-16f, 0, 0}, Vector3::up(), 0.0f},  // |a||b| < 1e-15: no direction
                        {Vector3::zero(), Vector3::zero(), 0.0f}};
  for (const Case& c : cases) EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.angle, 1e-3f);
  // Turning from forward to right is clockwise seen from above: positive about up.
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.0f, 1e-3f);
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::left(), Vector3::up()), -90.0f, 1e-3f);
  // In two dimensions a counter-clockwise turn is positive: from right to up gives +90.
  EXPECT_NEAR(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90.0f, 1e-3f);
  EXPECT_NEAR(Vector2::Angle(Vector2::right(), Vector2(-1, 1)), 135.0f, 1e-3f);
}

TEST(VectorTest, Operations) {
  EXPECT_EQ(Vector3::MoveTowards(Vector3::zero(), {10, 0, 0}, 3.0f), Vector3(3, 0, 0));
  EXPECT_EQ(Vector3::MoveTowards(Vector3::zero(), {1, 0, 0}, 3.0f), Vector3(1, 0, 0));
  // The length is 50, so the vector is scaled by 5/50 and keeps its direction. The next case, of
  // length 5, is under its limit and comes back unchanged.
  EXPECT_EQ(Vector3::ClampMagnitude({0, 30, 40}, 5.0f), Vector3(0, 3, 4));
  EXPECT_EQ(Vector3::ClampMagnitude({0, 3, 4}, 10.0f), Vector3(0, 3, 4));
  // The axis need not be unit length: the dot product 8 over the squared length 4 gives 2 * (0, 2,
  // 0). A zero axis would divide by zero, so it has to give zero instead, as the next line
  // expects.
  EXPECT_EQ(Vector3::Project({3, 4, 5}, {0, 2, 0}), Vector3(0, 4, 0));
  EXPECT_EQ(Vector3::Project({3, 4, 5}, Vector3::zero()), Vector3::zero());
  EXPECT_EQ(Vector3::ProjectOnPlane({3, 4, 5}, {0, 2, 0}), Vector3(3, 0, 5));
  // The dot product with the normal is -1, and v - 2 * (-1) * up gives (1, 1, 0).
  EXPECT_EQ(Vector3::Reflect({1, -1, 0}, Vector3::up()), Vector3(1, 1, 0));
  // Lerp clamps t, so 2 acts as 1 and returns the end point; LerpUnclamped extrapolates backwards
  // for -0.5.
  EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {2, 4, 6}, 2.0f), Vector3(2, 4, 6));
  EXPECT_EQ(Vector3::LerpUnclamped({0, 0, 0}, {2, 4, 6}, -0.5f), Vector3(-1, -2, -3));
  EXPECT_EQ(Vector3::Scale({1, 2, 3}, {2, 3, 4}), Vector3(2, 6, 12));
  EXPECT_EQ(Vector3::Min({1, 5, 3}, {2, 4, 6}), Vector3(1, 4, 3));
  EXPECT_FLOAT_EQ(Vector3::Distance({1, 1, 1}, {1, 4, 5}), 5.0f);
  EXPECT_EQ(2.0f * Vector3(1, 2, 3) - Vector3(1, 1, 1) / 2.0f, Vector3(1.5f, 3.5f, 5.5f));
  EXPECT_EQ(Vector3(Vector2(1, 2)), Vector3(1, 2, 0));
  EXPECT_EQ(static_cast<Vector2>(Vector3(1, 2, 3)), Vector2(1, 2));
  EXPECT_EQ(Vector4(Vector3(1, 2, 3), 1.0f), Vector4(1, 2, 3, 1));
  EXPECT_EQ(Vector3(1, 2, 3)[2], 3.0f);
  EXPECT_THROW((void)Vector3(1, 2, 3)[3], std::out_of_range);
}

TEST(VectorTest, OrthoNormalizeGivesUnitPerpendiculars) {
  Vector3 normal(0, 5, 0);
  Vector3 tangent(1, 1, 0);
  // Both arguments are changed in place. The normal becomes (0, 1, 0); taking the tangent's part
  // along it away leaves (1, 0, 0).
  Vector3::OrthoNormalize(normal, tangent);
  EXPECT_EQ(normal, Vector3::up());
  EXPECT_EQ(tangent, Vector3::right());
  // A tangent along the normal still comes back perpendicular and unit length.
  Vector3 n2 = Vector3::forward();
  Vector3 t2 = Vector3::forward() * 2.0f;
  // Removing the part along the normal leaves nothing of this tangent, so a perpendicular has to
  // be chosen. The test accepts any direction in the plane.
  Vector3::OrthoNormalize(n2, t2);
  EXPECT_NEAR(Vector3::Dot(n2, t2), 0.0f, 1e-6f);
  EXPECT_FLOAT_EQ(t2.magnitude(), 1.0f);
}

TEST(VectorTest, RotateTowardsAndSlerpTurnByAngle) {
  const float s = Mathf::Sqrt(0.5f);
  // Half of the 90 degree turn puts the direction midway, with sqrt(0.5) on both x and z. The
  // limit is in radians, and a magnitude delta of 0 keeps the length.
  EXPECT_EQ(Vector3::RotateTowards(Vector3::forward(), Vector3::right(), 45.0f * Mathf::Deg2Rad, 0.0f),
            Vector3(s, 0, s));
  // The length moves by at most maxMagnitudeDelta while the direction arrives.
  EXPECT_EQ(Vector3::RotateTowards(Vector3::forward(), Vector3::right() * 3.0f, Mathf::PI, 1.0f),
            Vector3(2, 0, 0));
  // Direction and length are interpolated separately: 45 degrees of the turn, and a length halfway
  // between 1 and 2.
  EXPECT_EQ(Vector3::Slerp(Vector3::forward(), Vector3::right() * 2.0f, 0.5f), Vector3(s, 0, s) * 1.5f);
  EXPECT_EQ(Vector3::Slerp(Vector3::forward(), Vector3::right(), 3.0f), Vector3::right());
  // Opposite vectors still turn through a perpendicular, not through zero.
  Vector3 half = Vector3::Slerp(Vector3::forward(), Vector3::back(), 0.5f);
  EXPECT_FLOAT_EQ(half.magnitude(), 1.0f);
  EXPECT_NEAR(Vector3::Dot(half, Vector3::forward()), 0.0f, 1e-6f);
}

TEST(VectorTest, SmoothDampConvergesOnTarget) {
  Vector3 position;
  Vector3 velocity;
  const Vector3 target(3, -4, 12);
  // The velocity is handed back in on each call and carries the motion between frames, so it must
  // outlive the loop. 600 frames are ten seconds, or fifty smoothing times of 0.2 s, ample to
  // settle.
  for (int frame = 0; frame < 600; ++frame) position = Vector3::SmoothDamp(position, target, velocity, 0.2f, 100.0f, 1.0f / 60.0f);
  EXPECT_EQ(position, target);
  EXPECT_LT(velocity.magnitude(), 1e-3f);

  Vector2 p2;
  Vector2 v2;
  for (int frame = 0; frame < 600; ++frame) p2 = Vector2::SmoothDamp(p2, {1, 2}, v2, 0.2f, Mathf::Infinity, 1.0f / 60.0f);
  EXPECT_EQ(p2, Vector2(1, 2));
}

}  // namespace
