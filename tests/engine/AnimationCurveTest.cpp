/*
 * Checks curve evaluation, wrapping, key editing and the JSON form against values worked out
 * beforehand. Curves are built from keys or from the Linear and EaseInOut helpers and sampled with
 * Evaluate. ReadFileForm and WriteFileForm carry a curve to JSON and back, reporting failure
 * through a false result and an error text.
 */
#include "engine/animation/AnimationCurve.h"
#include "engine/core/Exceptions.h"
#include "engine/scene/FileForm.h"
#include "support/EngineTest.h"

#include <limits>
#include <string>

namespace curve_test {

using engine::AnimationCurve;
using engine::Keyframe;

using AnimationCurveTest = lantern_test::EngineTest;

TEST_F(AnimationCurveTest, EvaluatesHermiteSegmentsAndClampsOutside) {
  // Values worked out by hand from the Hermite basis.
  AnimationCurve curve({Keyframe(1, 1, 2, -1), Keyframe(0, 0, 0, 0), Keyframe(3, 2, 0, 0)});  // sorted on the way in
  struct Case {
    float time, value;
  };
  // Tangents are scaled by the segment's width. At time 2 the segment from 1 to 3 is half done:
  // 0.5 * 1 + 0.125 * 2 * (-1) + 0.5 * 2 = 1.25. Times -1 and 5 lie outside the keys and take the
  // end values.
  const Case cases[] = {{-1, 0}, {0, 0}, {0.25f, 0.0625f}, {0.5f, 0.25f}, {1, 1}, {2, 1.25f}, {3, 2}, {5, 2}};
  for (const Case& c : cases) EXPECT_NEAR(curve.Evaluate(c.time), c.value, 1e-6) << "at " << c.time;
}

TEST_F(AnimationCurveTest, LinearEaseInOutStepsAndWrapping) {
  AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 4);
  EXPECT_NEAR(line.Evaluate(0.5f), 1, 1e-6);
  EXPECT_NEAR(line.Evaluate(1.5f), 3, 1e-6);
  AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 10);
  EXPECT_NEAR(ease.Evaluate(0.5f), 5, 1e-5);
  // With flat tangents only the 3t² - 2t³ term is left: 0.15625 * 10 = 1.5625.
  EXPECT_NEAR(ease.Evaluate(0.25f), 1.5625f, 1e-5);

  const float inf = std::numeric_limits<float>::infinity();
  // An infinite out tangent makes the segment a step: it holds 1 right up to the next key, so
  // exact comparison works.
  AnimationCurve step({Keyframe(0, 1, 0, inf), Keyframe(1, 5)});
  EXPECT_EQ(step.Evaluate(0.99f), 1);
  EXPECT_EQ(step.Evaluate(1), 5);

  AnimationCurve saw = AnimationCurve::Linear(0, 0, 1, 1);
  saw.SetPostWrapMode(engine::WrapMode::Loop);
  // Looping takes 1.25 back to 0.25, while ping-pong runs backwards from 1 and lands on 0.75.
  EXPECT_NEAR(saw.Evaluate(1.25f), 0.25f, 1e-6);
  saw.SetPostWrapMode(engine::WrapMode::PingPong);
  EXPECT_NEAR(saw.Evaluate(1.25f), 0.75f, 1e-6);

  EXPECT_EQ(AnimationCurve().Evaluate(3), 0) << "no keys";
  EXPECT_EQ(AnimationCurve({Keyframe(2, 7)}).Evaluate(-3), 7) << "one key";
  EXPECT_EQ(saw.AddKey(Keyframe(0.5f, 9)), 1);
  EXPECT_EQ(saw.AddKey(Keyframe(0.5f, 3)), -1) << "a key at that time exists";
  // The refused key added nothing, so the curve has three keys and 3 is one past the last index.
  EXPECT_THROW(saw.RemoveKey(3), engine::ArgumentOutOfRangeException);
}

TEST_F(AnimationCurveTest, FileForm) {
  AnimationCurve curve;
  std::string error;
  ASSERT_TRUE(engine::ReadFileForm(
      nlohmann::json::parse(R"({"keys": [[0, 0], [1, 1, 2, -1]], "postWrapMode": "Loop"})"), curve, nullptr, error))
      << error;
  EXPECT_EQ(curve.length(), 2);
  // A key is [time, value] or [time, value, in tangent, out tangent].
  EXPECT_EQ(curve.keys()[1].outTangent, -1);
  EXPECT_EQ(curve.postWrapMode(), engine::WrapMode::Loop);
  AnimationCurve back;
  EXPECT_TRUE(engine::ReadFileForm(engine::WriteFileForm(curve), back, nullptr, error));
  EXPECT_EQ(back.Evaluate(0.3f), curve.Evaluate(0.3f));
  for (const char* text : {R"([1])", R"({"keys": [[0]]})", R"({"keys": [[0, "a"]]})", R"({"keys": [], "preWrapMode": "Up"})"}) {
    // Cleared each round, or the text left by the previous case would satisfy the check below.
    error.clear();
    EXPECT_FALSE(engine::ReadFileForm(nlohmann::json::parse(text), curve, nullptr, error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

}  // namespace curve_test
