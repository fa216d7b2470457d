#pragma once
// Draws its renderer's shared material (or, without a renderer, its projector's material) a few
// queue places later, so that one effect layer sorts over another.

#include "engine/core/Behaviour.h"
#include "engine/render/Renderer.h"

namespace engine {
class Material;
}

namespace effects {

class RenderQueueSetter : public engine::Behaviour {
  LANTERN_OBJECT(RenderQueueSetter, engine::Behaviour)

 public:
  static constexpr const char* kShiftProjector = "ShiftProjector";
  static constexpr float kProjectorDelay = 0.1f;
  // The queue that hands the material back to its shader's.
  static constexpr int kShaderQueue = -1;

  int queueOffset = 1;

  void Start() override;
  void OnDestroy() override;
  void ShiftProjector();

  // The queue a material had before any setter shifted it: the offset is added to that, so
  // the queue of a material shared by many spawned effects does not climb with each of them.
  static int BaseQueue(const engine::Material& material);

 private:
  void Shift(engine::Material& material) const;

  engine::Ref<engine::Renderer> renderer_;
};

}  // namespace effects
