#pragma once
// The small helpers of the LOD tools (members of LodToolExtensions): GUI rectangles against a
// point or the mouse (x to the right, y down from the top of the screen; left and top edges
// inside, right and bottom outside), extreme components of a box, transform shortcuts, texts of
// two or three numbers, and componentwise operations on 2- and 3-vectors.

#include "engine/math/Bounds.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <string>

namespace engine {
class Texture;
class Transform;
}  // namespace engine

namespace lod {

class LodVectorTools {
 public:
  static constexpr const char* kOpening = "(";
  static constexpr const char* kSeparator = ", ";
  static constexpr const char* kClosing = ")";

  static bool ContainsPoint(const engine::Rect& rect, const engine::Vector2& point);
  // The rectangle moved by its parents' x and y.
  static bool ContainsPoint(const engine::Rect& rect, const engine::Rect& parent, const engine::Vector2& point);
  static bool ContainsPoint(const engine::Rect& rect, const engine::Rect& first, const engine::Rect& second,
                            const engine::Vector2& point);
  static bool ContainsMouse(const engine::Rect& rect);
  static bool ContainsMouse(const engine::Rect& rect, const engine::Rect& parent);
  static bool ContainsMouse(const engine::Rect& rect, const engine::Rect& first, const engine::Rect& second);
  // 0 to 1 from the left and from the bottom edge; (-1, -1) outside.
  static engine::Vector2 RelativePoint(const engine::Rect& rect, float px, float py);
  static engine::Vector2 RelativeMouse(const engine::Rect& rect);
  // A pixel rectangle from the top left as texture coordinates from the bottom left.
  static engine::Rect PixelRectToUv(const engine::Rect& rect, const engine::Texture& texture);
  // The mouse position with y measured from the top.
  static engine::Vector2 MousePoint();

  static float MaxExtent(const engine::Bounds& box);
  static float MaxSize(const engine::Bounds& box);
  static float MinExtent(const engine::Bounds& box);
  static float MinSize(const engine::Bounds& box);

  static engine::Vector3 ToWorldPoint(const engine::Transform& transform, const engine::Vector3& point);
  static engine::Vector3 ToLocalPoint(const engine::Transform& transform, const engine::Vector3& point);
  // The transform itself or one of its ancestors is `ancestor`.
  static bool IsDescendantOf(const engine::Transform* transform, const engine::Transform* ancestor);

  // "(x, y)" and "(x, y, z)" in the numbers' default text.
  static std::string PairText(float x, float y);
  static std::string TripleText(float x, float y, float z);

  static engine::Vector2 ScaleComponents(const engine::Vector2& a, const engine::Vector2& b);
  static engine::Vector3 ScaleComponents(const engine::Vector3& a, const engine::Vector3& b);
  static float DotProduct(const engine::Vector2& a, const engine::Vector2& b);
  static float DotProduct(const engine::Vector3& a, const engine::Vector3& b);
  static engine::Vector2 AbsComponents(const engine::Vector2& a);
  static engine::Vector3 AbsComponents(const engine::Vector3& a);
  static bool ExactlyEqual(const engine::Vector2& a, const engine::Vector2& b);
  static bool SamePosition(const engine::Vector3& a, const engine::Vector3& b);
  // Every component of a - b strictly between low and high.
  static bool DifferenceWithin(const engine::Vector2& a, const engine::Vector2& b, float low, float high);
  static bool DifferenceWithin(const engine::Vector3& a, const engine::Vector3& b, float low, float high);
  // Every component of a - b strictly below the tolerance in size: never for a tolerance of 0.
  static bool NearlyEqual(const engine::Vector2& a, const engine::Vector2& b, float tolerance);
  static bool NearlyEqual(const engine::Vector3& a, const engine::Vector3& b, float tolerance);
  static bool AllComponentsLess(const engine::Vector2& a, const engine::Vector2& b);
  static bool AllComponentsLess(const engine::Vector3& a, const engine::Vector3& b);
  static float ComponentSum(const engine::Vector3& a);
  static engine::Vector3 MaxComponents(const engine::Vector3& a, const engine::Vector3& b);
  // Into (-180, 180] and [0, 360) by whole turns; a value that a turn cannot move (not finite, or
  // too large) stays as it is.
  static float WrapAngle180(float angle);
  static engine::Vector3 WrapAngles180(const engine::Vector3& angles);
  static engine::Vector3 WrapAngles360(const engine::Vector3& angles);
  // (u, v) of the point in the triangle: u along C - A, v along B - A.
  static engine::Vector2 Barycentric(const engine::Vector3& h, const engine::Vector3& a, const engine::Vector3& b,
                                     const engine::Vector3& c);
  // u and v at least 0 with u + v at most 1.01.
  static bool InsideTriangle(float u, float v);
};

}  // namespace lod
