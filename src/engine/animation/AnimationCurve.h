#pragma once
// A curve of keys with tangents, evaluated between keys as a cubic Hermite segment: for keys
// (t0, v0, out-tangent m0) and (t1, v1, in-tangent m1), with s = (t - t0) / (t1 - t0) and
// d = t1 - t0, value = h00(s) v0 + h10(s) d m0 + h01(s) v1 + h11(s) d m1. An infinite tangent on
// either side holds v0 over the segment (a step). Outside the keys the wrap modes decide (Clamp:
// the end key's value). An empty curve is 0 everywhere.

#include "engine/reflection/Value.h"
#include "engine/animation/WrapMode.h"

#include <vector>

namespace engine {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;

  constexpr Keyframe() = default;
  constexpr Keyframe(float t, float v) : time(t), value(v) {}
  constexpr Keyframe(float t, float v, float in, float out) : time(t), value(v), inTangent(in), outTangent(out) {}
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys are kept sorted by time.
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // A straight line between two keys.
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  // Flat tangents at both ends: starts and ends slowly.
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
  static AnimationCurve Constant(float timeStart, float timeEnd, float value);

  float Evaluate(float time) const;

  const std::vector<Keyframe>& keys() const { return keys_; }
  void SetKeys(std::vector<Keyframe> keys);
  int length() const { return static_cast<int>(keys_.size()); }
  // The index of the new key; -1 when a key at that time exists already.
  int AddKey(const Keyframe& key);
  // Throws ArgumentOutOfRangeException for a bad index.
  void RemoveKey(int index);

  WrapMode preWrapMode() const { return pre_wrap_; }
  void SetPreWrapMode(WrapMode m) { pre_wrap_ = m; }
  WrapMode postWrapMode() const { return post_wrap_; }
  void SetPostWrapMode(WrapMode m) { post_wrap_ = m; }

 private:
  std::vector<Keyframe> keys_;
  WrapMode pre_wrap_ = WrapMode::ClampForever;
  WrapMode post_wrap_ = WrapMode::ClampForever;
};

}  // namespace engine
