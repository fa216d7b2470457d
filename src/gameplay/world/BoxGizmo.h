#pragma once
// An editor marker: a translucent unit cube in the object's own space with a black line along its
// forward axis, marking a spot and the way it faces (spawn points, targets of scripted moves).

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace gameplay {

class BoxGizmo : public engine::Behaviour {
  LANTERN_OBJECT(BoxGizmo, engine::Behaviour)

  engine::Color DrawColor{1, 1, 1, 0.4f};
  // The 8-bit colour (160, 255, 100, 100).
  engine::Color SelectedDrawColor{160.0f / 255, 1, 100.0f / 255, 100.0f / 255};

  void OnDrawGizmos() override;
  void OnDrawGizmosSelected() override;

 private:
  void DrawMarker(const engine::Color& color);
};

}  // namespace gameplay
