#pragma once
// An editor marker: a translucent solid box over its collider's bounds, so that invisible
// triggers and blockers can be seen while a level is laid out. Nothing of it runs in play.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/physics/Collider.h"

namespace gameplay {

class ColliderGizmo : public engine::Behaviour {
  LANTERN_OBJECT(ColliderGizmo, engine::Behaviour)

  engine::Color DrawColor{1, 1, 1, 0.4f};
  engine::Color SelectedDrawColor{1, 1, 1, 0.4f};

  void OnDrawGizmos() override;
  void OnDrawGizmosSelected() override;

 private:
  void DrawBounds(const engine::Color& color);

  engine::Ref<engine::Collider> collider_;
};

}  // namespace gameplay
