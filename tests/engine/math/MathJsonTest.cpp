/*
 * Checks the JSON forms of the math types through ReadFileForm and WriteFileForm. Read and ErrorOf
 * wrap the reader for texts that must succeed and texts that must fail, and the last test feeds
 * the writer's output straight back to the reader. For some types the shape of the JSON picks the
 * meaning, as with three or four numbers for a rotation. A refused text has to give a reason and
 * leave the target as it was.
 */
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/scene/FileForm.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using engine::Bounds;
using engine::Color;
using engine::Quaternion;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;
using nlohmann::json;

template <typename T>
T Read(const char* text) {
  T out{};
  std::string error;
  // A failed read is reported but does not stop the test, so the caller then compares against
  // whatever out holds, at first a value-initialised T.
  EXPECT_TRUE(engine::ReadFileForm(json::parse(text), out, nullptr, error)) << text << ": " << error;
  return out;
}

// The error for a text that must not read; the value is left alone.
template <typename T>
std::string ErrorOf(const char* text) {
  T out{};
  T before = out;
  std::string error;
  // The text must still be well-formed JSON, because json::parse throws on a syntax error before
  // the reader is reached.
  EXPECT_FALSE(engine::ReadFileForm(json::parse(text), out, nullptr, error)) << text;
  // Comparing bytes also catches a value filled in halfway before the error was found, as with [1,
  // "2", 3], where the first number is good.
  EXPECT_EQ(std::memcmp(&out, &before, sizeof(T)), 0) << text;
  return error;
}

TEST(MathJsonTest, ReadsEachForm) {
  EXPECT_EQ(Read<Vector2>("[1, -2]"), Vector2(1, -2));
  EXPECT_EQ(Read<Vector3>("[1, 2.5, 3]"), Vector3(1, 2.5f, 3));
  EXPECT_EQ(Read<Vector4>("[1, 2, 3, 4]"), Vector4(1, 2, 3, 4));
  EXPECT_EQ(Read<Quaternion>("[30, 90, 0]"), Quaternion::Euler(30, 90, 0)) << "three numbers are Euler degrees";
  EXPECT_EQ(Read<Quaternion>("[0, 0, 0, 1]"), Quaternion::identity()) << "four are the stored quaternion";
  EXPECT_EQ(Read<Color>("[1, 0.5, 0]"), Color(1, 0.5f, 0, 1)) << "three components are opaque";
  EXPECT_EQ(Read<Color>("[1, 0.5, 0, 0.25]"), Color(1, 0.5f, 0, 0.25f));
  // Hexadecimal 80 is 128, so the green channel is 128 / 255, slightly above 0.5. Without a fourth
  // pair alpha is 1.
  EXPECT_EQ(Read<Color>("\"#FF8000\""), Color(1, 128 / 255.0f, 0, 1));
  EXPECT_EQ(Read<Color>("\"#ff800040\""), Color(1, 128 / 255.0f, 0, 64 / 255.0f));
  EXPECT_EQ(Read<Rect>("[10, 20, 300, 40]"), Rect(10, 20, 300, 40));
  // The file holds the full size; extents are half of it.
  Bounds b = Read<Bounds>(R"({"center": [0, 1, 0], "size": [2, 4, 6]})");
  EXPECT_EQ(b.center, Vector3(0, 1, 0));
  EXPECT_EQ(b.extents, Vector3(1, 2, 3));
}

TEST(MathJsonTest, RefusesOtherShapesWithAReason) {
  EXPECT_EQ(ErrorOf<Vector3>("[1, 2]"), "expected [x, y, z]");
  EXPECT_EQ(ErrorOf<Vector3>("[1, 2, 3, 4]"), "expected [x, y, z]");
  EXPECT_EQ(ErrorOf<Vector3>("[1, \"2\", 3]"), "expected [x, y, z] of numbers");
  EXPECT_EQ(ErrorOf<Vector3>(R"({"x": 1, "y": 2, "z": 3})"), "expected [x, y, z]");
  EXPECT_EQ(ErrorOf<Vector2>("3"), "expected [x, y]");
  EXPECT_EQ(ErrorOf<Quaternion>("[1, 2]"), "expected Euler angles [x, y, z] or [x, y, z, w]");
  EXPECT_EQ(ErrorOf<Color>("\"#GG0000\""), "'#GG0000' is not a colour in hexadecimal");
  // Only the presence of a reason matters here, not its wording: colour names, the short form, a
  // missing hash, too few numbers and null are all refused.
  for (const char* text : {"\"red\"", "\"#FFF\"", "\"FF0000\"", "[1, 0]", "null"})
    EXPECT_NE(ErrorOf<Color>(text), "") << text;
  EXPECT_EQ(ErrorOf<Rect>("[1, 2, 3]"), "expected [x, y, width, height]");
  EXPECT_NE(ErrorOf<Bounds>(R"({"center": [0, 0, 0]})"), "");
  // An error inside a nested vector keeps its own text and gains the name of the outer type in
  // front.
  EXPECT_EQ(ErrorOf<Bounds>(R"({"center": [0, 0], "size": [1, 1, 1]})"), "bounds: expected [x, y, z]");
}

TEST(MathJsonTest, WrittenFormsReadBackExactly) {
  // T follows the argument's type, so one lambda serves each math type.
  auto round_trip = [](auto value) {
    using T = decltype(value);
    T back{};
    std::string error;
    EXPECT_TRUE(engine::ReadFileForm(engine::WriteFileForm(value), back, nullptr, error)) << error;
    return back;
  };
  Quaternion q = Quaternion::Euler(12.5f, -40, 170);
  Quaternion q2 = round_trip(q);
  // The components are compared one by one because == on Quaternion goes by the dot product and
  // could let a small difference through.
  EXPECT_TRUE(q2.x == q.x && q2.y == q.y && q2.z == q.z && q2.w == q.w);
  // None of these four has an exact binary form, so a writer that dropped digits would show up
  // here.
  Color c(0.1f, 0.2f, 0.3f, 0.4f);
  Color c2 = round_trip(c);
  EXPECT_TRUE(c2.r == c.r && c2.g == c.g && c2.b == c.b && c2.a == c.a);
  EXPECT_EQ(round_trip(Vector4(1, 2, 3, 4)), Vector4(1, 2, 3, 4));
  EXPECT_EQ(round_trip(Rect(1, 2, 3, 4)), Rect(1, 2, 3, 4));
  Bounds b = round_trip(Bounds(Vector3(1, 2, 3), Vector3(4, 5, 6)));
  EXPECT_EQ(b.center, Vector3(1, 2, 3));
  EXPECT_EQ(b.size(), Vector3(4, 5, 6));
}

}  // namespace
