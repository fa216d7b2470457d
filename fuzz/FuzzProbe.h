#pragma once
// A component and an asset with a field of every kind a scene, prefab or asset file can set, so
// that the fuzzers of those files reach every value form (numbers of each width, enums, masks,
// math types, lists, nested records, references).

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/physics/LayerMask.h"
#include "engine/reflection/Record.h"
#include "engine/scene/ScriptableObject.h"
#include "engine/scene/TextAsset.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lantern_fuzz {

enum class ProbeMode { Steady, Blink, Off = 7 };

// A record inside a record, as an inspectable item's texts sit inside its inspect settings.
struct ProbeTexts {
  std::string english;
  std::vector<std::string> others;
  LANTERN_RECORD_FIELDS();
};

struct ProbeInspect {
  float range = 1;
  ProbeTexts texts;
  std::vector<ProbeTexts> pages;
  engine::Ref<engine::TextAsset> note;
  LANTERN_RECORD_FIELDS();
};

using ProbeInts = std::vector<int>;
using ProbeNames = std::vector<std::string>;
using ProbeTurns = std::vector<engine::Quaternion>;
using ProbeGroup = std::vector<engine::Ref<engine::GameObject>>;

// The fields both probes hold, once: X(type, name, initial value or nothing).
#define LANTERN_FUZZ_PROBE_FIELDS(X)                   \
  X(int, count, )                                      \
  X(unsigned char, small, )                            \
  X(std::int64_t, wide, )                              \
  X(std::uint64_t, huge, )                             \
  X(float, speed, )                                    \
  X(double, precise, )                                 \
  X(bool, lit, )                                       \
  X(std::string, label, )                              \
  X(ProbeMode, mode, ProbeMode::Steady)                \
  X(engine::LayerMask, mask, )                         \
  X(engine::Vector2, flat, )                           \
  X(engine::Vector3, offset, )                         \
  X(engine::Vector4, corner, )                         \
  X(engine::Quaternion, turn, engine::Quaternion::identity()) \
  X(engine::Color, tint, )                             \
  X(engine::Color32, paint, )                          \
  X(engine::Rect, area, )                              \
  X(engine::Bounds, box, )                             \
  X(engine::Matrix4x4, frame, )                        \
  X(ProbeInts, steps, )                                \
  X(ProbeNames, names, )                               \
  X(ProbeTurns, turns, )                               \
  X(ProbeInspect, inspect, )                           \
  X(engine::Ref<engine::GameObject>, target, )         \
  X(engine::Ref<engine::Transform>, anchor, )          \
  X(ProbeGroup, group, )                               \
  X(engine::Ref<engine::TextAsset>, note, )

#define LANTERN_FUZZ_PROBE_DECLARE(type, name, ...) type name{__VA_ARGS__};

class FuzzProbe : public engine::Behaviour {
  LANTERN_OBJECT(FuzzProbe, engine::Behaviour)
 public:
  LANTERN_FUZZ_PROBE_FIELDS(LANTERN_FUZZ_PROBE_DECLARE)
  engine::Ref<FuzzProbe> peer;
};

// The same fields in a resources file of its own (.asset), whose references can name assets only.
class FuzzProbeAsset : public engine::ScriptableObject {
  LANTERN_OBJECT(FuzzProbeAsset, engine::ScriptableObject)
 public:
  LANTERN_FUZZ_PROBE_FIELDS(LANTERN_FUZZ_PROBE_DECLARE)
  engine::Ref<FuzzProbeAsset> peer;
};

}  // namespace lantern_fuzz
