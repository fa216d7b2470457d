/*
 * Keeps a curve's keys in time order, which the binary searches in Evaluate and AddKey depend on,
 * and reads and writes curves as JSON. Evaluate first brings the time into the key range by the
 * wrap modes, then answers from an end key or lets Segment blend the two keys around it. Whole key
 * lists, from code or from a file, are sorted in SetKeys, while AddKey inserts at the sorted
 * place.
 */
#include "engine/animation/AnimationCurve.h"

#include "engine/core/Exceptions.h"
#include "engine/math/Mathf.h"
#include "engine/scene/FileForm.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
bool ByTime(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

float Segment(const Keyframe& a, const Keyframe& b, float time) {
  float d = b.time - a.time;
  if (d <= 0) return a.value;
  // Infinite tangents have to be caught before the sum, where infinity times a zero weight would
  // give NaN.
  if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
  // Between flat keys (0, 0) and (2, 10), time 1 gives s = 0.5, h00 = h01 = 0.5 and so the value
  // 5.
  float s = (time - a.time) / d;
  float s2 = s * s, s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1;
  float h10 = s3 - 2 * s2 + s;
  float h01 = -2 * s3 + 3 * s2;
  float h11 = s3 - s2;
  return h00 * a.value + h10 * d * a.outTangent + h01 * b.value + h11 * d * b.inTangent;
}

// Brings a time outside [start, end] back inside by the wrap mode; clamping modes leave it.
float WrapTime(float time, float start, float end, WrapMode mode) {
  float span = end - start;
  if (span <= 0) return time;
  // With keys from 1 to 3, time 3.5 loops to 1 + Repeat(2.5, 2) = 1.5 and ping-pongs to 1 +
  // PingPong(2.5, 2) = 2.5.
  if (mode == WrapMode::Loop) return start + Mathf::Repeat(time - start, span);
  if (mode == WrapMode::PingPong) return start + Mathf::PingPong(time - start, span);
  return time;
}
}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  if (t0 == t1) return AnimationCurve({Keyframe(t0, v0)});
  // The two tangents facing the segment both equal the slope, which reduces the cubic to a line:
  // from (0, 0) to (2, 10) the slope is 5. Equal times have returned already, as they would divide
  // by zero here.
  float slope = (v1 - v0) / (t1 - t0);
  return AnimationCurve({Keyframe(t0, v0, 0, slope), Keyframe(t1, v1, slope, 0)});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  if (t0 == t1) return AnimationCurve({Keyframe(t0, v0)});
  return AnimationCurve({Keyframe(t0, v0, 0, 0), Keyframe(t1, v1, 0, 0)});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
  return AnimationCurve({Keyframe(t0, value, 0, 0), Keyframe(t1, value, 0, 0)});
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
  // Keys at the same time are all kept, and the stable sort leaves them in the order given;
  // Evaluate relies on that order at a jump.
  std::stable_sort(keys.begin(), keys.end(), ByTime);
  keys_ = std::move(keys);
}

int AnimationCurve::AddKey(const Keyframe& key) {
  auto at = std::lower_bound(keys_.begin(), keys_.end(), key, ByTime);
  // The comparison is exact, so a key only slightly apart in time is still inserted. Keys after
  // the new one move up by one index.
  if (at != keys_.end() && at->time == key.time) return -1;
  auto inserted = keys_.insert(at, key);
  return static_cast<int>(inserted - keys_.begin());
}

void AnimationCurve::RemoveKey(int index) {
  if (index < 0 || index >= length()) throw ArgumentOutOfRangeException("Index out of bounds.");
  keys_.erase(keys_.begin() + index);
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  const Keyframe& first = keys_.front();
  const Keyframe& last = keys_.back();
  if (keys_.size() == 1) return first.value;
  if (time < first.time) time = WrapTime(time, first.time, last.time, pre_wrap_);
  if (time > last.time) time = WrapTime(time, first.time, last.time, post_wrap_);
  // A clamped time is still outside the range and ends here. For the search below, these two
  // returns also ensure a key on each side of the time.
  if (time <= first.time) return first.value;
  if (time >= last.time) return last.value;
  // Finds the first key later than the time. With keys at 0, 1, 1 and 2, time 1 starts from the
  // second key at 1, so a jump takes its new value at once.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  return Segment(*(next - 1), *next, time);
}

namespace {

// In files: {"keys": [[time, value, inTangent, outTangent], ...], "preWrapMode": "Loop", ...};
// a key may also be [time, value] (flat tangents).
bool ReadCurve(const nlohmann::json& j, AnimationCurve& out, ValueReadContext* ctx, std::string& error) {
  if (!j.is_object() || !j.contains("keys") || !j["keys"].is_array())
    return error = "expected {\"keys\": [[time, value, inTangent, outTangent], ...]}", false;
  std::vector<Keyframe> keys;
  for (size_t i = 0; i < j["keys"].size(); ++i) {
    const auto& k = j["keys"][i];
    bool ok = k.is_array() && (k.size() == 2 || k.size() == 4) &&
              std::all_of(k.begin(), k.end(), [](const nlohmann::json& n) { return n.is_number(); });
    if (!ok) return error = fmt::format("key {}: expected [time, value] or [time, value, in, out]", i), false;
    Keyframe key(k[0].get<float>(), k[1].get<float>());
    if (k.size() == 4) {
      key.inTangent = k[2].get<float>();
      key.outTangent = k[3].get<float>();
    }
    keys.push_back(key);
  }
  // The constructor sorts, so a file may list its keys in any order. Filling a local curve leaves
  // `out` untouched if a wrap mode below fails to read.
  AnimationCurve curve(std::move(keys));
  for (auto [name, setter] : {std::pair{"preWrapMode", &AnimationCurve::SetPreWrapMode},
                              std::pair{"postWrapMode", &AnimationCurve::SetPostWrapMode}}) {
    // An absent wrap mode keeps the curve's default, ClampForever.
    if (!j.contains(name)) continue;
    WrapMode mode{};
    if (!ReadFileForm(j[name], mode, ctx, error)) return error = fmt::format("{}: {}", name, error), false;
    (curve.*setter)(mode);
  }
  out = std::move(curve);
  return true;
}

nlohmann::json WriteCurve(const AnimationCurve& c, ValueWriteContext* ctx) {
  nlohmann::json keys = nlohmann::json::array();
  for (const Keyframe& k : c.keys()) keys.push_back({k.time, k.value, k.inTangent, k.outTangent});
  return {{"keys", keys},
          {"preWrapMode", WriteFileForm(c.preWrapMode(), ctx)},
          {"postWrapMode", WriteFileForm(c.postWrapMode(), ctx)}};
}

}  // namespace

LANTERN_FILE_FORM(AnimationCurve, ReadCurve, WriteCurve);

}  // namespace engine
