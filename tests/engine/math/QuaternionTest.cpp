#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

TEST(QuaternionTest, EulerAppliesZThenXThenY) {
  EXPECT_EQ(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
  EXPECT_EQ(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down());
  EXPECT_EQ(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up());
  // Order shows with two axes: Z first takes right to up, which Y leaves alone.
  EXPECT_EQ(Quaternion::Euler(0, 90, 90) * Vector3::right(), Vector3::up());
  // X first takes up to forward, then Y turns forward to right.
  EXPECT_EQ(Quaternion::Euler(90, 90, 0) * Vector3::up(), Vector3::right());
  EXPECT_EQ(Quaternion::Euler(Vector3(10, 20, 30)), Quaternion::Euler(10, 20, 30));
}

TEST(QuaternionTest, EulerAnglesRoundTripIntoZeroTo360) {
  struct Case {
    Vector3 in;
    // The triple expected back; none where only the rotation is comparable.
    std::optional<Vector3> out;
  };
  const Case cases[] = {
      {{0, 0, 0}, Vector3(0, 0, 0)},
      {{10, 20, 30}, Vector3(10, 20, 30)},
      {{-10, -20, -30}, Vector3(350, 340, 330)},
      {{80, 370, -90}, Vector3(80, 10, 270)},
      {{0, 90, 0}, Vector3(0, 90, 0)},
      {{0, 180, 0}, Vector3(0, 180, 0)},
      {{45, 135, 225}, Vector3(45, 135, 225)},
      {{270, 0, 0}, Vector3(270, 0, 0)},
      {{100, 0, 0}, Vector3(80, 180, 180)},  // past the pole: the same rotation the other way up
      {{-120, 30, 60}, std::nullopt},
      {{89.9f, 10, 20}, std::nullopt},
      // Gimbal lock: at x = +90 only y - z matters, at x = -90 only y + z; z comes back 0.
      {{90, 30, 0}, Vector3(90, 30, 0)},
      {{90, 30, 20}, Vector3(90, 10, 0)},
      {{-90, 0, 45}, Vector3(270, 45, 0)},
      {{89.99f, 10, 20}, std::nullopt},
      {{-89.999f, 200, 10}, std::nullopt},
  };
  for (const Case& c : cases) {
    Quaternion q = Quaternion::Euler(c.in);
    Vector3 e = q.eulerAngles();
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(e[i], 0.0f) << c.in.x << " " << c.in.y << " " << c.in.z;
      EXPECT_LT(e[i], 360.0f) << c.in.x << " " << c.in.y << " " << c.in.z;
    }
    // Angle, not ==: the triple may come back as the negated quaternion of the same rotation.
    EXPECT_LT(Quaternion::Angle(Quaternion::Euler(e), q), 0.05f) << c.in.x << " " << c.in.y << " " << c.in.z << " -> " << e.x << " " << e.y
                                       << " " << e.z;
    if (c.out) {
      for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(Mathf::DeltaAngle(e[i], (*c.out)[i]), 0.0f, 2e-3f)
            << c.in.x << " " << c.in.y << " " << c.in.z << " axis " << i << " gave " << e[i];
    }
  }
}

TEST(QuaternionTest, AngleAxisRoundTrip) {
  EXPECT_EQ(Quaternion::AngleAxis(90, Vector3::up() * 3.0f), Quaternion::Euler(0, 90, 0));
  EXPECT_EQ(Quaternion::AngleAxis(90, Vector3::zero()), Quaternion::identity());
  float angle = 0;
  Vector3 axis;
  Quaternion::AngleAxis(30, {1, 1, 0}).ToAngleAxis(angle, axis);
  EXPECT_NEAR(angle, 30.0f, 1e-3f);
  EXPECT_EQ(axis, Vector3(1, 1, 0).normalized());
  Quaternion::identity().ToAngleAxis(angle, axis);
  EXPECT_EQ(angle, 0.0f);
  EXPECT_EQ(axis, Vector3::right());
}

