/*
 * Stateless helpers that compute from their arguments; only the mouse functions also read the
 * input and the screen height. Mouse tests turn the position into top-down coordinates in
 * MousePoint and then use the same point tests as other callers. The overloads with parent
 * rectangles reduce to the plain ContainsPoint, so the edge rule lives in one place. Angle
 * wrapping to 180 goes through Wrap180, while wrapping to 360 and number texts come from
 * LodNumberTools.
 */
#include "lod/tools/LodVectorTools.h"

#include "lod/tools/LodNumberTools.h"

#include "engine/core/Application.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace lod {

using engine::Rect;
using engine::Vector2;
using engine::Vector3;

namespace {

// Guards the loops of Wrap180, which would not end if a turn left the value unchanged. Floats near
// 1e10 lie 1024 apart, so adding 360 rounds back to the same number.
bool Movable(float angle) { return std::isfinite(angle) && angle + 360.0f != angle && angle - 360.0f != angle; }

// The ends differ: -180 becomes 180, while 180 stays. 270 becomes -90, and 540 becomes 180 after
// one turn.
float Wrap180(float angle) {
  if (!Movable(angle)) return angle;
  while (angle <= -180.0f) angle += 360.0f;
  while (angle > 180.0f) angle -= 360.0f;
  return angle;
}

}  // namespace

bool LodVectorTools::ContainsPoint(const Rect& rect, const Vector2& point) {
  // With half-open edges, a point on the border of two adjoining rectangles belongs to just one of
  // them, and a rectangle of zero width or height contains nothing.
  return rect.x <= point.x && point.x < rect.x + rect.width && rect.y <= point.y && point.y < rect.y + rect.height;
}

bool LodVectorTools::ContainsPoint(const Rect& rect, const Rect& parent, const Vector2& point) {
  // Only the parent's position counts. Its size does not clip, so a point outside the parent can
  // still be inside the moved rectangle.
  return ContainsPoint(Rect(rect.x + parent.x, rect.y + parent.y, rect.width, rect.height), point);
}

bool LodVectorTools::ContainsPoint(const Rect& rect, const Rect& first, const Rect& second, const Vector2& point) {
  return ContainsPoint(Rect(rect.x + first.x + second.x, rect.y + first.y + second.y, rect.width, rect.height), point);
}

Vector2 LodVectorTools::MousePoint() {
  const Vector3 mouse = engine::Input::mousePosition();
  // Input measures y from the bottom: on a screen 1080 high, a mouse y of 1000 becomes 80.
  return Vector2(mouse.x, static_cast<float>(engine::Screen::height()) - mouse.y);
}

bool LodVectorTools::ContainsMouse(const Rect& rect) { return ContainsPoint(rect, MousePoint()); }

bool LodVectorTools::ContainsMouse(const Rect& rect, const Rect& parent) {
  return ContainsPoint(rect, parent, MousePoint());
}

bool LodVectorTools::ContainsMouse(const Rect& rect, const Rect& first, const Rect& second) {
  return ContainsPoint(rect, first, second, MousePoint());
}

Vector2 LodVectorTools::RelativePoint(const Rect& rect, float px, float py) {
  // This test also guarantees a width and height above 0 for the divisions below. In a rectangle
  // at (10, 20) of size 100 by 50, the point (35, 30) gives (0.25, 0.8).
  if (!ContainsPoint(rect, Vector2(px, py))) return Vector2(-1, -1);
  return Vector2(std::fabs((px - rect.x) / rect.width), std::fabs(1 - (py - rect.y) / rect.height));
}

Vector2 LodVectorTools::RelativeMouse(const Rect& rect) {
  const Vector2 mouse = MousePoint();
  return RelativePoint(rect, mouse.x, mouse.y);
}

Rect LodVectorTools::PixelRectToUv(const Rect& rect, const engine::Texture& texture) {
  const float w = static_cast<float>(texture.width()), h = static_cast<float>(texture.height());
  // The rectangle's bottom edge becomes the uv origin, hence y + height. On a 100 by 100 texture,
  // (10, 20, 30, 40) becomes (0.1, 0.4, 0.3, 0.4).
  return Rect(rect.x / w, 1 - (rect.y + rect.height) / h, rect.width / w, rect.height / h);
}

float LodVectorTools::MaxExtent(const engine::Bounds& box) {
  return std::max({box.extents.x, box.extents.y, box.extents.z});
}
float LodVectorTools::MaxSize(const engine::Bounds& box) {
  const Vector3 s = box.size();
  return std::max({s.x, s.y, s.z});
}
float LodVectorTools::MinExtent(const engine::Bounds& box) {
  return std::min({box.extents.x, box.extents.y, box.extents.z});
}
float LodVectorTools::MinSize(const engine::Bounds& box) {
  const Vector3 s = box.size();
  return std::min({s.x, s.y, s.z});
}

Vector3 LodVectorTools::ToWorldPoint(const engine::Transform& transform, const Vector3& point) {
  return transform.TransformPoint(point);
}

Vector3 LodVectorTools::ToLocalPoint(const engine::Transform& transform, const Vector3& point) {
  return transform.InverseTransformPoint(point);
}

