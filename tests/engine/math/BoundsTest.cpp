/*
 * Checks the geometric queries of Bounds, Rect, Plane and Ray on shapes small enough to work out
 * by hand. Bounds is built from a centre and a full size but stores half sizes, and its faces
 * count as inside, whereas a Rect leaves out its maximum edges. Ray distances come back through an
 * out parameter beside the bool result, in units of length whatever the length of the direction
 * given.
 */
#include "engine/math/Bounds.h"
#include "engine/math/Plane.h"
#include "engine/math/Rect.h"

#include <gtest/gtest.h>

namespace {

using engine::Bounds;
using engine::Plane;
using engine::Ray;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;

TEST(BoundsTest, IntersectRay) {
  const Bounds box(Vector3::zero(), Vector3(2, 2, 2));
  struct Case {
    Vector3 origin, direction;
    bool hit;
    float distance;
  };
  // The box spans -1 to 1 on each axis. The diagonal ray enters at (-1, -1, -1), 2 away on each
  // axis, so 2 * sqrt(3) in length. The last ray gets to x = 1 only at z = 2, already beyond the
  // box.
  const Case cases[] = {
      {{-5, 0, 0}, Vector3::right(), true, 4.0f},
      {{-5, 0, 0}, Vector3::left(), false, 0.0f},       // pointing away
      {{-5, 3, 0}, Vector3::right(), false, 0.0f},      // parallel, above
      {{-5, 1, 0}, Vector3::right(), true, 4.0f},       // grazing the top face
      {{0, 0, 0}, Vector3::right(), true, -1.0f},       // from inside: entry behind the origin
      {{-3, -3, -3}, Vector3::one(), true, 2.0f * 1.7320508f},
      {{0, 5, 0.5f}, Vector3::down(), true, 4.0f},
      {{3, 0, 0}, {-1, 0, 1}, false, 0.0f},             // passes beside the corner
  };
  for (const Case& c : cases) {
    float distance = 123.0f;
    EXPECT_EQ(box.IntersectRay(Ray(c.origin, c.direction), distance), c.hit) << c.origin.x << " " << c.origin.y;
    // On a miss the distance is not compared, so callers should not read a meaning into it from
    // this test.
    if (c.hit) {
      EXPECT_NEAR(distance, c.distance, 1e-4f) << c.origin.x << " " << c.origin.y;
    }
  }
}

TEST(BoundsTest, ContainsEncapsulateAndDistances) {
  Bounds b(Vector3(1, 1, 1), Vector3(2, 4, 6));
  EXPECT_EQ(b.extents, Vector3(1, 2, 3));
  EXPECT_EQ(b.min(), Vector3(0, -1, -2));
  EXPECT_EQ(b.max(), Vector3(2, 3, 4));
  EXPECT_TRUE(b.Contains({2, 3, 4}));  // faces are inside
  EXPECT_FALSE(b.Contains({2.01f, 0, 0}));
  EXPECT_EQ(b.ClosestPoint({1, 1, 1}), Vector3(1, 1, 1));
  // Each axis is clamped on its own: 5 to 2 and -10 to -2. The gaps of 3 and 8 give the squared
  // distance 9 + 64.
  EXPECT_EQ(b.ClosestPoint({5, 1, -10}), Vector3(2, 1, -2));
  EXPECT_FLOAT_EQ(b.SqrDistance({5, 1, -10}), 9.0f + 64.0f);
  EXPECT_TRUE(b.Intersects(Bounds({3, 1, 1}, {2, 2, 2})));  // touching at x = 2
  EXPECT_FALSE(b.Intersects(Bounds({3.5f, 1, 1}, {2, 2, 2})));

  // From here each call changes b in place, so the expected corners build on the steps before.
  b.Encapsulate(Vector3(-3, 0, 0));
  EXPECT_EQ(b.min(), Vector3(-3, -1, -2));
  EXPECT_EQ(b.max(), Vector3(2, 3, 4));
  b.Encapsulate(Bounds({0, 10, 0}, {1, 1, 1}));
  EXPECT_EQ(b.max(), Vector3(2, 10.5f, 4));
  // The amount is added to the full size, so each face moves by half of it: max x goes from 2 to
  // 3.
  b.Expand(2.0f);
  EXPECT_EQ(b.max(), Vector3(3, 11.5f, 5));
  b.SetMinMax(Vector3(0, 0, 0), Vector3(4, 2, 2));
  EXPECT_EQ(b.center, Vector3(2, 1, 1));
  EXPECT_EQ(b.size(), Vector3(4, 2, 2));
}

TEST(BoundsTest, RectContainsMinEdgesOnly) {
  const Rect r(10, 20, 30, 40);
  EXPECT_EQ(r.xMax(), 40.0f);
  EXPECT_EQ(r.center(), Vector2(25, 40));
  EXPECT_TRUE(r.Contains(Vector2(10, 20)));
  EXPECT_FALSE(r.Contains(Vector2(40, 30)));
  EXPECT_FALSE(r.Contains(Vector2(20, 60)));
  EXPECT_TRUE(r.Contains(Vector3(39.9f, 59.9f, -5)));
  EXPECT_TRUE(r.Overlaps(Rect(39, 59, 5, 5)));
  EXPECT_FALSE(r.Overlaps(Rect(40, 20, 5, 5)));  // edges touching only
  EXPECT_EQ(Rect::MinMaxRect(10, 20, 40, 60), r);
  Rect moved = r;
  // Moving the left edge keeps the right one at 40, so the width grows from 30 to 40.
  moved.SetXMin(0);
  EXPECT_EQ(moved, Rect(0, 20, 40, 40));
}

TEST(BoundsTest, PlaneRaycastAndSides) {
  // The normal is given with length 3 and must be stored with length 1, or the distances below
  // would be three times too large. The plane lies at y = 1.
  const Plane ground(Vector3::up() * 3.0f, Vector3(0, 1, 0));
  EXPECT_EQ(ground.normal, Vector3::up());
  EXPECT_FLOAT_EQ(ground.GetDistanceToPoint({5, 4, 5}), 3.0f);
  EXPECT_TRUE(ground.GetSide({0, 2, 0}));
  EXPECT_FALSE(ground.GetSide({0, -2, 0}));
  float enter = 0;
  EXPECT_TRUE(ground.Raycast(Ray({0, 11, 0}, {0, -2, 0}), enter));
  EXPECT_FLOAT_EQ(enter, 10.0f);
  // False does not mean enter is untouched: a plane behind the origin gives the negative distance,
  // a parallel ray gives 0.
  EXPECT_FALSE(ground.Raycast(Ray({0, 11, 0}, Vector3::up()), enter));
  EXPECT_FLOAT_EQ(enter, -10.0f);
  EXPECT_FALSE(ground.Raycast(Ray({0, 11, 0}, Vector3::right()), enter));
  EXPECT_EQ(enter, 0.0f);
  EXPECT_EQ(Ray({1, 1, 1}, {0, 0, 5}).GetPoint(2.0f), Vector3(1, 1, 3));
}

}  // namespace
