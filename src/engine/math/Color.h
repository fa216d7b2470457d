/*
 * Provides the colour value type and its arithmetic, working on four independent channels. The
 * operators, the interpolation and the comparison treat alpha like the other channels; grayscale
 * leaves it out. Results are not clamped, so sums and scaled colours can leave the nominal range.
 */
#pragma once
// An RGBA colour with float components, nominally in [0, 1]. Equality is approximate.

#include "engine/math/Mathf.h"

namespace engine {

struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  // Zero alpha makes a default colour equal to clear(), not to the opaque black().
  float a = 0.0f;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
  // Opaque.
  constexpr Color(float r_, float g_, float b_) : r(r_), g(g_), b(b_), a(1.0f) {}

  static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
  static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
  // Not pure (1, 1, 0): the platform's yellow is slightly warm.
  static constexpr Color yellow() { return {1.0f, 0.921568632f, 0.0156862754f, 1.0f}; }
  static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
  static constexpr Color grey() { return gray(); }
  static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

  // Perceived brightness (Rec. 601 weights).
  float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }

  // Limits t to the range 0 to 1: between channel values 0 and 1, t = 1.5 gives 1 here and 1.5
  // from LerpUnclamped.
  static Color Lerp(const Color& x, const Color& y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }
  static Color LerpUnclamped(const Color& x, const Color& y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
};

// Alpha adds too: two opaque colours sum to alpha 2.
constexpr Color operator+(const Color& x, const Color& y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
constexpr Color operator-(const Color& x, const Color& y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
constexpr Color operator*(const Color& x, const Color& y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
// Scales alpha as well, so halving an opaque colour also brings its alpha to 0.5.
constexpr Color operator*(const Color& x, float d) { return {x.r * d, x.g * d, x.b * d, x.a * d}; }
constexpr Color operator*(float d, const Color& x) { return {x.r * d, x.g * d, x.b * d, x.a * d}; }
constexpr Color operator/(const Color& x, float d) { return {x.r / d, x.g / d, x.b / d, x.a / d}; }
// Equal when the four-component difference is shorter than 1e-5.
constexpr bool operator==(const Color& x, const Color& y) {
  float dr = x.r - y.r, dg = x.g - y.g, db = x.b - y.b, da = x.a - y.a;
  // Both sides are squared, which spares a root. A gap of 0.000008 in one channel gives 6.4e-11
  // and counts as equal; the same gap in two channels gives 1.28e-10 and does not. A NaN channel
  // makes the test false, so such a colour differs even from itself.
  return dr * dr + dg * dg + db * db + da * da < 9.99999944e-11f;
}
constexpr bool operator!=(const Color& x, const Color& y) { return !(x == y); }

}  // namespace engine