bool LodVectorTools::IsDescendantOf(const engine::Transform* transform, const engine::Transform* ancestor) {
  // Comparing first makes a transform its own descendant, and makes two null pointers match. A
  // null ancestor is not found for any other transform.
  if (transform == ancestor) return true;
  for (const engine::Transform* t = transform; t != nullptr;) {
    const engine::Transform* parent = t->parent();
    // A transform that is its own parent counts as a root; without this test the walk would stay
    // on it forever.
    if (parent == nullptr || parent == t) return false;
    t = parent;
    if (t == ancestor) return true;
  }
  return false;
}

std::string LodVectorTools::PairText(float x, float y) {
  return kOpening + LodNumberTools::NumberText(x) + kSeparator + LodNumberTools::NumberText(y) + kClosing;
}

std::string LodVectorTools::TripleText(float x, float y, float z) {
  return kOpening + LodNumberTools::NumberText(x) + kSeparator + LodNumberTools::NumberText(y) + kSeparator +
         LodNumberTools::NumberText(z) + kClosing;
}

Vector2 LodVectorTools::ScaleComponents(const Vector2& a, const Vector2& b) { return Vector2(a.x * b.x, a.y * b.y); }
Vector3 LodVectorTools::ScaleComponents(const Vector3& a, const Vector3& b) { return Vector3::Scale(a, b); }
float LodVectorTools::DotProduct(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
float LodVectorTools::DotProduct(const Vector3& a, const Vector3& b) { return Vector3::Dot(a, b); }
Vector2 LodVectorTools::AbsComponents(const Vector2& a) { return Vector2(std::fabs(a.x), std::fabs(a.y)); }
Vector3 LodVectorTools::AbsComponents(const Vector3& a) {
  return Vector3(std::fabs(a.x), std::fabs(a.y), std::fabs(a.z));
}
bool LodVectorTools::ExactlyEqual(const Vector2& a, const Vector2& b) { return a.x == b.x && a.y == b.y; }
// Exact comparison without tolerance, so positions that differ by rounding are not the same;
// NearlyEqual allows for that.
bool LodVectorTools::SamePosition(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

bool LodVectorTools::DifferenceWithin(const Vector2& a, const Vector2& b, float low, float high) {
  const float dx = a.x - b.x, dy = a.y - b.y;
  // The limits are signed, so the order of a and b matters: with low 0 and high 2, a difference of
  // (1, 1) passes and the swapped (-1, -1) does not.
  return low < dx && dx < high && low < dy && dy < high;
}
bool LodVectorTools::DifferenceWithin(const Vector3& a, const Vector3& b, float low, float high) {
  const Vector3 d = a - b;
  return low < d.x && d.x < high && low < d.y && d.y < high && low < d.z && d.z < high;
}
bool LodVectorTools::NearlyEqual(const Vector2& a, const Vector2& b, float tolerance) {
  return std::fabs(a.x - b.x) < tolerance && std::fabs(a.y - b.y) < tolerance;
}
bool LodVectorTools::NearlyEqual(const Vector3& a, const Vector3& b, float tolerance) {
  const Vector3 d = AbsComponents(a - b);
  return d.x < tolerance && d.y < tolerance && d.z < tolerance;
}
// This is no full ordering: of (1, 5) and (2, 3), neither is less than the other.
bool LodVectorTools::AllComponentsLess(const Vector2& a, const Vector2& b) { return a.x < b.x && a.y < b.y; }
bool LodVectorTools::AllComponentsLess(const Vector3& a, const Vector3& b) {
  return a.x < b.x && a.y < b.y && a.z < b.z;
}
float LodVectorTools::ComponentSum(const Vector3& a) { return a.x + a.y + a.z; }
Vector3 LodVectorTools::MaxComponents(const Vector3& a, const Vector3& b) { return Vector3::Max(a, b); }

float LodVectorTools::WrapAngle180(float angle) { return Wrap180(angle); }

Vector3 LodVectorTools::WrapAngles180(const Vector3& angles) {
  return Vector3(Wrap180(angles.x), Wrap180(angles.y), Wrap180(angles.z));
}

Vector3 LodVectorTools::WrapAngles360(const Vector3& angles) {
  return Vector3(LodNumberTools::WrapAngle360(angles.x), LodNumberTools::WrapAngle360(angles.y),
                 LodNumberTools::WrapAngle360(angles.z));
}

Vector2 LodVectorTools::Barycentric(const Vector3& h, const Vector3& a, const Vector3& b, const Vector3& c) {
  const Vector3 e0 = c - a, e1 = b - a, e2 = h - a;
  const float d00 = Vector3::Dot(e0, e0), d01 = Vector3::Dot(e0, e1), d02 = Vector3::Dot(e0, e2);
  const float d11 = Vector3::Dot(e1, e1), d12 = Vector3::Dot(e1, e2);
  // The denominator is zero for a triangle without area; u and v are then not finite, and
  // InsideTriangle rejects them.
  const float k = 1 / (d00 * d11 - d01 * d01);
  // A point off the plane gets the coordinates of its projection onto it. With A at the origin, B
  // = (0, 2, 0), C = (4, 0, 0) and h = (1, 1, 0), k is 1/64 and the result is (0.25, 0.5).
  return Vector2((d11 * d02 - d01 * d12) * k, (d00 * d12 - d01 * d02) * k);
}

bool LodVectorTools::InsideTriangle(float u, float v) { return u >= 0 && v >= 0 && u + v <= 1.01f; }

}  // namespace lod
