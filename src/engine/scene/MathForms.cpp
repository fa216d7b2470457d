// The file forms of the math types, for scene and prefab files and text presets:
//
//   Vector2, Vector3, Vector4   [x, y], [x, y, z], [x, y, z, w]
//   Quaternion                  [x, y, z] as Euler angles in degrees, or [x, y, z, w] as stored
//   Color                       [r, g, b] (opaque), [r, g, b, a], "#RRGGBB" or "#RRGGBBAA"
//   Color32                     [r, g, b] (opaque) or [r, g, b, a], whole numbers 0 to 255
//   Matrix4x4                   [[m00, m01, m02, m03], [m10, ...], [m20, ...], [m30, ...]], row by row
//   Rect                        [x, y, width, height]
//   Bounds                      {"center": [x, y, z], "size": [x, y, z]}
//
// Written back as arrays of all components (a quaternion as [x, y, z, w], so it round-trips
// exactly).

#include "engine/scene/FileForm.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include <fmt/format.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <initializer_list>
#include <string>

namespace engine {
namespace {

using nlohmann::json;

// Reads an array of `min`..`max` numbers into out[]; answers how many, or 0 with `error` set.
size_t ReadFloats(const json& j, size_t min, size_t max, float* out, const char* form, std::string& error) {
  if (!j.is_array() || j.size() < min || j.size() > max) return error = std::string("expected ") + form, 0;
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return error = std::string("expected ") + form + " of numbers", 0;
    double v = j[i].get<double>();
    if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max())) {
      RefuseValue(error, fmt::format("{} is not a finite value of a float", j[i].dump()));
      return 0;
    }
    out[i] = static_cast<float>(v);
  }
  return j.size();
}

