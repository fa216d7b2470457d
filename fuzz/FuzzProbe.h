#pragma once
// A component with a field of every kind a scene or prefab file can set, so that the fuzzers of
// those files reach every value form (numbers of each width, enums, math types, lists, references).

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
#include "engine/scene/TextAsset.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lantern_fuzz {

enum class ProbeMode { Steady, Blink, Off = 7 };

class FuzzProbe : public engine::Behaviour {
  LANTERN_OBJECT(FuzzProbe, engine::Behaviour)
 public:
  int count = 0;
  unsigned char small = 0;
  std::int64_t wide = 0;
  std::uint64_t huge = 0;
  float speed = 0;
  double precise = 0;
  bool lit = false;
  std::string label;
  ProbeMode mode = ProbeMode::Steady;
  engine::Vector2 flat;
  engine::Vector3 offset;
  engine::Vector4 corner;
  engine::Quaternion turn = engine::Quaternion::identity();
  engine::Color tint;
  engine::Color32 paint;
  engine::Rect area;
  engine::Bounds box;
  engine::Matrix4x4 frame;
  std::vector<int> steps;
  std::vector<std::string> names;
  std::vector<engine::Quaternion> turns;
  engine::Ref<engine::GameObject> target;
  engine::Ref<engine::Transform> anchor;
  engine::Ref<FuzzProbe> peer;
  std::vector<engine::Ref<engine::GameObject>> group;
  engine::Ref<engine::TextAsset> note;
};

}  // namespace lantern_fuzz