TEST(QuaternionTest, LookRotation) {
  EXPECT_EQ(Quaternion::LookRotation(Vector3::forward()), Quaternion::identity());
  EXPECT_EQ(Quaternion::LookRotation(Vector3::right()), Quaternion::Euler(0, 90, 0));
  EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
  EXPECT_EQ(Quaternion::LookRotation(Vector3::forward(), Vector3::right()), Quaternion::Euler(0, 0, -90));

  const Vector3 dir(1, -2, 3);
  Quaternion q = Quaternion::LookRotation(dir * 4.0f);
  EXPECT_EQ(q * Vector3::forward(), dir.normalized());
  EXPECT_NEAR(Vector3::Dot(q * Vector3::right(), Vector3::up()), 0.0f, 1e-6f);  // no roll
  EXPECT_GT(Vector3::Dot(q * Vector3::up(), Vector3::up()), 0.0f);

  // Looking straight along the up vector leaves the roll free, but the view must still be right.
  Quaternion down = Quaternion::LookRotation(Vector3::down());
  EXPECT_EQ(down * Vector3::forward(), Vector3::down());
  EXPECT_EQ(down, down.normalized());
}

TEST(QuaternionTest, FromToRotation) {
  struct Case {
    Vector3 from, to;
  };
  const Case cases[] = {{Vector3::forward(), Vector3::right()},
                        {Vector3::forward(), Vector3::back()},
                        {Vector3::up(), Vector3::down()},
                        {{1, 2, 3}, {-3, 0.5f, 2}},
                        {{1, 2, 3}, {2, 4, 6}}};
  for (const Case& c : cases) {
    Quaternion q = Quaternion::FromToRotation(c.from, c.to);
    EXPECT_EQ(q * c.from.normalized(), c.to.normalized()) << c.from.x << " " << c.to.x;
    EXPECT_NEAR(Quaternion::Angle(q, Quaternion::identity()), Vector3::Angle(c.from, c.to), 1e-2f);
  }
  EXPECT_EQ(Quaternion::FromToRotation(Vector3::forward(), Vector3::right()), Quaternion::Euler(0, 90, 0));
  EXPECT_EQ(Quaternion::FromToRotation(Vector3::zero(), Vector3::right()), Quaternion::identity());
}

TEST(QuaternionTest, AlgebraAndInterpolation) {
  const Quaternion a = Quaternion::Euler(10, 20, 30);
  const Quaternion b = Quaternion::Euler(-40, 5, 70);
  const Vector3 v(1, 2, 3);
  EXPECT_EQ((a * b) * v, a * (b * v));
  EXPECT_EQ(a * Quaternion::Inverse(a), Quaternion::identity());
  EXPECT_EQ(Quaternion::Inverse(a) * (a * v), v);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 40, 0)), 30.0f, 1e-3f);
  EXPECT_EQ(Quaternion::Angle(a, a), 0.0f);
  // q and -q are one rotation, but equality (by dot) tells them apart as on the platform.
  const Quaternion negA(-a.x, -a.y, -a.z, -a.w);
  EXPECT_EQ(Quaternion::Angle(a, negA), 0.0f);
  EXPECT_NE(a, negA);

  const Quaternion turn = Quaternion::Euler(0, 90, 0);
  EXPECT_EQ(Quaternion::Slerp(Quaternion::identity(), turn, 0.5f), Quaternion::Euler(0, 45, 0));
  EXPECT_EQ(Quaternion::Slerp(Quaternion::identity(), turn, 2.0f), turn);
  EXPECT_EQ(Quaternion::SlerpUnclamped(Quaternion::identity(), turn, 2.0f), Quaternion::Euler(0, 180, 0));
  EXPECT_EQ(Quaternion::Lerp(Quaternion::identity(), turn, 0.5f), Quaternion::Euler(0, 45, 0));
  EXPECT_EQ(Quaternion::Lerp(Quaternion::identity(), turn, -1.0f), Quaternion::identity());
  // The shorter way: a negated target must not send the blend the long way round.
  const Quaternion negTurn(-turn.x, -turn.y, -turn.z, -turn.w);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Slerp(Quaternion::identity(), negTurn, 0.5f), Quaternion::identity()),
              45.0f, 1e-3f);
  EXPECT_EQ(Quaternion::RotateTowards(Quaternion::identity(), turn, 30.0f), Quaternion::Euler(0, 30, 0));
  EXPECT_EQ(Quaternion::RotateTowards(Quaternion::identity(), turn, 200.0f), turn);

  EXPECT_EQ(Quaternion(0, 0, 0, 0).normalized(), Quaternion::identity());
  Quaternion scaled(0, 2, 0, 2);
  scaled.Normalize();
  EXPECT_EQ(scaled, turn);
}

}  // namespace
