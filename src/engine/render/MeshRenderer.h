#pragma once
// Draws the mesh of the object's mesh filter with the renderer's materials.

#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
  LANTERN_OBJECT(MeshRenderer, Renderer)

  // Around the mesh filter's shared mesh; as Renderer's without one.
  Bounds bounds() const override;
};

}  // namespace engine
