/*
 * Checks the easing functions of HashtableTween against a table of known values. The table
 * kEaseRows feeds two tests: one takes a row's index as the number of its ease kind, the other
 * calls the row's function at five fractions. A third test works out the ends of some curves, and
 * inputs past 1, by hand. The last covers the angle and approach helpers, and its approach checks
 * need a frame to have been run first.
 */
#include "engine/core/Application.h"
#include "engine/reflection/Enum.h"
#include "tween/TweenProbe.h"

#include <array>

namespace tween_test {
namespace {

using tween::HashtableTween;
using tween::TweenEaseDelegate;
using tween::TweenEaseKind;

class TweenEasingTest : public TweenTest {};

// Every ease kind in number order, its name, its function, and the function's values from 2 to
// 12 at 0, 0.25, 0.5, 0.75 and 1, worked out in double precision from the curves' equations.
struct EaseRow {
  TweenEaseDelegate function;
  const char* name;
  std::array<float, 5> values;
};
// The index of a row is the number of its ease kind, so moving or inserting a row breaks the
// lookup test. QuadIn at 0.25, for example, is 2 + 10 * 0.0625 = 2.625. The Expo rows miss 2 or 12
// at one end or both, because 2^-10 is not zero.
const EaseRow kEaseRows[] = {
    {&HashtableTween::EaseQuadIn, "QuadIn", {2.0f, 2.625f, 4.5f, 7.625f, 12.0f}},
    {&HashtableTween::EaseQuadInOut, "QuadInOut", {2.0f, 3.25f, 7.0f, 10.75f, 12.0f}},
    {&HashtableTween::EaseQuadOut, "QuadOut", {2.0f, 6.375f, 9.5f, 11.375f, 12.0f}},
    {&HashtableTween::EaseCubicIn, "CubicIn", {2.0f, 2.15625f, 3.25f, 6.21875f, 12.0f}},
    {&HashtableTween::EaseCubicInOut, "CubicInOut", {2.0f, 2.625f, 7.0f, 11.375f, 12.0f}},
    {&HashtableTween::EaseCubicOut, "CubicOut", {2.0f, 7.78125f, 10.75f, 11.84375f, 12.0f}},
    {&HashtableTween::EaseQuartIn, "QuartIn", {2.0f, 2.039062f, 2.625f, 5.164062f, 12.0f}},
    {&HashtableTween::EaseQuartInOut, "QuartInOut", {2.0f, 2.3125f, 7.0f, 11.6875f, 12.0f}},
    {&HashtableTween::EaseQuartOut, "QuartOut", {2.0f, 8.835938f, 11.375f, 11.96094f, 12.0f}},
    {&HashtableTween::EaseQuintIn, "QuintIn", {2.0f, 2.009766f, 2.3125f, 4.373047f, 12.0f}},
    {&HashtableTween::EaseQuintInOut, "QuintInOut", {2.0f, 2.15625f, 7.0f, 11.84375f, 12.0f}},
    {&HashtableTween::EaseQuintOut, "QuintOut", {2.0f, 9.626953f, 11.6875f, 11.99023f, 12.0f}},
    {&HashtableTween::EaseExpoIn, "ExpoIn", {2.009766f, 2.055243f, 2.3125f, 3.767767f, 12.0f}},
    {&HashtableTween::EaseExpoInOut, "ExpoInOut", {2.004883f, 2.15625f, 7.0f, 11.84375f, 11.99512f}},
    {&HashtableTween::EaseExpoOut, "ExpoOut", {2.0f, 10.23223f, 11.6875f, 11.94476f, 11.99023f}},
    {&HashtableTween::EaseSineIn, "SineIn", {2.0f, 2.761205f, 4.928932f, 8.173166f, 12.0f}},
    {&HashtableTween::EaseSineInOut, "SineInOut", {2.0f, 3.464466f, 7.0f, 10.53553f, 12.0f}},
    {&HashtableTween::EaseSineOut, "SineOut", {2.0f, 5.826834f, 9.071068f, 11.2388f, 12.0f}},
    {&HashtableTween::EaseCircIn, "CircIn", {2.0f, 2.317542f, 3.339746f, 5.385622f, 12.0f}},
    {&HashtableTween::EaseCircInOut, "CircInOut", {2.0f, 2.669873f, 7.0f, 11.33013f, 12.0f}},
    {&HashtableTween::EaseCircOut, "CircOut", {2.0f, 8.614378f, 10.66025f, 11.68246f, 12.0f}},
    {&HashtableTween::EaseLinear, "Linear", {2.0f, 4.5f, 7.0f, 9.5f, 12.0f}},
    {&HashtableTween::EaseSpring, "Spring", {2.0f, 8.633367f, 12.51016f, 11.86345f, 12.0f}},
    {&HashtableTween::EaseBounceIn, "BounceIn", {2.0f, 2.273438f, 4.34375f, 7.273438f, 12.0f}},
    {&HashtableTween::EaseBounceInOut, "BounceInOut", {2.0f, 3.171875f, 7.0f, 10.82812f, 12.0f}},
    {&HashtableTween::EaseBounceOut, "BounceOut", {2.0f, 6.726562f, 9.65625f, 11.72656f, 12.0f}},
    {&HashtableTween::EaseBackIn, "BackIn", {2.0f, 1.358634f, 1.123025f, 3.825903f, 12.0f}},
    {&HashtableTween::EaseBackInOut, "BackInOut", {2.0f, 1.003182f, 7.0f, 12.99682f, 12.0f}},
    {&HashtableTween::EaseBackOut, "BackOut", {2.0f, 10.1741f, 12.87697f, 12.64137f, 12.0f}},
    {&HashtableTween::EaseElasticIn, "ElasticIn", {2.0f, 1.944757f, 1.84375f, 2.883883f, 12.0f}},
    {&HashtableTween::EaseElasticInOut, "ElasticInOut", {2.0f, 1.921875f, 7.0f, 12.07812f, 12.0f}},
    {&HashtableTween::EaseElasticOut, "ElasticOut", {2.0f, 11.11612f, 12.15625f, 12.05524f, 12.0f}},
};

TEST_F(TweenEasingTest, EachKindSelectsItsFunctionByNumberAndName) {
  // Ends the test on a wrong count, since the loop runs to a fixed 32 and would read past a
  // shorter table.
  ASSERT_EQ(std::size(kEaseRows), 32u);
  for (int kind = 0; kind < 32; ++kind) {
    const EaseRow& row = kEaseRows[kind];
    SCOPED_TRACE(row.name);
    EXPECT_EQ(HashtableTween::EaseFunction(static_cast<TweenEaseKind>(kind)), row.function);
    EXPECT_EQ(engine::Enum::Parse<TweenEaseKind>(row.name, true), static_cast<TweenEaseKind>(kind));
  }
  // Numbers without a curve, None as well as 40, yield a null function instead of a fallback
  // curve.
  EXPECT_EQ(HashtableTween::EaseFunction(TweenEaseKind::None), nullptr);
  EXPECT_EQ(HashtableTween::EaseFunction(static_cast<TweenEaseKind>(40)), nullptr);
  // The general default is an in-out curve; value tweens without an ease run linearly.
  EXPECT_EQ(HashtableTween::EaseFunction(static_cast<TweenEaseKind>(16)), &HashtableTween::EaseSineInOut);
  EXPECT_EQ(HashtableTween::EaseFunction(static_cast<TweenEaseKind>(21)), &HashtableTween::EaseLinear);
  EXPECT_EQ(tween::TweenDefaults.Ease, static_cast<TweenEaseKind>(16));
}

// The tolerance leaves room for literals of seven digits: 10.23223 can be off by 5e-6 before float
// arithmetic adds its own error.
TEST_F(TweenEasingTest, EveryCurveFollowsItsEquation) {
  const float at[] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
  for (const EaseRow& row : kEaseRows)
    for (int i = 0; i < 5; ++i)
      EXPECT_NEAR(row.function(2.0f, 12.0f, at[i]), row.values[i], 2e-5f) << row.name << " at " << at[i];
}

TEST_F(TweenEasingTest, EndsAndValuesOutsideTheCycle) {
  const float start = 2.0f, end = 12.0f, d = 10.0f;
  struct Case {
    const char* what;
    float got, want;
  };
  // Distance from the middle of the third arc at 9/11, about 0.0818. The arc then gives 7.5625 *
  // 0.00669 + 0.9375 = 0.988 of the way, or about 11.88.
  const float w = 0.9f - 0.8181818f;
  // Expo in starts at 2^-10 of the way, about 2.00977 instead of 2, and the in-out form halves
  // that to 1/2048. At 1.5 linear stops at 12, while quad in follows its parabola on to 2 + 2.25 *
  // 10 = 24.5, so a caller can't count on every curve to clamp.
  const Case cases[] = {
      {"expo in at 0", HashtableTween::EaseExpoIn(start, end, 0), start + d / 1024},
      {"expo out at 1", HashtableTween::EaseExpoOut(start, end, 1), end - d / 1024},
      {"expo in-out at 0", HashtableTween::EaseExpoInOut(start, end, 0), start + d / 2048},
      {"expo in-out at 1", HashtableTween::EaseExpoInOut(start, end, 1), end - d / 2048},
      {"linear clamps 1.5", HashtableTween::EaseLinear(start, end, 1.5f), end},
      {"quad in extrapolates 1.5", HashtableTween::EaseQuadIn(start, end, 1.5f), start + 2.25f * d},
      {"bounce out at 0.9 on its third arc", HashtableTween::EaseBounceOut(start, end, 0.9f),
       start + d * (7.5625f * w * w + 0.9375f)},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(c.got, c.want) << c.what;
  // Exactly, not merely close: the sine is not worked out at the end.
  EXPECT_EQ(HashtableTween::EaseElasticOut(start, end, 1.0f), end);
}

TEST_F(TweenEasingTest, AnglesGoTheShortWayAndApproachesCloseAPartOfTheGap) {
  // The raw difference of -340 becomes +20, and the result stays unwrapped at 370 instead of
  // folding back to 10. The next line mirrors this: 340 becomes -20.
  EXPECT_FLOAT_EQ(HashtableTween::AngleLerp(350, 10, 1), 370);
  EXPECT_FLOAT_EQ(HashtableTween::AngleLerp(10, 350, 1), -10);
  // Exactly half a turn is a tie and goes the positive way: 90, not -90.
  EXPECT_FLOAT_EQ(HashtableTween::AngleLerp(0, 180, 0.5f), 90);

  // The approach functions take no time argument, so a frame of 0.1 s has to run first. They close
  // gap * speed * delta: 10 * 2 * 0.1 = 2.
  engine::Application::SetFrameDelta(0.1f);
  engine::Application::Step();
  EXPECT_FLOAT_EQ(HashtableTween::ApproachFloat(0, 10, 2), 2);
  EXPECT_EQ(HashtableTween::ApproachRect({0, 0, 0, 0}, {10, 20, 30, 40}, 2), engine::Rect(2, 4, 6, 8));
}

}  // namespace
}  // namespace tween_test
