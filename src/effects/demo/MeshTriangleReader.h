#pragma once
// Sets the full value of the material float fader beside it from the size of its parent's mesh:
// small meshes fade to 0, middling ones to a value that grows with their triangle count, and
// large ones keep the fader's own setting.

#include "engine/core/Behaviour.h"

namespace effects {

class MeshTriangleReader : public engine::Behaviour {
  LANTERN_OBJECT(MeshTriangleReader, engine::Behaviour)

 public:
  // Index counts (three per triangle) bounding the middle band.
  static constexpr int kSmallest = 501;
  static constexpr int kLargest = 999;

  void Start() override;
};

}  // namespace effects