json FloatArray(std::initializer_list<float> values) {
  json a = json::array();
  for (float v : values) a.push_back(v);
  return a;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool ReadVector2(const json& j, Vector2& out, ValueReadContext*, std::string& error) {
  float v[2];
  if (!ReadFloats(j, 2, 2, v, "[x, y]", error)) return false;
  out = {v[0], v[1]};
  return true;
}
json WriteVector2(const Vector2& v, ValueWriteContext*) { return FloatArray({v.x, v.y}); }

bool ReadVector3(const json& j, Vector3& out, ValueReadContext*, std::string& error) {
  float v[3];
  if (!ReadFloats(j, 3, 3, v, "[x, y, z]", error)) return false;
  out = {v[0], v[1], v[2]};
  return true;
}
json WriteVector3(const Vector3& v, ValueWriteContext*) { return FloatArray({v.x, v.y, v.z}); }

bool ReadVector4(const json& j, Vector4& out, ValueReadContext*, std::string& error) {
  float v[4];
  if (!ReadFloats(j, 4, 4, v, "[x, y, z, w]", error)) return false;
  out = {v[0], v[1], v[2], v[3]};
  return true;
}
json WriteVector4(const Vector4& v, ValueWriteContext*) { return FloatArray({v.x, v.y, v.z, v.w}); }

bool ReadQuaternion(const json& j, Quaternion& out, ValueReadContext*, std::string& error) {
  float v[4];
  size_t n = ReadFloats(j, 3, 4, v, "Euler angles [x, y, z] or [x, y, z, w]", error);
  if (n == 0) return false;
  // A stored quaternion of all zeros is no rotation at all: every use of it would give NaNs.
  if (n == 4 && v[0] == 0 && v[1] == 0 && v[2] == 0 && v[3] == 0)
    return RefuseValue(error, "[0, 0, 0, 0] is not a rotation");
  out = n == 3 ? Quaternion::Euler(v[0], v[1], v[2]) : Quaternion(v[0], v[1], v[2], v[3]);
  return true;
}
json WriteQuaternion(const Quaternion& q, ValueWriteContext*) { return FloatArray({q.x, q.y, q.z, q.w}); }

bool ReadColor(const json& j, Color& out, ValueReadContext*, std::string& error) {
  static constexpr const char* kForms = "[r, g, b], [r, g, b, a], \"#RRGGBB\" or \"#RRGGBBAA\"";
  if (j.is_string()) {
    const std::string& s = j.get_ref<const std::string&>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return error = std::string("expected ") + kForms, false;
    float c[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < (s.size() - 1) / 2; ++i) {
      int hi = HexDigit(s[1 + 2 * i]), lo = HexDigit(s[2 + 2 * i]);
      if (hi < 0 || lo < 0) return error = "'" + s + "' is not a colour in hexadecimal", false;
      c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
  }
  float v[4] = {0, 0, 0, 1};
  if (!ReadFloats(j, 3, 4, v, kForms, error)) return false;
  out = {v[0], v[1], v[2], v[3]};
  return true;
}
json WriteColor(const Color& c, ValueWriteContext*) { return FloatArray({c.r, c.g, c.b, c.a}); }

bool ReadColor32(const json& j, Color32& out, ValueReadContext*, std::string& error) {
  static constexpr const char* kForm = "expected [r, g, b] or [r, g, b, a] of whole numbers from 0 to 255";
  if (!j.is_array() || j.size() < 3 || j.size() > 4) return error = kForm, false;
  std::uint8_t c[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number_integer() || j[i].get<long long>() < 0 || j[i].get<long long>() > 255) return error = kForm, false;
    c[i] = static_cast<std::uint8_t>(j[i].get<int>());
  }
  out = Color32(c[0], c[1], c[2], c[3]);
  return true;
}
json WriteColor32(const Color32& c, ValueWriteContext*) { return {c.r, c.g, c.b, c.a}; }

bool ReadMatrix(const json& j, Matrix4x4& out, ValueReadContext*, std::string& error) {
  static constexpr const char* kForm = "expected four rows of four numbers";
  if (!j.is_array() || j.size() != 4) return error = kForm, false;
  Matrix4x4 m;
  for (int row = 0; row < 4; ++row) {
    float v[4];
    if (!ReadFloats(j[static_cast<size_t>(row)], 4, 4, v, "a row of four numbers", error)) return false;
    m.SetRow(row, {v[0], v[1], v[2], v[3]});
  }
  out = m;
  return true;
}
json WriteMatrix(const Matrix4x4& m, ValueWriteContext*) {
  json rows = json::array();
  for (int row = 0; row < 4; ++row) rows.push_back(FloatArray({m(row, 0), m(row, 1), m(row, 2), m(row, 3)}));
  return rows;
}

bool ReadRect(const json& j, Rect& out, ValueReadContext*, std::string& error) {
  float v[4];
  if (!ReadFloats(j, 4, 4, v, "[x, y, width, height]", error)) return false;
  out = {v[0], v[1], v[2], v[3]};
  return true;
}
json WriteRect(const Rect& r, ValueWriteContext*) { return FloatArray({r.x, r.y, r.width, r.height}); }

bool ReadBounds(const json& j, Bounds& out, ValueReadContext* ctx, std::string& error) {
  if (!j.is_object() || j.size() != 2 || !j.contains("center") || !j.contains("size"))
    return error = "expected {\"center\": [x, y, z], \"size\": [x, y, z]}", false;
  Vector3 center, size;
  if (!ReadVector3(j["center"], center, ctx, error) || !ReadVector3(j["size"], size, ctx, error))
    return error = "bounds: " + error, false;
  out = Bounds(center, size);
  return true;
}
json WriteBounds(const Bounds& b, ValueWriteContext* ctx) {
  return {{"center", WriteVector3(b.center, ctx)}, {"size", WriteVector3(b.size(), ctx)}};
}

}  // namespace

LANTERN_FILE_FORM(Vector2, ReadVector2, WriteVector2);
LANTERN_FILE_FORM(Vector3, ReadVector3, WriteVector3);
LANTERN_FILE_FORM(Vector4, ReadVector4, WriteVector4);
LANTERN_FILE_FORM(Quaternion, ReadQuaternion, WriteQuaternion);
LANTERN_FILE_FORM(Color, ReadColor, WriteColor);
LANTERN_FILE_FORM(Color32, ReadColor32, WriteColor32);
LANTERN_FILE_FORM(Matrix4x4, ReadMatrix, WriteMatrix);
LANTERN_FILE_FORM(Rect, ReadRect, WriteRect);
LANTERN_FILE_FORM(Bounds, ReadBounds, WriteBounds);

}  // namespace engine
