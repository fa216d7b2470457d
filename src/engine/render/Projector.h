#pragma once
// Casts a material onto the surfaces in front of it (decals, impact marks). Headless it projects
// nothing; the game switches it and drives its material.

#include "engine/core/Ref.h"
#include "engine/core/SwitchableComponent.h"
#include "engine/render/Material.h"

namespace engine {

class Projector : public SwitchableComponent {
  LANTERN_OBJECT(Projector, SwitchableComponent)

  // Shared as set: unlike a renderer's, reading it makes no copy.
  Material* material() const { return material_.get(); }
  void SetMaterial(Material* material) { material_ = material; }

 private:
  Ref<Material> material_;
};

}  // namespace engine
