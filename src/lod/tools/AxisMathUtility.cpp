/*
 * Works out axes, rounded vectors, unit factors and colours purely from the arguments; nothing is
 * stored between calls, so the helpers may be called in any order. RemoveAxis and KeepAxis turn an
 * axis code into an index from 0 to 2 and reach the component through it. The masked snapping
 * functions share one template that is handed the scalar rounding to use, while SnapVector and
 * FloorVector round all three components. PerpendicularAxis builds on AxisMaskVector to count the
 * axes that are set.
 */
#include "lod/tools/AxisMathUtility.h"

#include "lod/tools/LodVectorTools.h"

#include "engine/classlib/FormatException.h"
#include "engine/classlib/NumberFormat.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"

#include <cmath>
#include <string>

namespace lod {

using engine::Vector3;

namespace {

// 0, 1 or 2 for the axis a code names; -1 for none.
int AxisOfCode(int code) {
  // A combined mask such as 3 (x and y) matches no case and gives -1, so AxisMask results fit here
  // only when a single axis is set.
  switch (code) {
    case 1:
    case 8: return 0;
    case 2:
    case 22: return 1;
    case 4:
    case 50: return 2;
    default: return -1;
  }
}

// The reference points into the caller's vector, so writing to it changes that vector. An index
// other than 0 or 1 reaches z, which is why callers must sort out -1 first.
float& Component(Vector3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

template <typename F>
Vector3 Masked(const Vector3& v, const Vector3& mask, float step, F round) {
  Vector3 out = v;
  for (int axis = 0; axis < 3; ++axis) {
    // Component takes a non-const reference, hence the copy of the mask. Its size is compared, so
    // a negative mask component selects its axis too.
    Vector3 m = mask;
    if (std::fabs(Component(m, axis)) >= AxisMathUtility::kAxisThreshold)
      Component(out, axis) = round(Component(out, axis), step);
  }
  return out;
}

}  // namespace

Vector3 AxisMathUtility::RemoveAxis(int code, const Vector3& v) {
  const int axis = AxisOfCode(code);
  Vector3 out = v;
  if (axis >= 0) Component(out, axis) = 0;
  return out;
}

Vector3 AxisMathUtility::KeepAxis(int code, const Vector3& v) {
  const int axis = AxisOfCode(code);
  if (axis < 0) return v;
  // KeepAxis(22, (3, 4, 5)) gives (0, 4, 0), where RemoveAxis with the same code gives (3, 0, 5).
  Vector3 out = Vector3::zero(), copy = v;
  Component(out, axis) = Component(copy, axis);
  return out;
}

float AxisMathUtility::UnitFactor(int unit) {
  static constexpr float kFactors[] = {1, 0.01f, 0.001f, 0.0254f, 0.3048f, 1.09361f, 5};
  return unit >= 0 && unit < 7 ? kFactors[unit] : 1.0f;
}

engine::Color AxisMathUtility::ColorFromText(std::string_view text) {
  const std::string_view allowed = kColourCharacters;
  std::string kept;
  // Other characters drop out before the split: "RGBA(1, 0.5, 0, 1)" becomes "1,0.5,0,1".
  // Exponents do not survive, as "1e-2" becomes "1-2".
  for (char c : text)
    if (allowed.find(c) != std::string_view::npos) kept += c;
  // Starting with one empty part makes n commas give n + 1 parts. Empty parts count towards the
  // four, and parts after the fourth are ignored.
  std::vector<std::string> parts(1);
  for (char c : kept) {
    if (c == ',') parts.emplace_back();
    else parts.back() += c;
  }
  if (parts.size() < 4) return kFallbackColour;
  float values[4];
  for (int i = 0; i < 4; ++i)
    if (!engine::TryParseFloat(parts[i], values[i]))
      throw engine::FormatException("Input string was not in a correct format.");
  return engine::Color(values[0], values[1], values[2], values[3]);
}

Vector3 AxisMathUtility::AxisMaskVector(float x, float y, float z) {
  auto set = [](float c) { return std::fabs(c) > engine::Mathf::Epsilon ? 1.0f : 0.0f; };
  return Vector3(set(x), set(y), set(z));
}

int AxisMathUtility::AxisMask(float x, float y, float z) {
  // The test is for exactly zero, with no tolerance: (0.5, 0, -2) gives 1 | 4 = 5.
  return (x != 0 ? 1 : 0) | (y != 0 ? 2 : 0) | (z != 0 ? 4 : 0);
}

int AxisMathUtility::DominantAxis(float x, float y, float z) {
  const float ax = std::fabs(x), ay = std::fabs(y), az = std::fabs(z);
  if (ax > ay && ax > az) return 1;
  if (ay > az && ay > ax) return 2;
  return 4;
}

int AxisMathUtility::PerpendicularAxis(const engine::Transform& transform, float x, float y, float z) {
  const Vector3 m = AxisMaskVector(x, y, z);
  // The components are exactly 0 or 1, so the sum and the equality tests below are exact.
  const int count = static_cast<int>(m.x + m.y + m.z);
  if (count == 2) return m.x == 0 ? 1 : m.y == 0 ? 2 : 4;
  if (count != 1) return 0;
  const Vector3 f = transform.forward();
  const float alongX = std::fabs(Vector3::Dot(f, Vector3::right()));
  const float alongY = std::fabs(Vector3::Dot(f, Vector3::up()));
  const float alongZ = std::fabs(Vector3::Dot(f, Vector3::forward()));
  // Of the two axes not given, the one more along forward is returned. With y given and a forward
  // of (0.6, 0, 0.8), 0.6 < 0.8 gives 4, the z axis.
  if (m.y == 1) return alongX < alongZ ? 4 : 1;
  if (m.x == 1) return alongY < alongZ ? 4 : 2;
  return alongX < alongY ? 2 : 1;
}

float AxisMathUtility::SelectByAxis(float a, float b, float c, const Vector3& direction) {
  if (std::fabs(direction.x) > kAxisThreshold) return a;
  if (std::fabs(direction.y) > kAxisThreshold) return b;
  return c;
}

float AxisMathUtility::RoundToMultiple(float value, float step) {
  // With the default rounding mode, 1.25 at step 0.5 is 2.5 steps, which goes to 2 and gives 1.0.
  // The step must not be 0, as the result would be NaN.
  return std::nearbyint(value / step) * step;
}

float AxisMathUtility::CeilToMultiple(float value, float step) { return std::ceil(value / step) * step; }

float AxisMathUtility::FloorToMultiple(float value, float step) { return std::floor(value / step) * step; }

Vector3 AxisMathUtility::SnapVector(const Vector3& v, float step) {
  return Vector3(RoundToMultiple(v.x, step), RoundToMultiple(v.y, step), RoundToMultiple(v.z, step));
}

Vector3 AxisMathUtility::FloorVector(const Vector3& v, float step) {
  return Vector3(FloorToMultiple(v.x, step), FloorToMultiple(v.y, step), FloorToMultiple(v.z, step));
}

Vector3 AxisMathUtility::SnapVectorMasked(const Vector3& v, const Vector3& mask, float step) {
  return Masked(v, mask, step, &RoundToMultiple);
}

Vector3 AxisMathUtility::CeilVectorMasked(const Vector3& v, const Vector3& mask, float step) {
  return Masked(v, mask, step, &CeilToMultiple);
}

Vector3 AxisMathUtility::FloorVectorMasked(const Vector3& v, const Vector3& mask, float step) {
  return Masked(v, mask, step, &FloorToMultiple);
}

Vector3 AxisMathUtility::SignVector(float x, float y, float z) {
  auto sign = [](float c) { return c < 0 ? -1.0f : 1.0f; };
  return Vector3(sign(x), sign(y), sign(z));
}

float AxisMathUtility::ComponentSum(const Vector3& v) { return LodVectorTools::ComponentSum(v); }

bool AxisMathUtility::ContainsObject(const std::vector<engine::Object*>& list, const engine::Object* object) {
  const bool missing = !engine::Object::IsAlive(object);
  for (const engine::Object* entry : list) {
    if (!engine::Object::IsAlive(entry)) {
      if (missing) return true;
    } else if (entry == object) {
      return true;
    }
  }
  return false;
}

bool AxisMathUtility::IsPointInView(const engine::Camera& camera, const Vector3& point) {
  const Vector3 p = camera.WorldToViewportPoint(point);
  // The edges of the view count as inside. The test on z is needed because a point behind the
  // camera can still project into the 0 to 1 square.
  return p.x >= 0 && p.x <= 1 && p.y >= 0 && p.y <= 1 && p.z >= 0;
}

}  // namespace lod
