// The axis and colour-text helpers and the GUI, box, transform, vector and text helpers.

#include "LodTestScene.h"

#include "lod/tools/AxisMathUtility.h"
#include "lod/tools/LodToolExtensions.h"

#include "engine/classlib/FormatException.h"
#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/render/Texture2D.h"

#include <cmath>
#include <limits>

namespace lod_test {
namespace {

using engine::Rect;
using engine::Vector2;
using engine::Vector3;
using lod::AxisMathUtility;
using lod::LodToolExtensions;

using LodSmallHelpersTest = LodTest;

TEST_F(LodSmallHelpersTest, AxisMasksCodesAndDominantAxes) {
  // The bits are x = 1, y = 2, z = 4, and the sign does not matter: y and z are set here, so 2 + 4
  // = 6.
  EXPECT_EQ(AxisMathUtility::AxisMask(0, -2, 3), 6);
  EXPECT_EQ(AxisMathUtility::AxisMask(0, 0, 0), 0);
  EXPECT_EQ(AxisMathUtility::AxisMaskVector(1e-39f, -2, 0), Vector3(0, 1, 0)) << "below the smallest normal float";
  struct Dominant {
    Vector3 v;
    int axis;
  };
  // Magnitudes are compared, so -5 makes x dominant. The tie between 3 and -3 falls to z, code 4,
  // although z is the smallest component there, and so does the zero vector.
  for (const Dominant& c : {Dominant{{3, -3, 1}, 4}, Dominant{{-5, 2, 2}, 1}, Dominant{{0, 2, 1}, 2}, Dominant{{0, 0, 0}, 4}})
    EXPECT_EQ(AxisMathUtility::DominantAxis(c.v.x, c.v.y, c.v.z), c.axis);

  const Vector3 v(1, 2, 3);
  // The two loops share this type, and each reads only one of the vectors; the second leaves the
  // other empty.
  struct Code {
    int code;
    Vector3 removed, kept;
  };
  // Several codes name the same axis: 1 and 8 remove x, 22 removes y and 50 removes z. Code 3
  // names no single axis and leaves the vector whole.
  for (const Code& c : {Code{1, {0, 2, 3}, {1, 0, 0}}, Code{8, {0, 2, 3}, {1, 0, 0}}, Code{22, {1, 0, 3}, {0, 2, 0}},
                        Code{50, {1, 2, 0}, {0, 0, 3}}, Code{3, v, v}})
    EXPECT_EQ(AxisMathUtility::RemoveAxis(c.code, v), c.removed) << c.code;
  // An unrecognised code also keeps everything here, rather than returning a zero vector.
  for (const Code& c : {Code{2, {}, {0, 2, 0}}, Code{4, {}, {0, 0, 3}}, Code{3, {}, v}})
    EXPECT_EQ(AxisMathUtility::KeepAxis(c.code, v), c.kept) << c.code;

  // Of the pair left by one axis, the second when the first lies less along the view; the first
  // otherwise, ties included.
  auto* t = engine::GameObject::Create("Facing")->transform();
  // With x and y both given, only z is left, so the view plays no part; with all three given,
  // nothing is left and the result is 0.
  EXPECT_EQ(AxisMathUtility::PerpendicularAxis(*t, 1, 1, 0), 4);
  // The y axis leaves x and z. The view runs along z, so x lies less along it and the second of
  // the pair, z, is returned.
  EXPECT_EQ(AxisMathUtility::PerpendicularAxis(*t, 0, 1, 0), 4) << "looking along z";
  EXPECT_EQ(AxisMathUtility::PerpendicularAxis(*t, 1, 1, 1), 0);
  t->SetRotation(engine::Quaternion::Euler(0, 90, 0));  // looking along x
  // Now x lies fully along the view, so the first of the pair, x, is returned.
  EXPECT_EQ(AxisMathUtility::PerpendicularAxis(*t, 0, 1, 0), 1);
  EXPECT_EQ(AxisMathUtility::PerpendicularAxis(*t, 0, 0, 1), 1);
  t->SetRotation(engine::Quaternion::Euler(-90, 0, 0));  // looking up
  // The x axis leaves y and z, and y lies along the upward view, giving 2.
  EXPECT_EQ(AxisMathUtility::PerpendicularAxis(*t, 1, 0, 0), 2);
}

TEST_F(LodSmallHelpersTest, MultiplesUnitsSignsAndSelection) {
  // Halves go to the even multiple: 2.5 becomes 2, and 7.5 / 5 = 1.5 becomes 2 steps, which is 10.
  EXPECT_FLOAT_EQ(AxisMathUtility::RoundToMultiple(2.5f, 1), 2);
  EXPECT_FLOAT_EQ(AxisMathUtility::RoundToMultiple(7.5f, 5), 10);
  EXPECT_FLOAT_EQ(AxisMathUtility::CeilToMultiple(7.5f, 5), 10);
  EXPECT_FLOAT_EQ(AxisMathUtility::FloorToMultiple(7.5f, 5), 5);
  EXPECT_EQ(AxisMathUtility::SnapVector(Vector3(0.4f, 0.6f, -0.6f), 1), Vector3(0, 1, -1));
  // Any non-zero mask component, even 0.0001, selects its axis for rounding. The y component has a
  // zero mask and keeps its 1.5.
  EXPECT_EQ(AxisMathUtility::FloorVectorMasked(Vector3(1.5f, 1.5f, 1.5f), Vector3(1, 0, 0.0001f), 1), Vector3(1, 1.5f, 1));
  // A negative mask component selects too.
  EXPECT_EQ(AxisMathUtility::CeilVectorMasked(Vector3(1.5f, 1.5f, 1.5f), Vector3(0, -1, 0), 1), Vector3(1.5f, 2, 1.5f));
  // Unknown unit codes fall back to a factor of 1, which leaves lengths unchanged.
  for (int unit : {7, -1}) EXPECT_EQ(AxisMathUtility::UnitFactor(unit), 1);
  EXPECT_FLOAT_EQ(AxisMathUtility::UnitFactor(3), 0.0254f);
  // Zero counts as positive, so no component of the result is 0.
  EXPECT_EQ(AxisMathUtility::SignVector(-0.5f, 0, 2), Vector3(-1, 1, 1));
  // The tiny x component counts as zero here, so y decides and the second value is chosen. With no
  // axis set, the third value is the fallback.
  EXPECT_EQ(AxisMathUtility::SelectByAxis(1, 2, 3, Vector3(0.00005f, -1, 0)), 2);
  EXPECT_EQ(AxisMathUtility::SelectByAxis(1, 2, 3, Vector3(0, 0, 0)), 3);
}

TEST_F(LodSmallHelpersTest, ColourTextsReadFourNumbersWhateverTheCulture) {
  EXPECT_EQ(AxisMathUtility::ColorFromText("RGBA(0.5, 0.25, 1.000, 0.75)"), engine::Color(0.5f, 0.25f, 1, 0.75f));
  EXPECT_EQ(AxisMathUtility::ColorFromText("1, 0.5, 0, 1, 9"), engine::Color(1, 0.5f, 0, 1)) << "the rest ignored";
  // Fewer than four numbers is not an error; the result is opaque magenta.
  EXPECT_EQ(AxisMathUtility::ColorFromText("0.1, 0.2, 0.3"), engine::Color(1, 0, 1, 1));
  EXPECT_THROW(AxisMathUtility::ColorFromText("1, 2..5, 0, 1"), engine::FormatException);
  // The empty part counts as one of the four, so the text gets past the count and then fails as a
  // number.
  EXPECT_THROW(AxisMathUtility::ColorFromText("1,,0,1"), engine::FormatException);
}

TEST_F(LodSmallHelpersTest, ObjectsInListsAndPointsInView) {
  auto* a = engine::GameObject::Create("A");
  auto* b = engine::GameObject::Create("B");
  std::vector<engine::Object*> list = {a};
  EXPECT_TRUE(AxisMathUtility::ContainsObject(list, a));
  EXPECT_FALSE(AxisMathUtility::ContainsObject(list, b));
  // While the entry is alive, null matches nothing; the destruction below changes that.
  EXPECT_FALSE(AxisMathUtility::ContainsObject(list, nullptr));
  engine::Object::DestroyImmediate(a);
  EXPECT_TRUE(AxisMathUtility::ContainsObject(list, nullptr)) << "a destroyed entry equals a missing object";

  engine::Camera* camera = MainCamera();
  EXPECT_TRUE(AxisMathUtility::IsPointInView(*camera, Vector3(0, 0, 5)));
  EXPECT_FALSE(AxisMathUtility::IsPointInView(*camera, Vector3(0, 0, -5)));
  // Five units ahead but fifty to the side, so being in front of the camera is not enough.
  EXPECT_FALSE(AxisMathUtility::IsPointInView(*camera, Vector3(50, 0, 5)));
}

TEST_F(LodSmallHelpersTest, RectanglesHoldTheirTopLeftEdgesOnly) {
  // The rectangle runs from 10 to 30 on both axes; 10 is inside and 30 is outside.
  const Rect r(10, 10, 20, 20);
  EXPECT_TRUE(LodToolExtensions::ContainsPoint(r, Vector2(10, 10)));
  EXPECT_FALSE(LodToolExtensions::ContainsPoint(r, Vector2(30, 15)));
  EXPECT_FALSE(LodToolExtensions::ContainsPoint(r, Vector2(15, 30)));
  // The corners of the enclosing rectangles are added: 10 + 5 + 1 = 16, so the point is exactly on
  // the top left corner.
  EXPECT_TRUE(LodToolExtensions::ContainsPoint(r, Rect(5, 5, 0, 0), Rect(1, 1, 0, 0), Vector2(16, 16)));
  EXPECT_FALSE(LodToolExtensions::ContainsPoint(r, Rect(5, 5, 0, 0), Vector2(12, 12)));

  // The vertical share is flipped to run upwards: 25 / 100 = 0.25 and 1 - 10 / 50 = 0.8.
  EXPECT_EQ(LodToolExtensions::RelativePoint(Rect(0, 0, 100, 50), 25, 10), Vector2(0.25f, 0.8f));
  // The right edge is already outside, and the answer for an outside point is (-1, -1).
  EXPECT_EQ(LodToolExtensions::RelativePoint(Rect(0, 0, 100, 50), 100, 10), Vector2(-1, -1));
  engine::Texture2D texture(256, 128);
  // Pixels count from the top and uv from the bottom: the height is 64 / 128 = 0.5 and the lower
  // edge is 1 - 0.5 = 0.5.
  EXPECT_EQ(LodToolExtensions::PixelRectToUv(Rect(0, 0, 64, 64), texture), Rect(0, 0.5f, 0.25f, 0.5f));

  // The mouse's y runs up from the bottom; the GUI's down from the top.
  engine::Input::source().SetMousePosition(Vector2(15, static_cast<float>(engine::Screen::height()) - 12));
  // The frame step comes between setting the mouse position and reading it through the helpers.
  engine::Application::Step();
  EXPECT_TRUE(LodToolExtensions::ContainsMouse(r));
  // In GUI coordinates the mouse is at (15, 12), so the result is 5 / 20 = 0.25 and 1 - 2 / 20 =
  // 0.9.
  EXPECT_EQ(LodToolExtensions::RelativeMouse(r), Vector2(0.25f, 0.9f));
}

TEST_F(LodSmallHelpersTest, AnglesVectorsBoxesAndTexts) {
  // The range excludes -180 and includes 180; 540 loses one turn and ends there too.
  EXPECT_EQ(LodToolExtensions::WrapAngles180(Vector3(-180, 540, 10)), Vector3(180, 180, 10));
  EXPECT_EQ(LodToolExtensions::WrapAngles360(Vector3(360, -90, 10)), Vector3(0, 270, 10));
  // At 1e30 neighbouring floats are far more than 360 apart, so adding or subtracting a turn
  // changes nothing, and infinity never comes into range either.
  const float inf = std::numeric_limits<float>::infinity();
  const Vector3 unmoved = LodToolExtensions::WrapAngles180(Vector3(inf, 1e30f, -1e30f));
  EXPECT_EQ(unmoved.x, inf) << "left as they are";
  EXPECT_EQ(unmoved.y, 1e30f);
  EXPECT_EQ(LodToolExtensions::WrapAngles360(Vector3(0, 0, -1e30f)).z, -1e30f);

  // The comparison is strict, so with a tolerance of 0 even equal vectors are not nearly equal.
  EXPECT_FALSE(LodToolExtensions::NearlyEqual(Vector2(1, 1), Vector2(1, 1), 0));
  EXPECT_FALSE(LodToolExtensions::NearlyEqual(Vector3(1, 1, 1), Vector3(1, 1, 1), 0));
  EXPECT_TRUE(LodToolExtensions::NearlyEqual(Vector3(1, 1, 1), Vector3(1.05f, 1, 1), 0.1f));
  EXPECT_TRUE(LodToolExtensions::DifferenceWithin(Vector2(1, 2), Vector2(0, 1), 0, 2));
  // The z difference is 3 - 1 = 2, which equals the upper limit and so falls outside.
  EXPECT_FALSE(LodToolExtensions::DifferenceWithin(Vector3(1, 2, 3), Vector3(0, 1, 1), 0, 2)) << "strict";
  EXPECT_TRUE(LodToolExtensions::AllComponentsLess(Vector3(0, 0, 0), Vector3(1, 1, 1)));
  EXPECT_FALSE(LodToolExtensions::AllComponentsLess(Vector2(0, 1), Vector2(1, 1)));
  EXPECT_FLOAT_EQ(LodToolExtensions::DotProduct(Vector2(1, 2), Vector2(3, 4)), 11);
  EXPECT_EQ(LodToolExtensions::MaxComponents(Vector3(1, 5, -2), Vector3(3, 0, -1)), Vector3(3, 5, -1));
  const Vector2 uv = LodToolExtensions::Barycentric(Vector3(0.25f, 0.5f, 0), Vector3(0, 0, 0), Vector3(0, 1, 0),
                                                    Vector3(1, 0, 0));
  EXPECT_EQ(uv, Vector2(0.25f, 0.5f)) << "u along C - A, v along B - A";

  const engine::Bounds box(Vector3::zero(), Vector3(2, 6, 4));
  // Extents are half sizes, (1, 3, 2) for this box, while the next helper measures the full size.
  EXPECT_EQ(LodToolExtensions::MaxExtent(box), 3);
  EXPECT_EQ(LodToolExtensions::MinSize(box), 2);
  EXPECT_EQ(LodToolExtensions::PairText(1.5f, -2), "(1.5, -2)");
  // Trailing zeros are dropped, and very small numbers switch to an exponent of at least two
  // digits.
  EXPECT_EQ(LodToolExtensions::TripleText(0, 0.25f, 1e-7f), "(0, 0.25, 1E-07)");
}

TEST_F(LodSmallHelpersTest, DescendantsAndPointsOfTransforms) {
  auto* root = engine::GameObject::Create("Root")->transform();
  auto* child = engine::GameObject::Create("Child")->transform();
  auto* other = engine::GameObject::Create("Other")->transform();
  child->SetParent(root, false);
  child->SetLocalPosition(Vector3(1, 0, 0));
  // A transform counts as its own descendant.
  EXPECT_TRUE(LodToolExtensions::IsDescendantOf(child, child));
  EXPECT_TRUE(LodToolExtensions::IsDescendantOf(child, root));
  EXPECT_FALSE(LodToolExtensions::IsDescendantOf(root, child));
  EXPECT_FALSE(LodToolExtensions::IsDescendantOf(root, other));
  EXPECT_EQ(LodToolExtensions::ToWorldPoint(*child, Vector3(0, 1, 0)), Vector3(1, 1, 0));
  EXPECT_EQ(LodToolExtensions::ToLocalPoint(*child, Vector3(1, 1, 0)), Vector3(0, 1, 0));
}

}  // namespace
}  // namespace lod_test
