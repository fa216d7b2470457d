/*
 * Stores a rectangle as its minimum corner plus a size and computes the far edges, centre and
 * corners on request. Moving an edge therefore means adjusting the size too, while the position
 * and centre setters leave the size alone. Nothing forces the size to be positive, and the
 * containment and overlap tests take the edges as they stand.
 */
#pragma once
// An axis-aligned 2-D rectangle: GUI areas and screen regions. (x, y) is the minimum corner.

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}
  constexpr Rect(const Vector2& position, const Vector2& size) : x(position.x), y(position.y), width(size.x), height(size.y) {}

  static constexpr Rect zero() { return {}; }
  // The corners are not sorted: (10, 20, 110, 70) gives a size of 100 by 50, but xmax below xmin
  // gives a negative width, and Contains is then false for every point.
  static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
    return {xmin, ymin, xmax - xmin, ymax - ymin};
  }

  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 position() const { return {x, y}; }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr Vector2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }
  constexpr Vector2 min() const { return {xMin(), yMin()}; }
  constexpr Vector2 max() const { return {xMax(), yMax()}; }

  // The edge setters keep the opposite edge where it is.
  constexpr void SetXMin(float v) { float old = xMax(); x = v; width = old - x; }
  // The old maximum must be read before y changes, because yMax() is computed from y. Moving y
  // from 10 to 15 with height 20 leaves the maximum at 30 and the height at 15.
  constexpr void SetYMin(float v) { float old = yMax(); y = v; height = old - y; }
  constexpr void SetXMax(float v) { width = v - x; }
  constexpr void SetYMax(float v) { height = v - y; }
  constexpr void SetPosition(const Vector2& v) { x = v.x; y = v.y; }
  // Grows or shrinks from the minimum corner, so the centre shifts.
  constexpr void SetSize(const Vector2& v) { width = v.x; height = v.y; }
  // Uses the current size, so when both change, call SetSize first.
  constexpr void SetCenter(const Vector2& v) { x = v.x - width / 2.0f; y = v.y - height / 2.0f; }

  // Includes the minimum edges, excludes the maximum ones.
  constexpr bool Contains(const Vector2& p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
  // z is ignored (mouse positions).
  constexpr bool Contains(const Vector3& p) const { return Contains(Vector2(p.x, p.y)); }
  constexpr bool Overlaps(const Rect& o) const {
    // Strict comparisons: rectangles that merely share an edge, such as x from 0 to 10 and from 10
    // to 20, do not overlap.
    return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
  }
};

// Exact, unlike the vectors.
constexpr bool operator==(const Rect& a, const Rect& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
constexpr bool operator!=(const Rect& a, const Rect& b) { return !(a == b); }

}  // namespace engine
